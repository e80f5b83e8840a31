/*
 * Compares a test spectrum with a reference by the spectral similarity index. SsiBandsOf turns a
 * spectrum into 30 band powers that sum to 1, and the band overload of SpectralSimilarityIndex
 * scores two such band sets. The spectrum overload chains the two and gives none when either
 * spectrum yields no bands. A band set depends on nothing else, so a reference's bands can be
 * computed once and reused for many tests.
 */
#include "colorimetry/Ssi.h"

#include <cmath>

namespace chromalyst::colorimetry {

namespace {

constexpr int kFirstNm = 375;
constexpr int kLastNm = 675;
constexpr int kBandStepNm = 10;

// AMPAS SSI (2020), step 5: the weights of the 30 bands.
constexpr SsiBands kBandWeights = {
    12.0 / 45, 22.0 / 45, 32.0 / 45, 40.0 / 45, 44.0 / 45, 1, 1, 1, 1,         1,
    1,         1,         1,         1,         1,         1, 1, 1, 1,         1,
    1,         1,         1,         1,         1,         1, 1, 1, 11.0 / 15, 3.0 / 15};

// AMPAS SSI (2020), step 6: the smoothing kernel.
constexpr double kSmoothSide = 0.22;
constexpr double kSmoothCentre = 0.56;

}  // namespace

// AMPAS SSI (2020), steps 1-3.
std::optional<SsiBands> SsiBandsOf(const Spectrum& s) {
  if (s.size() == 0) return std::nullopt;
  // Holds 301 values, one per nm from 375 to 675 nm inclusive.
  std::array<double, kLastNm - kFirstNm + 1> oneNm{};
  for (int nm = kFirstNm; nm <= kLastNm; ++nm) {
    // Outside the measured range the power is zero, not the edge value that At would hold.
    const bool inside = nm >= s.wavelengths.front() && nm <= s.wavelengths.back();
    oneNm[static_cast<std::size_t>(nm - kFirstNm)] = inside ? s.At(nm) : 0.0;
  }
  SsiBands bands{};
  double total = 0;
  for (std::size_t band = 0; band < kSsiBandCount; ++band) {
    // Band 0 spans indices 0-10 (375-385 nm) and band 29 ends at index 300 (675 nm). It is a
    // trapezoid sum in which neighbouring bands share their edge value.
    const std::size_t first = band * kBandStepNm;  // centre - 5 nm
    double sum = 0.5 * (oneNm[first] + oneNm[first + kBandStepNm]);
    for (std::size_t k = 1; k < kBandStepNm; ++k) sum += oneNm[first + k];
    bands[band] = sum;
    total += sum;
  }
  // A zero, negative, NaN or infinite total gives none, so the division below never divides by
  // zero.
  if (!(total > 0) || !std::isfinite(total)) return std::nullopt;
  for (double& b : bands) b /= total;
  return bands;
}

// AMPAS SSI (2020), steps 4-7.
double SpectralSimilarityIndex(const SsiBands& test, const SsiBands& reference) {
  SsiBands weighted{};
  for (std::size_t i = 0; i < kSsiBandCount; ++i) {
    // Adding 1/30 keeps the denominator positive where a reference band is 0. For example, a test
    // of 0.05 against a reference of 0.03 gives 0.02 / 0.0633 ≈ 0.316.
    const double relative = (test[i] - reference[i]) / (reference[i] + 1.0 / kSsiBandCount);
    weighted[i] = relative * kBandWeights[i];
  }
  double sumOfSquares = 0;
  for (std::size_t i = 0; i < kSsiBandCount; ++i) {
    // Bands beyond either end count as 0 in the smoothing kernel.
    const double before = i > 0 ? weighted[i - 1] : 0.0;
    const double after = i + 1 < kSsiBandCount ? weighted[i + 1] : 0.0;
    const double smoothed =
        kSmoothSide * before + kSmoothCentre * weighted[i] + kSmoothSide * after;
    sumOfSquares += smoothed * smoothed;
  }
  return 100.0 - 32.0 * std::sqrt(sumOfSquares);
}

std::optional<double> SpectralSimilarityIndex(const Spectrum& test, const Spectrum& reference) {
  const std::optional<SsiBands> t = SsiBandsOf(test);
  const std::optional<SsiBands> r = SsiBandsOf(reference);
  if (!t || !r) return std::nullopt;
  return SpectralSimilarityIndex(*t, *r);
}

}  // namespace chromalyst::colorimetry
