#include "colorimetry/Colorimetry.h"
#include "colorimetry/SpectralSampling.h"

namespace chromalyst::colorimetry {
namespace {

struct Sums {
  double x = 0, y = 0, z = 0;
};

// Sum of S(λ)·x̄(λ), S(λ)·ȳ(λ), S(λ)·z̄(λ) over the grid; the CMFs at integer
// wavelengths are rows of the 1 nm table, so a 5 nm grid uses the 5 nm values.
Sums WeightedSums(const Spectrum& s, double startNm, double endNm, double stepNm) {
  const Spectrum& xBar = CmfX();
  const Spectrum& yBar = CmfY();
  const Spectrum& zBar = CmfZ();
  Sums sums;
  const double first = xBar.wavelengths.front();
  const double last = xBar.wavelengths.back();
  for (double nm : WavelengthGrid(startNm, endNm, stepNm)) {
    // The observer is defined over its table only; beyond it the CMFs are zero (not held).
    if (nm < first || nm > last) continue;
    const double power = s.At(nm);
    sums.x += power * xBar.At(nm);
    sums.y += power * yBar.At(nm);
    sums.z += power * zBar.At(nm);
  }
  return sums;
}

}  // namespace

// CIE 015:2004 §7.1 (summation), relative tristimulus values with k = 100 / Σ S·ȳ.
XYZ RelativeXYZ(const Spectrum& s, double startNm, double endNm, double stepNm) {
  const Sums sums = WeightedSums(s, startNm, endNm, stepNm);
  // A spectrum without luminance cannot be normalised; it has no colour either.
  if (sums.y == 0) return {};
  const double k = 100.0 / sums.y;
  return {k * sums.x, 100.0, k * sums.z};
}

// CIE 015:2004 §7.1 with k = K_m (photometric scale, Y in the spectrum's unit · lm/W).
XYZ AbsoluteXYZ(const Spectrum& s, double startNm, double endNm, double stepNm) {
  const Sums sums = WeightedSums(s, startNm, endNm, stepNm);
  const double k = kMaxLuminousEfficacy * stepNm;
  return {k * sums.x, k * sums.y, k * sums.z};
}

// CIE 015:2004 §7.1 on the rating's grid (the CMFs' rows at its points).
XYZ RelativeXYZ(const RatingSpectrum& s) {
  const std::vector<double>& values = s.Summed();
  const double step = s.SummationStepNm();
  const Spectrum& xBar = CmfX();
  const Spectrum& yBar = CmfY();
  const Spectrum& zBar = CmfZ();
  const auto first = static_cast<std::size_t>(kRatingStartNm - xBar.wavelengths.front());
  const auto stride = static_cast<std::size_t>(step);
  Sums sums;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::size_t row = first + i * stride;
    sums.x += values[i] * xBar.values[row];
    sums.y += values[i] * yBar.values[row];
    sums.z += values[i] * zBar.values[row];
  }
  if (sums.y == 0) return {};
  const double k = 100.0 / sums.y;
  return {k * sums.x, 100.0, k * sums.z};
}

// CIE 015:2004 §7.3, chromaticity coordinates x = X/(X+Y+Z), y = Y/(X+Y+Z).
Chromaticity ToChromaticity(const XYZ& c) {
  const double sum = c.X + c.Y + c.Z;
  if (sum == 0) return {};
  return {c.X / sum, c.Y / sum};
}

// CIE 015:2004 §8.1, CIE 1976 UCS u' = 4X/(X+15Y+3Z), v' = 9Y/(X+15Y+3Z).
UvPrime ToUvPrime(const XYZ& c) {
  const double d = c.X + 15.0 * c.Y + 3.0 * c.Z;
  if (d == 0) return {};
  return {4.0 * c.X / d, 9.0 * c.Y / d};
}

// CIE 015:2004 §9.5 (CIE 1960 UCS used for CCT), u = 4X/(X+15Y+3Z), v = 6Y/(X+15Y+3Z).
Uv1960 ToUv1960(const XYZ& c) {
  const double d = c.X + 15.0 * c.Y + 3.0 * c.Z;
  if (d == 0) return {};
  return {4.0 * c.X / d, 6.0 * c.Y / d};
}

// CIE 015:2004 §9.5, u = 4x/(-2x+12y+3), v = 6y/(-2x+12y+3).
Uv1960 ToUv1960(const Chromaticity& c) {
  const double d = -2.0 * c.x + 12.0 * c.y + 3.0;
  if (d == 0) return {};
  return {4.0 * c.x / d, 6.0 * c.y / d};
}

}  // namespace chromalyst::colorimetry
