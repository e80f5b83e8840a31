/*
 * Builds the Light that comparisons use, from a bare chromaticity, a spectrum, the values a stored
 * record keeps, or a decoded frame. All four take CCT and Duv from the light's xy through CctOf.
 * Only the spectrum paths can set luminanceSum and keep a spectrum.
 */
#include "compare/Light.h"

#include <algorithm>
#include <utility>

#include "colorimetry/SpectrumColour.h"
#include "link/HeadKind.h"
#include "platform/Error.h"

namespace chromalyst::compare {

namespace {

colorimetry::CctResult CctOf(colorimetry::Chromaticity xy) {
  return colorimetry::CctOhno2013(colorimetry::ToUv1960(xy));
}

}  // namespace

std::optional<PhotometricValue> PhotometricOfKind(std::uint8_t kind, double valueAsSent) {
  const HeadKindInfo* head = HeadOfKind(kind);
  if (head == nullptr) return std::nullopt;
  // Flux heads send millilumens, so 2500 sent becomes 2.5 lm; luminance and illuminance pass
  // unchanged.
  const double value = head->kind == HeadKind::Flux ? valueAsSent / 1000.0 : valueAsSent;
  return PhotometricValue{value, head->kind};
}

Light LightOfChromaticity(colorimetry::Chromaticity xy) {
  Light light;
  light.xy = xy;
  // XYZ at Y = 1 from xy: x 0.3 and y 0.4 give X 0.75 and Z 0.75. y must be above 0; the xy parser
  // in References.cpp refuses y <= 0 before calling this.
  const colorimetry::XYZ xyz{xy.x / xy.y, 1.0, (1.0 - xy.x - xy.y) / xy.y};
  light.uv = colorimetry::ToUvPrime(xyz);
  light.cct = CctOf(xy);
  return light;
}

Light LightOfSpectrum(colorimetry::Spectrum spectrum, std::optional<PhotometricValue> photometric) {
  const colorimetry::SourceColour colour = colorimetry::MeasureColour(spectrum);
  Light light;
  light.xy = colour.xy;
  light.uv = colour.uv;
  light.cct = CctOf(colour.xy);
  light.photometric = photometric;
  light.luminanceSum = colour.absoluteY;
  light.spectrum = std::move(spectrum);
  return light;
}

Light LightOfValues(colorimetry::Chromaticity xy, colorimetry::UvPrime uv,
                    std::optional<PhotometricValue> photometric, colorimetry::Spectrum spectrum) {
  Light light;
  light.xy = xy;
  light.uv = uv;
  light.cct = CctOf(xy);
  light.photometric = photometric;
  // A dark or broken measurement may carry no spectrum to sum.
  const bool ascending =
      spectrum.values.size() == spectrum.size() &&
      std::is_sorted(spectrum.wavelengths.begin(), spectrum.wavelengths.end(), std::less_equal<>());
  try {
    // Only strictly rising wavelengths pass, because less_equal makes a repeated wavelength fail
    // is_sorted (380, 385, 385 fails). An Error from MeasureColour is swallowed and luminanceSum
    // stays 0.
    if (ascending) light.luminanceSum = colorimetry::MeasureColour(spectrum).absoluteY;
  } catch (const Error&) {
  }
  // A spectrum whose sum is not above 0 is dropped, so any spectrum kept here has a positive sum
  // to scale by.
  if (light.luminanceSum > 0) light.spectrum = std::move(spectrum);
  return light;
}

Light LightOfFrame(const TMeasurement& m) {
  colorimetry::Spectrum spectrum;
  // Pairs wavelength and value by index, over the count of wavelengths.
  for (std::size_t i = 0; i < m.SpectrumWavelength.size(); ++i) {
    spectrum.wavelengths.push_back(m.SpectrumWavelength[i]);
    spectrum.values.push_back(m.SpectrumValue[i]);
  }
  return LightOfValues({m.ChromaX, m.ChromaY}, {m.ChromaU, m.ChromaV},
                       PhotometricOfKind(m.Kind, static_cast<double>(m.PhotometricValue)),
                       std::move(spectrum));
}

}  // namespace chromalyst::compare
