#pragma once

// How far a light is from its reference: each difference as test minus
// reference, computed from the values the program shows of both.

#include <optional>
#include <string>

#include "colorimetry/Ssi.h"
#include "compare/Light.h"

namespace chromalyst::compare {

// A reference prepared once, so that comparing every frame against it costs
// little: its spectrum's SSI bands and its values at equal luminance.
class Reference {
 public:
  Reference(std::string name, Light light);

  const std::string& Name() const { return name_; }
  const Light& Of() const { return light_; }
  const std::optional<colorimetry::SsiBands>& Bands() const { return bands_; }
  // The spectrum scaled to the luminance sum 1 (empty without a spectrum),
  // as a chart overlays it on a test scaled the same way.
  const colorimetry::Spectrum& AtUnitLuminance() const { return unitLuminance_; }

 private:
  std::string name_;
  Light light_;
  std::optional<colorimetry::SsiBands> bands_;
  colorimetry::Spectrum unitLuminance_;
};

// The test's spectrum over the reference's, both scaled to equal luminance,
// at the test's wavelengths within 380-780 nm and both ranges.
struct SpectralRatio {
  colorimetry::Spectrum ratio;
  double largestDeviation = 0;    // ratio - 1 where it is farthest from 0
  double largestDeviationNm = 0;  // where that is
};

struct Differences {
  double dx = 0, dy = 0;
  double duvPrime = 0;  // distance in the CIE 1976 u'v' diagram
  // Where both have a CCT.
  std::optional<double> dcct;         // K
  std::optional<double> dcctPercent;  // of the reference's CCT
  std::optional<double> dduv;
  // Where both are absolute values of the same quantity: test / reference.
  std::optional<double> photometricRatio;
  // Where both have spectra.
  std::optional<SpectralRatio> spectralRatio;
  std::optional<double> ssi;  // unrounded; shown rounded to the nearest integer
};

Differences Compare(const Light& test, const Reference& reference);

}  // namespace chromalyst::compare
