#pragma once

// The colorimetry core's public face. Plain C++, no Qt. Implemented across
// Spectrum.cpp, CieTables.cpp, Tristimulus.cpp, Cct.cpp, Illuminants.cpp.

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace chromalyst::colorimetry {

// The constants of photometry and of Planck's law, one definition each.
// CIE 015:2018 §7.1 / SI: maximum luminous efficacy of photopic radiation, K_m.
inline constexpr double kMaxLuminousEfficacy = 683.0;  // lm/W
// CIE 015:2018 §4.1: the radiation constants as the CIE uses them (c2 per ITS-90).
inline constexpr double kFirstRadiationConstant = 3.74183e-16;  // c1, W·m²
inline constexpr double kSecondRadiationConstant = 1.4388e-2;   // c2, m·K

// A spectrum with its own wavelength grid (nm, ascending).
struct Spectrum {
  std::vector<double> wavelengths;
  std::vector<double> values;

  std::size_t size() const { return wavelengths.size(); }
  // Linear interpolation; outside the grid the edge value is held.
  double At(double nm) const;
  // The spectrum on start, start+step, ..., end (inclusive).
  Spectrum Resampled(double startNm, double endNm, double stepNm) const;
  // Values scaled so that the largest is `peak`.
  Spectrum NormalisedToPeak(double peak = 1.0) const;
};

// The grid start, start+step, ..., up to end inclusive (a last point that
// lies within 1e-9 step of end counts as end).
std::vector<double> WavelengthGrid(double startNm, double endNm, double stepNm);

// A spectrum from points as an instrument or a library keeps them: sorted by
// wavelength, points that are not finite left out, and of equal wavelengths
// the last kept. The shorter span sets the count.
Spectrum SpectrumFromPoints(std::span<const float> wavelengths, std::span<const float> values);

struct XYZ {
  double X = 0, Y = 0, Z = 0;
};
struct Chromaticity {  // CIE 1931 x, y
  double x = 0, y = 0;
};
struct UvPrime {  // CIE 1976 u', v'
  double u = 0, v = 0;
};
struct Uv1960 {  // CIE 1960 u, v
  double u = 0, v = 0;
};

// CIE 1931 2° colour-matching functions (360-830 nm, 1 nm and 5 nm).
const Spectrum& CmfX();
const Spectrum& CmfY();
const Spectrum& CmfZ();
// The luminosity function y-bar on the 5 nm grid, as published.
const Spectrum& CmfY5();

// Test colour samples TCS01..TCS15 (index 1..15), 3 decimals, 5 nm.
const Spectrum& TestColourSample(int index);
// Daylight components S0, S1, S2 (index 0..2), 5 nm.
const Spectrum& DaylightComponent(int index);
const Spectrum& IlluminantA();
const Spectrum& IlluminantD65();
const Spectrum& IlluminantD50();
const Spectrum& IlluminantC();  // 300-780 nm
// Fluorescent F1..F12 (index 1..12).
const Spectrum& IlluminantF(int index);

// Tristimulus values by summation at `stepNm` over [startNm, endNm] with the
// 1931 2° observer; the spectrum is resampled (held edges) onto that grid.
// Relative: normalised so that Y = 100. Absolute: K_m (kMaxLuminousEfficacy)
// times the sum times the step, for a spectrum in W/(nm·…).
XYZ RelativeXYZ(const Spectrum& s, double startNm = 380, double endNm = 780, double stepNm = 5);
XYZ AbsoluteXYZ(const Spectrum& s, double startNm = 380, double endNm = 780, double stepNm = 5);

Chromaticity ToChromaticity(const XYZ& c);  // 0,0 for X+Y+Z = 0
UvPrime ToUvPrime(const XYZ& c);            // 0,0 when the denominator is 0
Uv1960 ToUv1960(const XYZ& c);
Uv1960 ToUv1960(const Chromaticity& c);

// Planck's law, relative spectral radiance at temperature `kelvin`
// (kSecondRadiationConstant), 100 at 560 nm, on the grid start..end step.
Spectrum Planck(double kelvin, double startNm = 380, double endNm = 780, double stepNm = 5);
// Chromaticity of the Planckian radiator in CIE 1960 u,v, from the 1 nm
// colour-matching functions over 360-830 nm (the locus the CCT is measured on).
Uv1960 PlanckianUv(double kelvin);
// The factors of CIE daylight at a correlated colour temperature (defined for
// 4000-25000 K, extended beyond): rounded to three decimals as CIE 015 tabulates
// them (and CIE 13.3 uses them), or unrounded as CIE 224 uses them.
struct DaylightFactors {
  double m1 = 0, m2 = 0;
};
DaylightFactors DaylightFactorsFor(double cct, bool roundedAsTabulated);
// CIE daylight illuminant for a correlated colour temperature (4000-25000 K),
// S0 + M1·S1 + M2·S2 (M rounded) on the 5 nm grid of the components.
Spectrum Daylight(double cct);

// CIE 015:2018 §9.5: a correlated colour temperature exists only for light
// within this CIE 1960 u,v distance of the Planckian locus.
inline constexpr double kMaxCctDuv = 0.05;

// Why a light has or has no correlated colour temperature.
enum class CctStatus {
  Defined,     // solved within 1000-100000 K and |Duv| <= kMaxCctDuv
  NoLight,     // no colour to place (X + 15Y + 3Z = 0, or not a number)
  OutOfRange,  // nearest locus point below 1000 K or above 100000 K
  OffLocus,    // |Duv| beyond kMaxCctDuv
};

struct CctResult {
  double cct = 0;      // K
  double duv = 0;      // signed distance from the Planckian locus in 1960 u,v
                       // (positive above the locus, towards green)
  bool valid = false;  // false outside the table range (1000-100000 K)
  CctStatus status = CctStatus::NoLight;

  // A CCT in the sense of CIE 015: solved in range and near the locus.
  bool Defined() const { return status == CctStatus::Defined; }
};
// Ohno 2013 combined method: triangular solution, parabolic when |Duv| is
// large, on a Planckian table in CIE 1960 u,v. Outside the table's range
// `valid` is false, and cct and duv hold the solution found at its end.
CctResult CctOhno2013(const Uv1960& uv);
CctResult CctOhno2013(const XYZ& c);

}  // namespace chromalyst::colorimetry
