#pragma once

// A light as the program shows it, ready to be compared with another.

#include <optional>

#include "colorimetry/Colorimetry.h"
#include "link/HeadKind.h"
#include "link/TMeasurement.h"

namespace chromalyst::compare {

// An absolute photometric value and the head that measures such a value.
struct PhotometricValue {
  double value = 0;  // cd/m², lx or lm
  HeadKind quantity = HeadKind::Luminance;
};

// Chromaticity as shown, CCT and Duv by the program's CCT function
// (CctOhno2013) of that chromaticity, the absolute value when known and the
// spectrum when there is one.
struct Light {
  colorimetry::Chromaticity xy;
  colorimetry::UvPrime uv;
  colorimetry::CctResult cct;
  std::optional<PhotometricValue> photometric;
  colorimetry::Spectrum spectrum;  // empty for a bare chromaticity
  double luminanceSum = 0;         // the spectrum's Y sum, for scaling to equal luminance
};

// The value a frame of head `kind` sends (cd/m², lx or mlm) in cd/m², lx or
// lm; none for a kind no head sends.
std::optional<PhotometricValue> PhotometricOfKind(std::uint8_t kind, double valueAsSent);

Light LightOfChromaticity(colorimetry::Chromaticity xy);
// A light from the values a record keeps (a stored measurement): the
// chromaticity as kept, the spectrum when it has one (empty, or one that
// cannot be summed, leaves the light without).
Light LightOfValues(colorimetry::Chromaticity xy, colorimetry::UvPrime uv,
                    std::optional<PhotometricValue> photometric, colorimetry::Spectrum spectrum);
// The colour as colorimetry::MeasureColour sums it. Throws Error when the
// spectrum shows no colour.
Light LightOfSpectrum(colorimetry::Spectrum spectrum,
                      std::optional<PhotometricValue> photometric = std::nullopt);
// A decoded frame: x, y, u', v' as it carries them, its value by its head
// (none for a head it does not know), its 61 points as the spectrum. The
// record as decoded: the display's kilo prefix would scale the value.
Light LightOfFrame(const TMeasurement& m);

}  // namespace chromalyst::compare
