/*
 * Writes the link's status and each frame read as one JSON object per line, to a file opened at
 * construction and closed at destruction. The three status setters share one change check, so a
 * line is written only when the combination of status, colour and port differs from the last one
 * written. Every frame writes a line with a running count.
 */
#include "shell/StatusLog.h"

#include <cerrno>
#include <cstring>

#include "link/LinkTexts.h"
#include "measurement/Photometric.h"
#include "platform/Error.h"

namespace chromalyst::shell {

namespace {

std::string Quoted(std::string_view text) {
  // Our texts are plain ASCII numbers and words, without quotes or
  // backslashes.
  return "\"" + std::string(text) + "\"";
}

std::string Number(double value) {
  char text[32];
  // "%.6g" gives at most six significant digits: 0.3127 stays "0.3127", while 123456789 becomes
  // "1.23457e+08".
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

StatusLog::StatusLog(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) {
    throw Error("cannot write the status log " + path + ": " + std::strerror(errno));
  }
}

StatusLog::~StatusLog() {
  std::fclose(file_);
}

// Each setter stores its value and then writes only if the whole status line has changed.
void StatusLog::Status(LinkStatus status) {
  status_ = status;
  WriteStatusIfChanged();
}

void StatusLog::Colour(StatusColour colour) {
  colour_ = colour;
  WriteStatusIfChanged();
}

void StatusLog::Port(int port) {
  port_ = port;
  WriteStatusIfChanged();
}

void StatusLog::OnFrame(const ReceivedFrame& frame) {
  // The counter is incremented before use, so the first frame is 1, and frames with bad checksums
  // are counted too.
  std::string line = "{\"frame\": " + std::to_string(++frames_) +
                     ", \"checksum_ok\": " + (frame.checksumOk ? "true" : "false") +
                     ", \"complete\": " + (frame.complete ? "true" : "false");
  if (frame.checksumOk) {
    const TMeasurement& decoded = frame.record;
    // The panel's texts for this frame, as the display writes them.
    TMeasurement shown = decoded;
    const measurement::PhotometricView view =
        measurement::PresentPhotometricValues(shown, "eng", format_);
    line += ", \"kind\": " + std::to_string(decoded.Kind) +
            ", \"Y\": " + std::to_string(decoded.TristimulusY) +
            ", \"x\": " + Number(decoded.ChromaX) + ", \"y\": " + Number(decoded.ChromaY) +
            ", \"EdtLum\": " + Quoted(view.EdtLum) + ", \"EdtX\": " + Quoted(view.EdtX);
  }
  Write(line + "}");
}

void StatusLog::WriteStatusIfChanged() {
  // The first call always writes because written_ is false. After that, calling Port(3) twice
  // writes only once.
  if (written_ && status_ == writtenStatus_ && colour_ == writtenColour_ && port_ == writtenPort_)
    return;
  written_ = true;
  writtenStatus_ = status_;
  writtenColour_ = colour_;
  writtenPort_ = port_;
  Write("{\"status\": " +
        Quoted(language::Tr(LinkStatusTextKey(status_), language::Language::English)) +
        ", \"colour\": " + Quoted(StatusColourName(colour_)) +
        ", \"port\": " + std::to_string(port_) + "}");
}

void StatusLog::Write(const std::string& line) {
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace chromalyst::shell
