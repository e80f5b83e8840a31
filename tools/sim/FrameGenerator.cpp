/*
 * Produces the simulated instrument's byte stream one step at a time. Next counts the frame,
 * writes noise bytes, gets the frame's fields from FieldsFor, encodes them and applies any
 * truncation or checksum fault. It then feeds the frame bytes to receiver_, a FrameScanner that
 * follows everything sent so far. Noise bytes are first tried on a copy of receiver_, so the noise
 * never completes a marker. Variation, noise, cut lengths and noise bytes all draw from the one
 * rng_ in a fixed order, so a given seed always yields the same stream. When there is no drift and
 * no noise, the frame is built once in the constructor and reused.
 */
#include "sim/FrameGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "sim/FrameSynthesis.h"

namespace chromalyst::sim {

namespace {

// A colour tilt of the spectrum around 580 nm: positive moves towards red.
colorimetry::Spectrum Tilted(const colorimetry::Spectrum& s, double tilt) {
  // Each value is scaled by 1 + tilt·(λ − 580)/200, floored at 0; with tilt 0.03 that is 1.03 at
  // 780 nm, 1 at 580 nm and 0.97 at 380 nm.
  colorimetry::Spectrum out = s;
  for (std::size_t i = 0; i < out.size(); ++i) {
    out.values[i] *= std::max(0.0, 1.0 + tilt * (out.wavelengths[i] - 580.0) / 200.0);
  }
  return out;
}

}  // namespace

// steady_ is filled only when nothing varies from frame to frame, so FieldsFor can return it
// without drawing from rng_ or synthesising again.
FrameGenerator::FrameGenerator(colorimetry::Spectrum source, const SimOptions& options)
    : source_(std::move(source)), options_(options), rng_(options.seed) {
  if (!options_.drift && !options_.noise) {
    steady_ = SynthesiseFrame(source_, options_.head, options_.value);
  }
}

FrameFields FrameGenerator::FieldsFor(std::uint64_t index) {
  // The marker-in-body frame is fixed: drift, noise and the configured value are ignored, and rng_
  // is not drawn from here.
  if (options_.markerInBody) {
    // 0x00 'T' 'A' 'A' in the value bytes 21-24 and 'F' in the spare byte 25.
    FrameFields f = SynthesiseFrame(source_, options_.head, MarkerInBodyTenths / 10.0);
    f.photometricTenths = MarkerInBodyTenths;
    f.spare = 'F';
    return f;
  }
  if (steady_) return *steady_;
  double tilt = 0;
  double gain = 1;
  // k is the zero-based frame index; drift tilts with a 60-frame period (amplitude 0.03) and
  // scales the gain with a 90-frame period (amplitude 5 %), e.g. index 15 gives sin(π/2) = 1, so
  // tilt 0.03.
  const double k = static_cast<double>(index);
  if (options_.drift) {
    tilt += 0.03 * std::sin(2 * std::numbers::pi * k / 60.0);
    gain *= 1 + 0.05 * std::sin(2 * std::numbers::pi * k / 90.0);
  }
  // Tilt noise is drawn before gain noise on every frame; changing that order changes every later
  // random draw for the same seed.
  if (options_.noise) {
    std::normal_distribution<double> tiltNoise(0.0, 0.003);
    std::normal_distribution<double> gainNoise(0.0, 0.005);
    tilt += tiltNoise(rng_);
    gain *= 1 + gainNoise(rng_);
  }
  return SynthesiseFrame(Tilted(source_, tilt), options_.head, options_.value * gain);
}

// The byte is pushed into a copy of receiver_, so a byte that would complete a marker leaves the
// real receiver untouched and is dropped.
bool FrameGenerator::AppendNoiseByte(std::vector<std::uint8_t>& out, std::uint8_t byte) {
  FrameScanner probe = receiver_;
  if (probe.Push(byte) == FrameScanner::Result::Marker) return false;
  receiver_ = probe;
  out.push_back(byte);
  return true;
}

// Bytes are added until noiseBytes have been appended. Choices 0–2 (3 in 8) give a partial "T",
// "TA" or "TAA", cut to the room left, and the rest give one random byte. A rejected byte adds
// nothing, so the loop just draws again.
void FrameGenerator::AppendNoise(std::vector<std::uint8_t>& out) {
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<int> choice(0, 7);
  const std::size_t target = out.size() + options_.noiseBytes;
  while (out.size() < target) {
    const int c = choice(rng_);
    if (c < 3) {
      // A partial marker: "T", "TA" or "TAA", cut to what is left.
      constexpr std::string_view kPartial = "TAA";
      const std::size_t length =
          std::min<std::size_t>(static_cast<std::size_t>(c) + 1, target - out.size());
      for (std::size_t i = 0; i < length; ++i) {
        AppendNoiseByte(out, static_cast<std::uint8_t>(kPartial[i]));
      }
    } else {
      AppendNoiseByte(out, static_cast<std::uint8_t>(anyByte(rng_)));
    }
  }
}

// Only frame bytes come through here; noise bytes were already pushed into receiver_ by
// AppendNoiseByte.
void FrameGenerator::Track(std::span<const std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) receiver_.Push(b);
}

// sent_ is raised before use, so fault schedules see 1 for the first frame, while FieldsFor gets
// number − 1 so that drift starts at phase 0.
SimStep FrameGenerator::Next() {
  const std::uint64_t number = ++sent_;  // faults count frames from 1
  SimStep step;
  AppendNoise(step.bytes);
  step.noiseBytes = step.bytes.size();
  step.fields = FieldsFor(number - 1);
  auto frame = EncodeFrame(step.fields);
  std::size_t length = frame.size();
  step.pauseAfterMs = options_.intervalMs;

  // Truncation is checked first, so a frame due both faults is only cut: with truncate-every 3 and
  // bad-checksum-every 2, frame 6 is truncated. The cut keeps the marker plus 1 to FrameBodySize −
  // 1 body bytes, never an empty or whole body.
  if (options_.truncateEvery != 0 && number % options_.truncateEvery == 0) {
    step.fault = FrameFault::Truncated;
    std::uniform_int_distribution<std::size_t> bodyBytes(1, FrameBodySize - 1);
    length = FrameMarker.size() + bodyBytes(rng_);
    step.pauseAfterMs = std::max(step.pauseAfterMs, options_.truncateSilenceMs);
  } else if (options_.badChecksumEvery != 0 && number % options_.badChecksumEvery == 0) {
    step.fault = FrameFault::BadChecksum;
    // The checksum byte is raised by one and wraps from 255 to 0 in uint8_t, so it always differs
    // from the correct value.
    frame[FrameMarker.size() + ChecksumOffset] =
        static_cast<std::uint8_t>(frame[FrameMarker.size() + ChecksumOffset] + 1);
  }
  // The silence after frame N only lengthens the pause; a longer pause already set for a
  // truncation is kept.
  if (options_.silenceAfter != 0 && number == options_.silenceAfter) {
    step.pauseAfterMs = std::max(step.pauseAfterMs, options_.silenceMs);
  }

  // Only the first `length` bytes of the encoded frame are sent, which is how a truncated frame
  // loses its tail.
  step.bytes.insert(step.bytes.end(), frame.begin(), frame.begin() + static_cast<long>(length));
  Track(std::span<const std::uint8_t>(step.bytes).subspan(step.noiseBytes));
  // The silence after a cut body ends the receiver's wait for it.
  if (step.fault == FrameFault::Truncated) receiver_.CutShort();
  return step;
}

}  // namespace chromalyst::sim
