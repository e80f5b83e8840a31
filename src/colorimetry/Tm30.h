#pragma once

// ANSI/IES TM-30-20: fidelity, gamut, the 16 hue-angle bins and the colour
// vector graphic, from the CIE 224:2017 sample appearances.

#include <array>

#include "colorimetry/Cie2017.h"

namespace chromalyst::colorimetry {

inline constexpr int kHueBinCount = 16;

struct PlanePoint {
  double x = 0, y = 0;
};

struct Tm30Result {
  bool valid = false;  // false without a fidelity result or with an empty bin
  double rf = 0;       // equal to the CIE 224:2017 Rf
  double rg = 0;       // gamut index: 100 × test polygon area / reference polygon area
  std::array<int, kHueBinCount> samplesInBin{};
  std::array<PlanePoint, kHueBinCount>
      referenceMean{};                              // mean a', b' of the bin under the reference
  std::array<PlanePoint, kHueBinCount> testMean{};  // ... and under the source
  std::array<double, kHueBinCount> rfHj{};          // local fidelity
  std::array<double, kHueBinCount> rcsHj{};         // local chroma shift (fraction, 0.1 = +10 %)
  std::array<double, kHueBinCount>
      rhsHj{};  // local hue shift (fraction of the chroma, + counter-clockwise)
  // The colour vector graphic: the reference on the unit circle at the bin
  // centres, the source's points moved by the shifts relative to the
  // reference chroma of the bin.
  std::array<PlanePoint, kHueBinCount> vectorReference{};
  std::array<PlanePoint, kHueBinCount> vectorTest{};
};

// The hue-angle bin (0..15) of a CAM02-UCS a', b' point: 22.5° wide from 0°.
int HueBin(double a, double b);

// ANSI/IES TM-30-20 §4.3-4.5 (Rf, Rg, Rf,hj, Rcs,hj, Rhs,hj, vector graphic).
Tm30Result Tm30(const FidelityResult& fidelity);

}  // namespace chromalyst::colorimetry
