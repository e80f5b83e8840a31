#include "sim/FrameSynthesis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Error.h"

namespace chromalyst::sim {

namespace {

constexpr double kCmfStartNm = 360;
constexpr double kCmfEndNm = 830;
// The widest summation interval CIE 015 accepts.
constexpr double kMaxSummationStepNm = 5.0;

std::uint32_t ClampedUInt32(double v) {
  if (!(v > 0)) return 0;
  const double rounded = std::round(v);
  constexpr double kMax = std::numeric_limits<std::uint32_t>::max();
  return rounded >= kMax ? std::numeric_limits<std::uint32_t>::max()
                         : static_cast<std::uint32_t>(rounded);
}

std::uint16_t TenThousandths(double v) {
  return static_cast<std::uint16_t>(std::clamp(std::round(v * 10000.0), 0.0, 65535.0));
}

}  // namespace

std::uint8_t HeadKind(Head head) {
  switch (head) {
    case Head::Luminance:
      return 0;
    case Head::Illuminance:
      return 1;
    case Head::Flux:
      return 57;
  }
  return 0;
}

SourceColour MeasureColour(const colorimetry::Spectrum& spectrum) {
  const auto& wl = spectrum.wavelengths;
  if (wl.size() < 2) throw Error("the spectrum needs at least two points");
  // An even grid of 1 to 5 nm is summed at its own step, as CIE 015 sums the
  // standard tables (their published chromaticities come from 5 nm sums).
  // Anything coarser or uneven is first resampled linearly to the observer's
  // 1 nm grid: a coarse table summed at its own step weights the
  // colour-matching functions at a few points only (equal energy at
  // 380/580/780 nm would come out orange). Only where it was measured:
  // holding its edge values out to the end of the observer's range would
  // invent light.
  const double step = wl[1] - wl[0];
  bool even = step >= 1.0 && step <= kMaxSummationStepNm;
  for (std::size_t i = 2; even && i < wl.size(); ++i) {
    even = std::abs((wl[i] - wl[i - 1]) - step) < 1e-9;
  }
  double start = 0;
  double end = 0;
  double sumStep = 1.0;
  if (even) {
    sumStep = step;
    start = wl.front() + std::max(0.0, std::ceil((kCmfStartNm - wl.front()) / step - 1e-9)) * step;
    end =
        wl.front() + std::floor((std::min(kCmfEndNm, wl.back()) - wl.front()) / step + 1e-9) * step;
  } else {
    start = std::max(kCmfStartNm, std::ceil(wl.front()));
    end = std::min(kCmfEndNm, std::floor(wl.back()));
  }
  if (start > end) throw Error("the spectrum lies outside 360-830 nm");
  // Relative values still overflow a double when summed if they are near its
  // limit (1e308); the relative sums would then quietly lose X or Z.
  const colorimetry::XYZ sums = colorimetry::AbsoluteXYZ(spectrum, start, end, sumStep);
  if (!std::isfinite(sums.X) || !std::isfinite(sums.Y) || !std::isfinite(sums.Z)) {
    throw Error("the spectrum's values are too large to sum; scale them down");
  }
  SourceColour c;
  c.xyz = colorimetry::RelativeXYZ(spectrum, start, end, sumStep);
  if (!(c.xyz.Y > 0) || !std::isfinite(c.xyz.X) || !std::isfinite(c.xyz.Z)) {
    throw Error("the spectrum has no light the eye can see");
  }
  c.xy = colorimetry::ToChromaticity(c.xyz);
  c.uv = colorimetry::ToUvPrime(c.xyz);
  c.cct = colorimetry::CctOhno2013(c.xyz);
  return c;
}

std::uint32_t FrameCct(const colorimetry::CctResult& cct) {
  if (!cct.valid || !(std::abs(cct.duv) <= colorimetry::kMaxCctDuv)) return 0;
  return ClampedUInt32(cct.cct);
}

std::array<std::uint16_t, SpectrumPointCount> SpectrumGridTenths() {
  std::array<std::uint16_t, SpectrumPointCount> grid{};
  for (int i = 0; i < SpectrumPointCount; ++i) {
    grid[static_cast<std::size_t>(i)] =
        static_cast<std::uint16_t>(std::lround(3800.0 + 4000.0 * i / (SpectrumPointCount - 1)));
  }
  return grid;
}

FrameFields SynthesiseFrame(const colorimetry::Spectrum& spectrum, Head head, double value) {
  const SourceColour c = MeasureColour(spectrum);
  FrameFields f;
  f.kind = HeadKind(head);
  const double y = std::round(value);
  f.y = ClampedUInt32(y);
  f.x = ClampedUInt32(y * c.xyz.X / c.xyz.Y);
  f.z = ClampedUInt32(y * c.xyz.Z / c.xyz.Y);
  f.chromaX = TenThousandths(c.xy.x);
  f.chromaY = TenThousandths(c.xy.y);
  f.chromaU = TenThousandths(c.uv.u);
  f.chromaV = TenThousandths(c.uv.v);
  f.photometricTenths = ClampedUInt32(value * 10.0);
  f.cct = FrameCct(c.cct);

  f.wavelengthTenths = SpectrumGridTenths();
  std::array<double, SpectrumPointCount> samples{};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = std::max(0.0, spectrum.At(f.wavelengthTenths[i] / 10.0));
  }
  const double peak = *std::max_element(samples.begin(), samples.end());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    f.valueTenThousandths[i] = peak > 0 ? TenThousandths(samples[i] / peak) : 0;
  }
  return f;
}

}  // namespace chromalyst::sim
