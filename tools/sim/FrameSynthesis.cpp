/*
 * Builds the fields of one instrument frame from a spectrum. MeasureColour gives the source's XYZ,
 * chromaticities and CCT. XYZ is scaled so that Y equals the rounded value, and the chromaticities
 * become ten-thousandths. The CCT is sent only when it is valid and close enough to the Planckian
 * locus. The spectrum is sampled on the instrument's wavelength grid and normalised to its peak.
 * Every integer field is clamped to its width rather than allowed to wrap.
 */
#include "sim/FrameSynthesis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Error.h"

namespace chromalyst::sim {

namespace {

// NaN and any value ≤ 0 give 0, because !(v > 0) holds for both; values that round to 2³²−1 or
// more give that maximum, e.g. 4294967295.6 becomes 4294967295.
std::uint32_t ClampedUInt32(double v) {
  if (!(v > 0)) return 0;
  const double rounded = std::round(v);
  constexpr double kMax = std::numeric_limits<std::uint32_t>::max();
  return rounded >= kMax ? std::numeric_limits<std::uint32_t>::max()
                         : static_cast<std::uint32_t>(rounded);
}

// 0.3127 becomes 3127; results are clamped to 0–65535, so negatives give 0 and anything above
// 6.5535 gives 65535.
std::uint16_t TenThousandths(double v) {
  return static_cast<std::uint16_t>(std::clamp(std::round(v * 10000.0), 0.0, 65535.0));
}

}  // namespace

std::uint32_t FrameCct(const colorimetry::CctResult& cct) {
  // The test is written as !(|duv| ≤ limit) so that a NaN duv also yields 0.
  if (!cct.valid || !(std::abs(cct.duv) <= colorimetry::kMaxCctDuv)) return 0;
  return ClampedUInt32(cct.cct);
}

std::array<std::uint16_t, SpectrumPointCount> SpectrumGridTenths() {
  std::array<std::uint16_t, SpectrumPointCount> grid{};
  for (int i = 0; i < SpectrumPointCount; ++i) {
    // Step i is 3800 + 4000·i/60, rounded: i = 1 gives 3866.67 → 3867 and i = 60 gives exactly
    // 7800.
    grid[static_cast<std::size_t>(i)] =
        static_cast<std::uint16_t>(std::lround(3800.0 + 4000.0 * i / (SpectrumPointCount - 1)));
  }
  return grid;
}

FrameFields SynthesiseFrame(const colorimetry::Spectrum& spectrum, Head head, double value) {
  const SourceColour c = MeasureColour(spectrum);
  FrameFields f;
  f.kind = KindByte(head);
  // X and Z are scaled from the rounded Y, so value 100.4 sends Y = 100 and X = 100·X/Y; a source
  // Y of 0 makes the ratio infinite or NaN, which ClampedUInt32 turns into its maximum or 0.
  const double y = std::round(value);
  f.y = ClampedUInt32(y);
  f.x = ClampedUInt32(y * c.xyz.X / c.xyz.Y);
  f.z = ClampedUInt32(y * c.xyz.Z / c.xyz.Y);
  f.chromaX = TenThousandths(c.xy.x);
  f.chromaY = TenThousandths(c.xy.y);
  f.chromaU = TenThousandths(c.uv.u);
  f.chromaV = TenThousandths(c.uv.v);
  // The photometric field uses the unrounded value, so 100.44 is sent as 1004 tenths while Y is
  // 100.
  f.photometricTenths = ClampedUInt32(value * 10.0);
  f.cct = FrameCct(c.cct);

  f.wavelengthTenths = SpectrumGridTenths();
  std::array<double, SpectrumPointCount> samples{};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The spectrum is read at the rounded grid wavelength (386.7 nm, not 386.67), and negative
    // readings become 0 before the peak is found.
    samples[i] = std::max(0.0, spectrum.At(f.wavelengthTenths[i] / 10.0));
  }
  const double peak = *std::max_element(samples.begin(), samples.end());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // A dark spectrum (peak 0) gives all-zero points instead of dividing by zero.
    f.valueTenThousandths[i] = peak > 0 ? TenThousandths(samples[i] / peak) : 0;
  }
  return f;
}

}  // namespace chromalyst::sim
