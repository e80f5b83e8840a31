#include "colorimetry/AlphaOpic.h"

#include <cmath>
#include <vector>

#include "colorimetry/QualityTables.h"

namespace chromalyst::colorimetry {
namespace {

constexpr double kStart = 380, kEnd = 780;
constexpr auto kPoints = static_cast<std::size_t>(kEnd - kStart) + 1;  // the 1 nm grid
constexpr double kKm = 683.0;                                          // lm/W

// The source on the 1 nm grid, walked once (the grid and the spectrum both ascend).
std::vector<double> OnNanometreGrid(const Spectrum& s) {
  std::vector<double> out(kPoints, 0.0);
  if (s.wavelengths.empty() || s.values.size() != s.wavelengths.size()) return out;
  std::size_t k = 0;
  for (std::size_t i = 0; i < kPoints; ++i) {
    const double nm = kStart + static_cast<double>(i);
    if (nm <= s.wavelengths.front()) {
      out[i] = s.values.front();
      continue;
    }
    if (nm >= s.wavelengths.back()) {
      out[i] = s.values.back();
      continue;
    }
    while (s.wavelengths[k + 1] < nm) ++k;
    const double t = (nm - s.wavelengths[k]) / (s.wavelengths[k + 1] - s.wavelengths[k]);
    out[i] = s.values[k] + t * (s.values[k + 1] - s.values[k]);
  }
  return out;
}

struct Sums {
  double luminous = 0;  // Σ S·V
  std::array<double, kAlphaOpicCount> alpha{};
};

Sums Weighted(const std::vector<double>& s) {
  const Spectrum& v = CmfY();
  const auto vFirst = static_cast<std::size_t>(kStart - v.wavelengths.front());
  Sums sums;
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
  return all[static_cast<std::size_t>(type)];
}

// CIE S 026/E:2018 §3.6, α-opic ELR of D65 (the DER and EDI denominators).
const std::array<double, kAlphaOpicCount>& D65AlphaOpicEfficacy() {
  static const auto k = [] {
    const Sums s = Weighted(OnNanometreGrid(IlluminantD65()));
    std::array<double, kAlphaOpicCount> out{};
    for (int a = 0; a < kAlphaOpicCount; ++a) out[a] = s.alpha[a] / (kKm * s.luminous);
    return out;
  }();
  return k;
}

// CIE S 026/E:2018 §3.2 (α-opic irradiance), §3.6 (ELR), §3.7 (DER), §3.8 (EDI).
AlphaOpicResult AlphaOpicQuantities(const Spectrum& source, double illuminanceLx) {
  AlphaOpicResult r;
  const Sums s = Weighted(OnNanometreGrid(source));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  r.irradiance.fill(nan);
  r.edi.fill(nan);
  if (!(s.luminous > 0)) return r;
  const auto& d65 = D65AlphaOpicEfficacy();
  const bool absolute = std::isfinite(illuminanceLx) && illuminanceLx >= 0;
  for (int a = 0; a < kAlphaOpicCount; ++a) {
    r.efficacy[a] = s.alpha[a] / (kKm * s.luminous);
    r.der[a] = r.efficacy[a] / d65[a];
    if (absolute) {
      r.irradiance[a] = illuminanceLx * r.efficacy[a];
      r.edi[a] = illuminanceLx * r.der[a];
    }
  }
  r.valid = true;
  return r;
}

}  // namespace chromalyst::colorimetry
