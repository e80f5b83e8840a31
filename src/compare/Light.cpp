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

std::optional<PhotometricValue> FramePhotometric(const TMeasurement& m) {
  const double value = static_cast<double>(m.PhotometricValue);
  const HeadKindInfo* head = HeadOfKind(m.Kind);
  if (head == nullptr) return std::nullopt;
  switch (head->kind) {
    case HeadKind::Luminance:
      return PhotometricValue{value, PhotometricQuantity::Luminance};
    case HeadKind::Illuminance:
      return PhotometricValue{value, PhotometricQuantity::Illuminance};
    case HeadKind::Flux:  // sent in mlm
      return PhotometricValue{value / 1000.0, PhotometricQuantity::Flux};
  }
  return std::nullopt;
}

}  // namespace

Light LightOfChromaticity(colorimetry::Chromaticity xy) {
  Light light;
  light.xy = xy;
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

Light LightOfFrame(const TMeasurement& m) {
  Light light;
  light.xy = {m.ChromaX, m.ChromaY};
  light.uv = {m.ChromaU, m.ChromaV};
  light.cct = CctOf(light.xy);
  light.photometric = FramePhotometric(m);
  for (std::size_t i = 0; i < m.SpectrumWavelength.size(); ++i) {
    light.spectrum.wavelengths.push_back(m.SpectrumWavelength[i]);
    light.spectrum.values.push_back(m.SpectrumValue[i]);
  }
  // A frame of a dark or broken measurement may carry no spectrum to sum.
  const bool ascending = std::is_sorted(light.spectrum.wavelengths.begin(),
                                        light.spectrum.wavelengths.end(), std::less_equal<>());
  try {
    if (ascending) light.luminanceSum = colorimetry::MeasureColour(light.spectrum).absoluteY;
  } catch (const Error&) {
  }
  if (!(light.luminanceSum > 0)) light.spectrum = {};
  return light;
}

}  // namespace chromalyst::compare
