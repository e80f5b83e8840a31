#pragma once

#include <QColor>

// Displayable sRGB colours for wavelengths and chromaticities.

namespace chromalyst::diagrams {

// Colour of monochromatic light, at the brightness a spectrum strip needs:
// the chromaticity colour of the wavelength, dimmed toward the ends of the
// visible range where the eye's sensitivity fades. Channels the sRGB gamut
// cannot reach are dropped, which keeps the hues vivid. 360..830 nm; black
// outside.
QColor SpectralColour(double nm);

// Colour of a CIE 1931 chromaticity at full brightness (the largest channel
// is 255). Outside the sRGB gamut the colour is mixed with white until it
// fits, so the hue is kept and neighbouring chromaticities stay distinct. Invalid chromaticities (y
// <= 0) give black.
QColor ChromaticityColour(double x, double y);

}  // namespace chromalyst::diagrams
