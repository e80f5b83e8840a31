/*
 * Fans each received frame out to a link's registered consumers, decoding it once for all of them.
 */
#include "link/FrameConsumer.h"

#include <algorithm>

namespace chromalyst {

void FrameConsumers::Add(IFrameConsumer& consumer) {
  consumers_.push_back(&consumer);
}

void FrameConsumers::Remove(IFrameConsumer& consumer) {
  consumers_.erase(std::remove(consumers_.begin(), consumers_.end(), &consumer), consumers_.end());
}

void FrameConsumers::Deliver(std::span<const std::uint8_t, FrameBodySize> body,
                             bool complete) const {
  // With no consumers the frame is not even decoded.
  if (consumers_.empty()) return;
  ReceivedFrame frame{body, complete, false, {}};
  // Decoded in diagram mode into a zeroed record, so the spectrum is always the frame's own.
  frame.checksumOk = DecodeFrameBody(body, true, frame.record);
  for (IFrameConsumer* consumer : consumers_) consumer->OnFrame(frame);
}

}  // namespace chromalyst
