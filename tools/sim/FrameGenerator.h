#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "colorimetry/Colorimetry.h"
#include "link/FrameCodec.h"
#include "link/FrameScanner.h"
#include "sim/SimOptions.h"

namespace chromalyst::sim {

// What one step of the stream holds, so tests can tell the faults apart.
enum class FrameFault { None, BadChecksum, Truncated };

struct SimStep {
  std::vector<std::uint8_t> bytes;  // noise bytes (if any), then the frame
  std::size_t noiseBytes = 0;       // how many of `bytes` come before the frame
  FrameFault fault = FrameFault::None;
  FrameFields fields;    // what the frame carries (before any fault)
  int pauseAfterMs = 0;  // silence before the next step
};

// The instrument's stream: one frame a step, with the variation and the
// faults the options ask for. Deterministic for a given seed.
class FrameGenerator {
 public:
  FrameGenerator(colorimetry::Spectrum source, const SimOptions& options);

  bool Done() const { return options_.frames && sent_ >= *options_.frames; }
  std::uint64_t FramesSent() const { return sent_; }
  SimStep Next();

 private:
  FrameFields FieldsFor(std::uint64_t index);
  void AppendNoise(std::vector<std::uint8_t>& out);
  // Appends a byte unless, following what was sent so far, it would complete
  // a marker for a receiver that is in sync; returns whether it did.
  bool AppendNoiseByte(std::vector<std::uint8_t>& out, std::uint8_t byte);
  void Track(std::span<const std::uint8_t> bytes);

  colorimetry::Spectrum source_;
  SimOptions options_;
  std::mt19937 rng_;
  std::optional<FrameFields> steady_;  // the frame when nothing varies
  std::uint64_t sent_ = 0;
  // A receiver that follows the stream, so noise never forms a marker.
  FrameScanner receiver_;
};

// The photometric value whose field bytes, with the spare byte, read "TAAF":
// 0x00544141 tenths = 552172.9.
inline constexpr std::uint32_t MarkerInBodyTenths = 0x00544141;

}  // namespace chromalyst::sim
