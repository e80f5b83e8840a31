#include <cmath>
#include <string>

#include "colorimetry/Colorimetry.h"
#include "platform/Error.h"

namespace chromalyst::colorimetry {
namespace {

void CheckKelvin(double kelvin) {
  if (!std::isfinite(kelvin) || kelvin <= 0) {
    throw Error("Invalid colour temperature: " + std::to_string(kelvin) + " K.");
  }
}

// Planck's radiance relative to its value at 560 nm (= 100): (560/λ)^5 ·
// expm1(c2/560T) / expm1(c2/λT), one exponential a point. Where c2/(λT) would overflow
// (below about 30 K) it is written with exp(a560 - a) instead.
double RelativePlanck(double nm, double kelvin) {
  const double a = kSecondRadiationConstant / (nm * 1e-9 * kelvin);
  const double a560 = kSecondRadiationConstant / (560e-9 * kelvin);
  const double ratio = 560.0 / nm;
  const double ratio5 = ratio * ratio * ratio * ratio * ratio;
  if (a < 700) return 100.0 * ratio5 * std::expm1(a560) / std::expm1(a);
  return 100.0 * ratio5 * std::exp(a560 - a) * std::expm1(-a560) / std::expm1(-a);
}

double Round3(double v) {
  return std::round(v * 1000.0) / 1000.0;
}

}  // namespace

// CIE 015:2004 §3.1 (Planck's law, c2 of the CIE), relative to 100 at 560 nm.
Spectrum Planck(double kelvin, double startNm, double endNm, double stepNm) {
  CheckKelvin(kelvin);
  Spectrum s;
  s.wavelengths = WavelengthGrid(startNm, endNm, stepNm);
  s.values.reserve(s.wavelengths.size());
  for (double nm : s.wavelengths) s.values.push_back(RelativePlanck(nm, kelvin));
  return s;
}

// CIE 015:2004 §9.5, Planckian locus in CIE 1960 u,v by 1 nm summation over 360-830 nm.
Uv1960 PlanckianUv(double kelvin) {
  CheckKelvin(kelvin);
  const Spectrum& xBar = CmfX();
  const Spectrum& yBar = CmfY();
  const Spectrum& zBar = CmfZ();
  XYZ sums;
  for (std::size_t i = 0; i < xBar.size(); ++i) {
    const double power = RelativePlanck(xBar.wavelengths[i], kelvin);
    sums.X += power * xBar.values[i];
    sums.Y += power * yBar.values[i];
    sums.Z += power * zBar.values[i];
  }
  return ToUv1960(sums);
}

// CIE 015:2004 §3.1 (other D illuminants): xD from the CCT, yD, then M1 and M2. Outside
// 4000-25000 K the nearer range's formula is extended.
DaylightFactors DaylightFactorsFor(double cct, bool roundedAsTabulated) {
  CheckKelvin(cct);
  const double t = cct;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double xD = t <= 7000 ? -4.6070e9 / t3 + 2.9678e6 / t2 + 0.09911e3 / t + 0.244063
                              : -2.0064e9 / t3 + 1.9018e6 / t2 + 0.24748e3 / t + 0.237040;
  const double yD = -3.000 * xD * xD + 2.870 * xD - 0.275;
  const double m = 0.0241 + 0.2562 * xD - 0.7341 * yD;
  const double m1 = (-1.3515 - 1.7703 * xD + 5.9114 * yD) / m;
  const double m2 = (0.0300 - 31.4424 * xD + 30.0717 * yD) / m;
  if (!roundedAsTabulated) return {m1, m2};
  return {Round3(m1), Round3(m2)};
}

// CIE 015:2004 §3.1, S = S0 + M1·S1 + M2·S2 with M1 and M2 rounded to three decimals as
// the standard asks.
Spectrum Daylight(double cct) {
  const DaylightFactors f = DaylightFactorsFor(cct, true);
  const Spectrum& s0 = DaylightComponent(0);
  const Spectrum& s1 = DaylightComponent(1);
  const Spectrum& s2 = DaylightComponent(2);
  Spectrum d;
  d.wavelengths = s0.wavelengths;
  d.values.reserve(s0.size());
  for (std::size_t i = 0; i < s0.size(); ++i) {
    d.values.push_back(s0.values[i] + f.m1 * s1.values[i] + f.m2 * s2.values[i]);
  }
  return d;
}

}  // namespace chromalyst::colorimetry
