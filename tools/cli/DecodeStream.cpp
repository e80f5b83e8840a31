/*
 * StreamDecoder turns bytes into frames. Feed pushes each byte into scanner_ and counts markers;
 * when a full body is found, Emit decodes it into frame_ and passes it to the sink. CutShort does
 * the same for a body left unfinished. FrameJsonObject, FrameJson, FrameTextHeader and
 * FrameTextRow then format a decoded frame as a JSON object or as a table row whose columns line
 * up with the header.
 */
#include "cli/DecodeStream.h"

#include <algorithm>
#include <cstdio>

#include "cli/JsonWriter.h"
#include "link/FrameCodec.h"
#include "link/HeadKind.h"

namespace chromalyst::cli {

void StreamDecoder::Feed(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) {
    const FrameScanner::Result result = scanner_.Push(b);
    // markers_ counts every marker the scanner reports, whether or not a complete body follows.
    if (result == FrameScanner::Result::Marker) ++markers_;
    if (result == FrameScanner::Result::Body) Emit(true, FrameBodySize);
  }
}

// Returns false when no body is in progress, so calling it at the end of input between frames
// emits nothing.
bool StreamDecoder::CutShort() {
  if (!scanner_.Receiving()) return false;
  const std::size_t got = scanner_.CutShort();
  Emit(false, got);
  return true;
}

void StreamDecoder::Emit(bool complete, std::size_t bodyBytes) {
  // The full body buffer is copied whatever bodyBytes is, so a cut body carries whatever the
  // scanner's buffer holds beyond the received bytes.
  std::copy(scanner_.Body().begin(), scanner_.Body().end(), frame_.body.begin());
  // checksumOk is DecodeFrameBody's result; the record is filled either way and is printed even
  // when the checksum fails.
  frame_.checksumOk = DecodeFrameBody(frame_.body, true, frame_.record);
  frame_.complete = complete;
  frame_.bodyBytes = bodyBytes;
  // The sink gets a reference to frame_, which the next Emit overwrites; a sink that keeps a frame
  // must copy it, as LastGoodFrame does.
  sink_(frame_);
}

std::string FrameJson(const DecodedFrame& frame) {
  return FrameJsonObject(frame).Text();
}

// It returns the object rather than text so DerivedFrameJson can add its fields before rendering.
JsonObject FrameJsonObject(const DecodedFrame& frame) {
  const TMeasurement& m = frame.record;
  JsonObject o;
  o.AddUnsigned("kind", m.Kind)
      .AddUnsigned("X", m.TristimulusX)
      .AddUnsigned("Y", m.TristimulusY)
      .AddUnsigned("Z", m.TristimulusZ)
      .AddFloat("x", m.ChromaX)
      .AddFloat("y", m.ChromaY)
      .AddFloat("u", m.ChromaU)
      .AddFloat("v", m.ChromaV)
      .AddFloat("value", m.PhotometricValue)
      .AddUnsigned("cct", m.Cct)
      .AddFloatArray("wavelengths", m.SpectrumWavelength)
      .AddFloatArray("values", m.SpectrumValue)
      .AddBool("checksum_ok", frame.checksumOk)
      .AddBool("complete", frame.complete);
  return o;
}

std::string FrameTextHeader() {
  char line[256];
  std::snprintf(line, sizeof line,
                "%5s  %-11s %4s %16s %10s %10s %10s %7s %7s %7s %7s %6s  %-8s %s", "frame", "head",
                "kind", "value", "X", "Y", "Z", "x", "y", "u'", "v'", "CCT", "checksum", "body");
  return line;
}

std::string FrameTextRow(const DecodedFrame& frame, std::uint64_t number) {
  const TMeasurement& m = frame.record;
  char value[48];
  std::snprintf(value, sizeof value, "%.1f %s", static_cast<double>(m.PhotometricValue),
                std::string(HeadUnit(m.Kind)).c_str());
  char cct[16];
  // A CCT of 0 prints as "-" in the table, just as CRI output prints it as null.
  if (m.Cct == 0) {
    std::snprintf(cct, sizeof cct, "-");  // not defined
  } else {
    std::snprintf(cct, sizeof cct, "%u", static_cast<unsigned>(m.Cct));
  }
  char body[32];
  if (frame.complete) {
    std::snprintf(body, sizeof body, "complete");
  } else {
    // Example: 120 bytes received gives "cut short (120 of 275 bytes)", 28 characters, within the
    // 32-byte buffer.
    std::snprintf(body, sizeof body, "cut short (%zu of %zu bytes)", frame.bodyBytes,
                  FrameBodySize);
  }
  char line[320];
  // The field widths and alignments match FrameTextHeader column for column; change both together.
  std::snprintf(line, sizeof line,
                "%5llu  %-11s %4u %16s %10u %10u %10u %7.4f %7.4f %7.4f %7.4f %6s  %-8s %s",
                static_cast<unsigned long long>(number), std::string(HeadName(m.Kind)).c_str(),
                static_cast<unsigned>(m.Kind), value, static_cast<unsigned>(m.TristimulusX),
                static_cast<unsigned>(m.TristimulusY), static_cast<unsigned>(m.TristimulusZ),
                static_cast<double>(m.ChromaX), static_cast<double>(m.ChromaY),
                static_cast<double>(m.ChromaU), static_cast<double>(m.ChromaV), cct,
                frame.checksumOk ? "ok" : "BAD", body);
  return line;
}

}  // namespace chromalyst::cli
