#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "colorimetry/Colorimetry.h"
#include "platform/Error.h"

namespace chromalyst::colorimetry {

std::vector<double> WavelengthGrid(double startNm, double endNm, double stepNm) {
  if (!std::isfinite(startNm) || !std::isfinite(endNm) || !std::isfinite(stepNm) || stepNm <= 0 ||
      endNm < startNm) {
    throw Error("Invalid wavelength grid: " + std::to_string(startNm) + " to " +
                std::to_string(endNm) + " nm in steps of " + std::to_string(stepNm) + " nm.");
  }
  // Points are start + i*step rather than a running sum, so no rounding drift.
  const auto count = static_cast<std::size_t>(std::floor((endNm - startNm) / stepNm + 1e-9)) + 1;
  std::vector<double> grid(count);
  for (std::size_t i = 0; i < count; ++i) grid[i] = startNm + static_cast<double>(i) * stepNm;
  return grid;
}

// Linear interpolation with the edge values held outside the grid (the design's choice
// for measured spectra narrower than the summation range).
double Spectrum::At(double nm) const {
  if (values.size() != wavelengths.size()) {
    throw Error("The spectrum has " + std::to_string(wavelengths.size()) + " wavelengths but " +
                std::to_string(values.size()) + " values.");
  }
  if (wavelengths.empty()) return 0.0;
  if (std::isnan(nm)) return std::numeric_limits<double>::quiet_NaN();
  if (nm <= wavelengths.front()) return values.front();
  if (nm >= wavelengths.back()) return values.back();
  const auto upper = std::upper_bound(wavelengths.begin(), wavelengths.end(), nm);
  const auto i = static_cast<std::size_t>(upper - wavelengths.begin());
  const double w0 = wavelengths[i - 1];
  const double w1 = wavelengths[i];
  const double t = (nm - w0) / (w1 - w0);
  return values[i - 1] + t * (values[i] - values[i - 1]);
}

Spectrum Spectrum::Resampled(double startNm, double endNm, double stepNm) const {
  Spectrum out;
  out.wavelengths = WavelengthGrid(startNm, endNm, stepNm);
  out.values.reserve(out.wavelengths.size());
  for (double nm : out.wavelengths) out.values.push_back(At(nm));
  return out;
}

Spectrum Spectrum::NormalisedToPeak(double peak) const {
  Spectrum out = *this;
  if (values.empty()) return out;
  const double largest = *std::max_element(values.begin(), values.end());
  // A spectrum without a positive value has no peak to scale to; scaling by a zero or
  // negative maximum would give infinities or turn the curve upside down.
  if (!(largest > 0)) return out;
  const double factor = peak / largest;
  for (double& v : out.values) v *= factor;
  return out;
}

Spectrum SpectrumFromPoints(std::span<const float> wavelengths, std::span<const float> values) {
  std::vector<std::size_t> order(std::min(wavelengths.size(), values.size()));
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return wavelengths[a] < wavelengths[b]; });
  Spectrum s;
  for (const std::size_t i : order) {
    const double nm = wavelengths[i];
    const double value = values[i];
    if (!std::isfinite(nm) || !std::isfinite(value)) continue;
    if (!s.wavelengths.empty() && s.wavelengths.back() == nm) {
      s.values.back() = value;
      continue;
    }
    s.wavelengths.push_back(nm);
    s.values.push_back(value);
  }
  return s;
}

}  // namespace chromalyst::colorimetry
