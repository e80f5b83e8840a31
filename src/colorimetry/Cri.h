#pragma once

// CIE 13.3 colour rendering of a light source, with the intermediates a report needs.

#include <array>

#include "colorimetry/Colorimetry.h"

namespace chromalyst::colorimetry {

struct CriResult {
  bool valid = false;  // false when the source has no CCT (see CctOhno2013)
  double cct = 0;      // K, of the test source
  double duv = 0;
  // CIE 1960 u,v distance between test source and reference; CIE 13.3 holds the
  // indices meaningful below 5.4e-3.
  double dc = 0;
  Spectrum reference;               // Planckian below 5000 K, CIE daylight from 5000 K (380-780 nm)
  std::array<double, 15> deltaE{};  // U*V*W* colour differences of TCS01..TCS15
  std::array<double, 15> r{};       // special indices R1..R15
  double ra = 0;                    // general index: mean of R1..R8
  double rall = 0;                  // mean of R1..R15
};

// CIE 13.3-1995: 5 nm summation over 380-780 nm with the 1931 2° observer, von Kries
// adaptation in CIE 1960 u,v, colour differences in CIE 1964 U*V*W*.
CriResult ColourRendering(const Spectrum& source);

}  // namespace chromalyst::colorimetry
