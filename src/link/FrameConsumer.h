#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "link/FrameCodec.h"

namespace chromalyst {

// Takes every whole frame body the link reads, in order, before the display
// decides whether it is stale: a recorder keeps frames the window never
// shows. Called on the UI thread from inside the link's read; it must not
// call back into the link, and it must be quick (hand the frame on).
class IFrameConsumer {
 public:
  virtual ~IFrameConsumer() = default;
  // `body` as read, good or bad: the consumer judges its checksum.
  virtual void OnFrameRead(std::span<const std::uint8_t, FrameBodySize> body) = 0;
};

// A consumer that calls a function.
class FrameConsumerFunction final : public IFrameConsumer {
 public:
  using Function = std::function<void(std::span<const std::uint8_t, FrameBodySize> body)>;
  explicit FrameConsumerFunction(Function function) : function_(std::move(function)) {}
  void OnFrameRead(std::span<const std::uint8_t, FrameBodySize> body) override { function_(body); }

 private:
  Function function_;
};

}  // namespace chromalyst
