/*
 * Prints the link's events as readable lines or as JSON lines on out_. Status, colour and port are
 * kept and printed only when one of them differs from the last line printed. Frames arrive whole
 * through OnFrame, because the printer is also a data consumer; OnFrameBody only judges the
 * checksum. Every line is flushed at once.
 */
#include "MonitorPrinter.h"

#include <algorithm>

#include "JsonWriter.h"
#include "link/FrameCodec.h"
#include "link/LinkTexts.h"

namespace chromalyst::cli {

std::string StatusJson(LinkStatus status, StatusColour colour, int port) {
  return JsonObject()
      .AddString("status", LinkStatusText(status, "eng"))
      .AddString("colour", StatusColourName(colour))
      .AddInt("port", port)
      .Text();
}

std::string OpenErrorJson(int port, std::string_view reason) {
  return JsonObject().AddInt("port", port).AddString("open_error", reason).Text();
}

// The port shown comes at once; one line for both.
void MonitorPrinter::OnSearchStarted() {
  // Nothing is printed here: OnPortShown follows and prints status and port together.
  status_ = LinkStatus::Searching;
  colour_ = StatusColour::Blue;
}

void MonitorPrinter::OnStatus(LinkStatus status, StatusColour colour) {
  status_ = status;
  colour_ = colour;
  PrintStatusIfChanged();
}

void MonitorPrinter::OnStatusColour(StatusColour colour) {
  colour_ = colour;
  PrintStatusIfChanged();
}

void MonitorPrinter::OnPortShown(int port) {
  port_ = port;
  PrintStatusIfChanged();
}

// The status colour follows the checksum; the frame itself was printed as it
// was read (OnFrame).
bool MonitorPrinter::OnFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool) {
  TMeasurement record;
  // The record is discarded; only the decode result is returned.
  return DecodeFrameBody(body, false, record);
}

void MonitorPrinter::OnFrame(const ReceivedFrame& frame) {
  std::copy(frame.body.begin(), frame.body.end(), frame_.body.begin());
  frame_.checksumOk = frame.checksumOk;
  frame_.record = frame.record;
  frame_.complete = frame.complete;
  // A partial frame reports the bytes the scanner received; without a scanner it reports the full
  // body size.
  frame_.bodyBytes = frame.complete || scanner_ == nullptr ? FrameBodySize : scanner_->Received();
  ++frameCount_;
  if (text_) {
    // The table header comes once, before the first frame.
    if (frameCount_ == 1) Print(FrameTextHeader());
    Print(FrameTextRow(frame_, frameCount_));
  } else {
    Print(FrameJson(frame_));
  }
}

void MonitorPrinter::OnPortOpenFailed(int port, const std::string& reason) {
  auto& last = openErrors_[port];
  if (last == reason) return;  // the search repeats; say it once
  last = reason;
  Print(text_ ? "port " + std::to_string(port) + " cannot be opened: " + reason
              : OpenErrorJson(port, reason));
}

void MonitorPrinter::OnRunError(const std::string& what) {
  Print(text_ ? "error: " + what : JsonObject().AddString("error", what).Text());
}

void MonitorPrinter::PrintStatusIfChanged() {
  // The first call always prints, because statusShown_ starts false.
  if (statusShown_ && status_ == shownStatus_ && colour_ == shownColour_ && port_ == shownPort_) {
    return;
  }
  statusShown_ = true;
  shownStatus_ = status_;
  shownColour_ = colour_;
  shownPort_ = port_;
  if (text_) {
    Print(std::string(LinkStatusText(status_, "eng")) + " (" +
          std::string(StatusColourName(colour_)) + ", port " + std::to_string(port_) + ")");
  } else {
    Print(StatusJson(status_, colour_, port_));
  }
}

void MonitorPrinter::Print(const std::string& line) {
  std::fputs(line.c_str(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

}  // namespace chromalyst::cli
