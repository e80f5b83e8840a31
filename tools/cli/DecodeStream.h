#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "link/FrameCodec.h"
#include "link/FrameScanner.h"
#include "link/TMeasurement.h"

namespace chromalyst::cli {

struct DecodedFrame {
  TMeasurement record;
  bool checksumOk = false;
  bool complete = false;      // false: the body was cut short
  std::size_t bodyBytes = 0;  // body bytes that arrived for this frame
  FrameBody body{};           // the receive buffer the record was decoded from
};

// Frames out of a byte stream: the shared scanner finds them and each body is
// decoded as the program decodes it in diagram mode, into one record that
// every frame overwrites.
class StreamDecoder {
 public:
  using Sink = std::function<void(const DecodedFrame&)>;
  explicit StreamDecoder(Sink sink) : sink_(std::move(sink)) {}

  void Feed(std::span<const std::uint8_t> bytes);
  // The body being received gets no more bytes (a time-out or the end of the
  // input): it is decoded from what the receive buffer holds, so the missing
  // bytes are the previous frame's. Returns whether a body was open.
  bool CutShort();
  bool Receiving() const { return scanner_.Receiving(); }
  // Markers found so far: a body starts at each.
  std::uint64_t Markers() const { return markers_; }

 private:
  void Emit(bool complete, std::size_t bodyBytes);

  FrameScanner scanner_;
  std::uint64_t markers_ = 0;
  DecodedFrame frame_;
  Sink sink_;
};

// The frame as one JSON object: kind, X, Y, Z, x, y, u, v, value, cct,
// wavelengths, values, checksum_ok, complete.
std::string FrameJson(const DecodedFrame& frame);
class JsonObject;
JsonObject FrameJsonObject(const DecodedFrame& frame);

// The readable table: a header and one row a frame.
std::string FrameTextHeader();
std::string FrameTextRow(const DecodedFrame& frame, std::uint64_t number);

}  // namespace chromalyst::cli
