/*
 * Computes α-opic quantities of a spectrum by weighting its 1 nm values once by the photopic ȳ and
 * once by each of the five action spectra; every result is a ratio of those sums. The action
 * spectra and D65's efficacies are built on first use into function-local statics and reused after
 * that. The Spectrum overload prepares the source for rating and hands it to the RatingSpectrum
 * overload, which does the arithmetic with D65's efficacies as the DER denominators.
 */
#include "colorimetry/AlphaOpic.h"

#include <cmath>
#include <vector>

#include "colorimetry/QualityTables.h"

namespace chromalyst::colorimetry {
namespace {

constexpr std::size_t kPoints = kRatingPoints1nm;
constexpr double kStart = kRatingStartNm;

struct Sums {
  double luminous = 0;  // Σ S·V
  std::array<double, kAlphaOpicCount> alpha{};
};

Sums Weighted(const std::vector<double>& s) {
  const Spectrum& v = CmfY();
  // The ȳ table may start below the rating start, so this offset lines the two up; a ȳ table
  // starting at 360 nm with a 380 nm start gives 20. The action spectra start at the rating start,
  // so they are indexed from 0.
  const auto vFirst = static_cast<std::size_t>(kStart - v.wavelengths.front());
  Sums sums;
  // The spectrum must hold at least kPoints values.
  for (std::size_t i = 0; i < kPoints; ++i) sums.luminous += s[i] * v.values[vFirst + i];
  for (int a = 0; a < kAlphaOpicCount; ++a) {
    const Spectrum& action = AlphaOpicActionSpectrum(static_cast<AlphaOpic>(a));
    double sum = 0;
    for (std::size_t i = 0; i < kPoints; ++i) sum += s[i] * action.values[i];
    sums.alpha[a] = sum;
  }
  return sums;
}

}  // namespace

// CIE S 026/E:2018 Table 2 (toolbox values at 1 nm, 380-780 nm).
const Spectrum& AlphaOpicActionSpectrum(AlphaOpic type) {
  static const auto all = [] {
    std::array<Spectrum, kAlphaOpicCount> a;
    for (std::size_t i = 0; i < a.size(); ++i)
      a[i] = embedded::TableColumn(embedded::kAlphaOpicActionSpectra, i);
    return a;
  }();
  // The enum's value is the column index, so the enum order must match the table's columns.
  return all[static_cast<std::size_t>(type)];
}

// CIE S 026/E:2018 §3.6, α-opic ELR of D65 (the DER and EDI denominators).
const std::array<double, kAlphaOpicCount>& D65AlphaOpicEfficacy() {
  static const auto k = [] {
    // Linearly between the table's rows, as CIE 015 defines daylight between them.
    const Sums s = Weighted(IlluminantD65().Resampled(kRatingStartNm, kRatingEndNm, 1).values);
    std::array<double, kAlphaOpicCount> out{};
    for (int a = 0; a < kAlphaOpicCount; ++a)
      out[a] = s.alpha[a] / (kMaxLuminousEfficacy * s.luminous);
    return out;
  }();
  return k;
}

// CIE S 026/E:2018 §3.2 (α-opic irradiance), §3.6 (ELR), §3.7 (DER), §3.8 (EDI).
AlphaOpicResult AlphaOpicQuantities(const Spectrum& source, double illuminanceLx) {
  return AlphaOpicQuantities(PrepareForRating(source), illuminanceLx);
}

AlphaOpicResult AlphaOpicQuantities(const RatingSpectrum& source, double illuminanceLx) {
  AlphaOpicResult r;
  const Sums s = Weighted(source.at1nm);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  r.irradiance.fill(nan);
  r.edi.fill(nan);
  // A zero, negative or NaN luminous sum fails this test, so efficacy and DER stay 0 and valid
  // stays false.
  if (!(s.luminous > 0)) return r;
  const auto& d65 = D65AlphaOpicEfficacy();
  // Irradiance and EDI stay NaN unless the illuminance is finite and not negative.
  const bool absolute = std::isfinite(illuminanceLx) && illuminanceLx >= 0;
  for (int a = 0; a < kAlphaOpicCount; ++a) {
    r.efficacy[a] = s.alpha[a] / (kMaxLuminousEfficacy * s.luminous);
    r.der[a] = r.efficacy[a] / d65[a];
    if (absolute) {
      r.irradiance[a] = illuminanceLx * r.efficacy[a];
      // EDI is the illuminance scaled by DER, so a DER of 0.5 at 200 lx gives 100 lx.
      r.edi[a] = illuminanceLx * r.der[a];
    }
  }
  r.valid = true;
  return r;
}

}  // namespace chromalyst::colorimetry
