#pragma once

// Frames made by hand for the store's tests and benchmarks.

#include <cstdint>

#include "link/FrameCodec.h"
#include "store/Derivation.h"

namespace chromalyst::testing {

// A good frame of the luminance head whose photometric value tells frames
// apart: `tenths` / 10 cd/m2.
inline store::CapturedFrame TestFrame(std::int64_t takenAtMs, std::uint32_t tenths) {
  FrameFields f;
  f.kind = 0;
  f.photometricTenths = tenths;
  f.chromaX = 3127;
  f.chromaY = 3290;
  f.chromaU = 1978;
  f.chromaV = 4683;
  f.cct = 6504;
  for (int i = 0; i < SpectrumPointCount; ++i) {
    f.wavelengthTenths[static_cast<std::size_t>(i)] =
        static_cast<std::uint16_t>(3800 + 400 * i / 6);
    f.valueTenThousandths[static_cast<std::size_t>(i)] = 5000;
  }
  const auto bytes = EncodeFrame(f);
  store::CapturedFrame frame;
  frame.bytes.assign(bytes.begin(), bytes.end());
  frame.takenAtMs = takenAtMs;
  frame.sample = "burn-in";
  return frame;
}

}  // namespace chromalyst::testing
