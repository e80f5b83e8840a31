#pragma once

// A light as the program shows it, ready to be compared with another.

#include <optional>

#include "colorimetry/Colorimetry.h"
#include "link/TMeasurement.h"

namespace chromalyst::compare {

// What an absolute photometric value measures (the instrument's heads).
enum class PhotometricQuantity { Luminance, Illuminance, Flux };

struct PhotometricValue {
  double value = 0;  // cd/m², lx or lm
  PhotometricQuantity quantity = PhotometricQuantity::Luminance;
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

Light LightOfChromaticity(colorimetry::Chromaticity xy);
// The colour as colorimetry::MeasureColour sums it. Throws Error when the
// spectrum shows no colour.
Light LightOfSpectrum(colorimetry::Spectrum spectrum,
                      std::optional<PhotometricValue> photometric = std::nullopt);
// A decoded frame: x, y, u', v' as it carries them, its value by its head
// (none for a head it does not know), its 61 points as the spectrum. The
// record as decoded: the display's kilo prefix would scale the value.
Light LightOfFrame(const TMeasurement& m);

}  // namespace chromalyst::compare
