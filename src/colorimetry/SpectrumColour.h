#pragma once

// The colour of a measured or tabulated spectrum, summed as CIE 015 sums.

#include "colorimetry/Colorimetry.h"

namespace chromalyst::colorimetry {

// The colour of a spectrum over its overlap with 360-830 nm: summed on its own
// grid when that is even at 1 to 5 nm, else interpolated linearly onto the
// 1 nm grid of the colour-matching functions and summed there.
struct SourceColour {
  XYZ xyz;               // relative, Y = 100
  double absoluteY = 0;  // Km times the sum: lm, lx or cd/m² for W, W/m² or W/(sr·m²) per nm
  Chromaticity xy;
  UvPrime uv;
  CctResult cct;
};
// Throws Error when the spectrum lies outside 360-830 nm, its values are too
// large to sum, or it has no luminance.
SourceColour MeasureColour(const Spectrum& spectrum);

}  // namespace chromalyst::colorimetry
