#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "link/FrameCodec.h"
#include "link/TMeasurement.h"

namespace chromalyst {

// One frame as the link read it off the line: its body and what it decodes
// to. Every consumer of data gets every frame read, whether the window shows
// it or not: only the display is paced.
struct ReceivedFrame {
  std::span<const std::uint8_t, FrameBodySize> body;
  bool complete = true;     // false: cut short by the body time-out
  bool checksumOk = false;  // a good frame
  TMeasurement record;      // as sent, spectrum included, no display scaling
};

// A consumer of data: the status log, the measurement recorder.
class IFrameConsumer {
 public:
  virtual ~IFrameConsumer() = default;
  virtual void OnFrame(const ReceivedFrame& frame) = 0;
};

// A consumer that calls a function.
class FrameConsumerFunction final : public IFrameConsumer {
 public:
  using Function = std::function<void(const ReceivedFrame& frame)>;
  explicit FrameConsumerFunction(Function function) : function_(std::move(function)) {}
  void OnFrame(const ReceivedFrame& frame) override { function_(frame); }

 private:
  Function function_;
};

// The consumers of one link, each handed every frame in the order they were
// added. A consumer does not add or remove consumers from inside OnFrame.
class FrameConsumers {
 public:
  void Add(IFrameConsumer& consumer);
  void Remove(IFrameConsumer& consumer);
  // Decodes the body once and hands it to every consumer.
  void Deliver(std::span<const std::uint8_t, FrameBodySize> body, bool complete) const;

 private:
  std::vector<IFrameConsumer*> consumers_;
};

}  // namespace chromalyst
