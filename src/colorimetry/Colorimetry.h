#pragma once

// The colorimetry core's public face. Plain C++, no Qt. Implemented across
// Spectrum.cpp, CieTables.cpp, Tristimulus.cpp, Cct.cpp, Illuminants.cpp.

#include <cstddef>
#include <vector>

namespace chromalyst::colorimetry {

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
// The same three on the 5 nm grid, as published.
const Spectrum& CmfX5();
const Spectrum& CmfY5();
const Spectrum& CmfZ5();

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
// Relative: normalised so that Y = 100. Absolute: Km = 683 lm/W times the
// sum times the step, for a spectrum in W/(nm·…).
XYZ RelativeXYZ(const Spectrum& s, double startNm = 380, double endNm = 780, double stepNm = 5);
XYZ AbsoluteXYZ(const Spectrum& s, double startNm = 380, double endNm = 780, double stepNm = 5);

Chromaticity ToChromaticity(const XYZ& c);  // 0,0 for X+Y+Z = 0
UvPrime ToUvPrime(const XYZ& c);            // 0,0 when the denominator is 0
Uv1960 ToUv1960(const XYZ& c);
Uv1960 ToUv1960(const Chromaticity& c);

// Planck's law, relative spectral radiance at temperature `kelvin`
// (c2 = 1.4388e-2 m·K), on the grid start..end step.
Spectrum Planck(double kelvin, double startNm = 380, double endNm = 780, double stepNm = 5);
// Chromaticity of the Planckian radiator in CIE 1960 u,v, from the 1 nm
// colour-matching functions over 360-830 nm (the locus the CCT is measured on).
Uv1960 PlanckianUv(double kelvin);
// CIE daylight illuminant for a correlated colour temperature (4000-25000 K),
// S0 + M1·S1 + M2·S2 on the 5 nm grid of the components.
Spectrum Daylight(double cct);

struct CctResult {
  double cct = 0;      // K
  double duv = 0;      // signed distance from the Planckian locus in 1960 u,v
                       // (positive above the locus, towards green)
  bool valid = false;  // false outside the table range (1000-100000 K)
};
// Ohno 2013 combined method: triangular solution, parabolic when |Duv| is
// large, on a Planckian table in CIE 1960 u,v.
CctResult CctOhno2013(const Uv1960& uv);
CctResult CctOhno2013(const XYZ& c);

}  // namespace chromalyst::colorimetry
