#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/FrameCodec.h"

namespace chromalyst {

// Finds frames in a byte stream. While syncing it slides a four-byte window
// over the bytes until the window reads the marker; then it collects the body
// by count (a marker inside a body is body data). It owns the receive buffer:
// bytes 0-3 are the marker window, and the body is read over them into bytes
// 0-274, so a body cut short keeps the previous frame's bytes behind what
// arrived. The scanner owns no port and no clock.
class FrameScanner {
 public:
  enum class Result { Nothing, Marker, Body };

  // One byte from the line. Marker: the window now reads "TAAF" and the
  // scanner receives a body. Body: 275 bytes collected; back to syncing.
  Result Push(std::uint8_t byte);

  // Ends a body early (the read timed out); the buffer keeps what is there.
  // Returns the number of new bytes the body got.
  std::size_t CutShort();

  // Back to syncing without touching the buffer or the window.
  void Sync() { receiving_ = false; }

  bool Receiving() const { return receiving_; }
  std::size_t Received() const { return received_; }
  std::span<const std::uint8_t, FrameBodySize> Body() const {
    return std::span<const std::uint8_t, FrameBodySize>(buffer_.data(), FrameBodySize);
  }
  bool WindowIsMarker() const;

  static constexpr std::size_t ReceiveBufferSize = 1024;

 private:
  std::array<std::uint8_t, ReceiveBufferSize> buffer_{};
  bool receiving_ = false;
  std::size_t received_ = 0;
};

}  // namespace chromalyst
