#include "colorimetry/Ppfd.h"

#include <cmath>
#include <vector>

namespace chromalyst::colorimetry {
namespace {

constexpr double kStart = 380, kEnd = 780;
constexpr double kPlanck = 6.62607015e-34;   // J·s (SI 2019, exact)
constexpr double kLight = 299792458.0;       // m/s (exact)
constexpr double kAvogadro = 6.02214076e23;  // 1/mol (exact)

// Trapezoid sum at 1 nm of f over the grid points from `fromNm` to `toNm`.
template <class F>
double Trapezoid(const std::vector<double>& grid, double fromNm, double toNm, F f) {
  double sum = 0;
  bool first = true;
  double previous = 0;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    if (grid[i] < fromNm || grid[i] > toNm) continue;
    const double value = f(i);
    if (!first) sum += 0.5 * (previous + value);
    previous = value;
    first = false;
  }
  return sum;  // × 1 nm
}

}  // namespace

// Photosynthetic photon flux density (McCree's 400-700 nm range) and irradiance from an
// illuminance-scaled relative spectrum: E_p = ∫E_e(λ)·λ/(h·c) dλ, in µmol with N_A.
PhotonFluxResult PhotonFlux(const Spectrum& relative, double illuminanceLux) {
  PhotonFluxResult result;
  if (relative.size() == 0 || !std::isfinite(illuminanceLux)) return result;
  const Spectrum s = relative.Resampled(kStart, kEnd, 1);
  const Spectrum& yBar = CmfY();
  const double luminous = Trapezoid(s.wavelengths, kStart, kEnd, [&](std::size_t i) {
    return s.values[i] * yBar.At(s.wavelengths[i]);
  });
  if (!(luminous > 0) || !std::isfinite(luminous)) return result;
  const double scale =
      illuminanceLux / (kMaxLuminousEfficacy * luminous);  // W/m²/nm per relative unit

  const auto power = [&](std::size_t i) { return scale * s.values[i]; };
  // Photons: W/m²/nm · λ[m] / (h·c) per s, / N_A mol, × 1e6 µmol.
  const auto photons = [&](std::size_t i) {
    return power(i) * s.wavelengths[i] * 1e-9 / (kPlanck * kLight) / kAvogadro * 1e6;
  };
  result.irradiance = Trapezoid(s.wavelengths, kStart, kEnd, power);
  result.blue = Trapezoid(s.wavelengths, 400, 500, photons);
  result.green = Trapezoid(s.wavelengths, 500, 600, photons);
  result.red = Trapezoid(s.wavelengths, 600, 700, photons);
  result.par = Trapezoid(s.wavelengths, 400, 700, photons);
  result.valid = true;
  return result;
}

}  // namespace chromalyst::colorimetry
