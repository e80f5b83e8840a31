#include "quality/LightQuality.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "link/HeadKind.h"
#include "platform/Error.h"

namespace chromalyst::quality {

LightQuality EvaluateLightQuality(const colorimetry::Spectrum& spectrum, double illuminanceLx) {
  if (spectrum.size() == 0 || spectrum.values.size() != spectrum.size()) {
    throw Error("The spectrum has no points, or not one value for each wavelength.");
  }
  if (!std::is_sorted(spectrum.wavelengths.begin(), spectrum.wavelengths.end(),
                      [](double a, double b) { return a <= b; })) {
    throw Error("The wavelengths of the spectrum do not ascend.");
  }
  LightQuality q;
  q.firstNm = spectrum.wavelengths.front();
  q.lastNm = spectrum.wavelengths.back();
  q.illuminanceLx = illuminanceLx;
  q.cri = colorimetry::ColourRendering(spectrum);
  // Both indices take the CCT from the same 1931 2° values on 380-780 nm at
  // 5 nm: find it once.
  if (q.cri.valid) q.fidelity = colorimetry::ColourFidelity(spectrum, {q.cri.cct, q.cri.duv, true});
  q.tm30 = colorimetry::Tm30(q.fidelity);
  q.alphaOpic = colorimetry::AlphaOpicQuantities(spectrum, illuminanceLx);
  return q;
}

colorimetry::Spectrum FrameSpectrum(const TMeasurement& m) {
  std::vector<std::size_t> order(m.SpectrumWavelength.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return m.SpectrumWavelength[a] < m.SpectrumWavelength[b];
  });
  colorimetry::Spectrum s;
  for (std::size_t i : order) {
    const double nm = m.SpectrumWavelength[i];
    const double value = m.SpectrumValue[i];
    if (!std::isfinite(nm) || !std::isfinite(value)) continue;
    if (!s.wavelengths.empty() && s.wavelengths.back() == nm) {
      s.values.back() = value;
      continue;
    }
    s.wavelengths.push_back(nm);
    s.values.push_back(value);
  }
  return s;
}

double FrameIlluminance(const TMeasurement& m) {
  return m.Kind == KindByte(HeadKind::Illuminance) ? static_cast<double>(m.PhotometricValue)
                                                   : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace chromalyst::quality
