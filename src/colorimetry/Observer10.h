#pragma once

// The CIE 1964 10° supplementary standard colorimetric observer.

#include "colorimetry/Colorimetry.h"

namespace chromalyst::colorimetry {

// x̄10, ȳ10, z̄10 on 360-830 nm at 1 nm, as tabulated (their 5 nm table is
// the rows at multiples of 5 nm).
const Spectrum& CmfX10();
const Spectrum& CmfY10();
const Spectrum& CmfZ10();

// Tristimulus values X10, Y10, Z10 by summation at 5 nm over [startNm, endNm]
// (multiples of 5 nm), the spectrum resampled with held edges, normalised so
// that Y10 = 100. A spectrum without Y10 gives 0, 0, 0.
XYZ RelativeXYZ10(const Spectrum& s, double startNm = 380, double endNm = 780);

}  // namespace chromalyst::colorimetry
