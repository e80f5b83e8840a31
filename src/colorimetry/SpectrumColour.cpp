#include "colorimetry/SpectrumColour.h"

#include <algorithm>
#include <cmath>

#include "platform/Error.h"

namespace chromalyst::colorimetry {

namespace {

constexpr double kCmfStartNm = 360;
constexpr double kCmfEndNm = 830;
// The widest summation interval CIE 015 accepts.
constexpr double kMaxSummationStepNm = 5.0;

}  // namespace

// CIE 015:2004 §7 (tristimulus values by summation, intervals of at most 5 nm).
SourceColour MeasureColour(const Spectrum& spectrum) {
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
  const XYZ sums = AbsoluteXYZ(spectrum, start, end, sumStep);
  if (!std::isfinite(sums.X) || !std::isfinite(sums.Y) || !std::isfinite(sums.Z)) {
    throw Error("the spectrum's values are too large to sum; scale them down");
  }
  SourceColour c;
  c.xyz = RelativeXYZ(spectrum, start, end, sumStep);
  if (!(c.xyz.Y > 0) || !std::isfinite(c.xyz.X) || !std::isfinite(c.xyz.Z)) {
    throw Error("the spectrum has no light the eye can see");
  }
  c.absoluteY = sums.Y;
  c.xy = ToChromaticity(c.xyz);
  c.uv = ToUvPrime(c.xyz);
  c.cct = CctOhno2013(c.xyz);
  return c;
}

}  // namespace chromalyst::colorimetry
