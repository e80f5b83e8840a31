#pragma once

// CIE 13.3 colour rendering of a light source, with the intermediates a report needs.

#include <array>

#include "colorimetry/Colorimetry.h"
#include "colorimetry/SpectralSampling.h"

namespace chromalyst::colorimetry {

// CIE 13.3-1995 §5.2: the indices are meaningful while the test source lies within this
// CIE 1960 u,v distance of its reference.
inline constexpr double kDcLimit = 5.4e-3;

// CIE 1964 U*, V*, W* of a test colour sample.
struct UvwStar {
  double u = 0, v = 0, w = 0;
};

struct CriResult {
  bool valid = false;  // false when the source has no CCT (cctStatus says why)
  CctStatus cctStatus = CctStatus::NoLight;
  double cct = 0;  // K, of the test source
  double duv = 0;  // also without a CCT, when the light has a colour: how far off the locus
  double summationStepNm = 5;  // 5 on the standard's own grid, 1 for finer or resampled data
  // CIE 1960 u,v distance between test source and reference; CIE 13.3 holds the
  // indices meaningful below 5.4e-3.
  double dc = 0;
  bool dcOk = false;  // dc within the limit (kDcLimit); separate from `valid`
  Spectrum
      reference;  // Planckian below 5000 K, CIE daylight from 5000 K (380-780 nm, summation step)
  bool daylightReference = false;          // the reference is CIE daylight (else Planckian)
  std::array<UvwStar, 15> testUvw{};       // TCS01..15 under the test source, adapted
  std::array<UvwStar, 15> referenceUvw{};  // TCS01..15 under the reference
  std::array<double, 15> deltaE{};         // U*V*W* colour differences of TCS01..TCS15
  std::array<double, 15> r{};              // special indices R1..R15
  double ra = 0;                           // general index: mean of R1..R8
  double rall = 0;                         // mean of R1..R15
};

// CIE 13.3-1995: summation over 380-780 nm with the 1931 2° observer, von Kries
// adaptation in CIE 1960 u,v, colour differences in CIE 1964 U*V*W*.
//
// CIE 13.3 is written for 5 nm data, and a spectrum given on the 5 nm points is
// rated exactly so (the published indices of the CIE lamps). A finer spectrum
// is rated at 1 nm with the test colour samples interpolated to 1 nm (Sprague):
// picking the 5 nm points out of it would miss narrow lines, and its CCT and
// reference then come from the same sums as every other rating of the light.
// Throws Error for a spectrum that cannot be rated (RatingRefusal).
CriResult ColourRendering(const Spectrum& source);
CriResult ColourRendering(const RatingSpectrum& source);

}  // namespace chromalyst::colorimetry
