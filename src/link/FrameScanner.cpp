/*
 * Drives the scanner's two states, syncing on the marker window and counting body bytes, one byte
 * per Push.
 */
#include "link/FrameScanner.h"

#include <algorithm>

namespace chromalyst {

bool FrameScanner::WindowIsMarker() const {
  return std::equal(FrameMarker.begin(), FrameMarker.end(), buffer_.begin());
}

FrameScanner::Result FrameScanner::Push(std::uint8_t byte) {
  if (receiving_) {
    // received_ never passes 275 here: the 275th byte ends receiving, so the write stays inside
    // the buffer.
    buffer_[received_++] = byte;
    if (received_ < FrameBodySize) return Result::Nothing;
    receiving_ = false;
    return Result::Body;
  }
  // The window shifts by one, so the marker is found on the Push of its fourth byte.
  buffer_[0] = buffer_[1];
  buffer_[1] = buffer_[2];
  buffer_[2] = buffer_[3];
  buffer_[3] = byte;
  if (!WindowIsMarker()) return Result::Nothing;
  receiving_ = true;
  received_ = 0;
  return Result::Marker;
}

std::size_t FrameScanner::CutShort() {
  receiving_ = false;
  return received_;
}

}  // namespace chromalyst
