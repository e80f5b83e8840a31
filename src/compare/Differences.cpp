/*
 * Compares a test light with a reference light. The Reference constructor prepares the reference's
 * SSI bands and its spectrum scaled to a luminance sum of 1, but only when it has a spectrum and a
 * positive luminance sum. Compare reads both for every test, so a reference without them yields no
 * spectral ratio and no SSI. Chromaticity differences are always filled in; the other differences
 * only where both lights supply them.
 */
#include "compare/Differences.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace chromalyst::compare {

namespace {

constexpr double kRatioStartNm = 380;
constexpr double kRatioEndNm = 780;
// Where the reference carries almost no light, the ratio says nothing but
// noise (the dark ends of an LED): those points are left out.
constexpr double kRatioFloorOfPeak = 0.01;

colorimetry::Spectrum Scaled(const colorimetry::Spectrum& s, double factor) {
  colorimetry::Spectrum out = s;
  for (double& v : out.values) v *= factor;
  return out;
}

std::optional<SpectralRatio> RatioOf(const Light& test, const Reference& reference) {
  const colorimetry::Spectrum& r = reference.AtUnitLuminance();
  if (test.spectrum.size() == 0 || r.size() == 0 || !(test.luminanceSum > 0)) return std::nullopt;
  // The ratio covers only the overlap of 380-780 nm with the ranges of both spectra.
  const double from =
      std::max({kRatioStartNm, test.spectrum.wavelengths.front(), r.wavelengths.front()});
  const double to = std::min({kRatioEndNm, test.spectrum.wavelengths.back(), r.wavelengths.back()});
  // The peak is taken at the test's wavelengths, the same points at which the ratio is evaluated.
  double peak = 0;
  for (std::size_t i = 0; i < test.spectrum.size(); ++i) {
    const double nm = test.spectrum.wavelengths[i];
    if (nm >= from && nm <= to) peak = std::max(peak, r.At(nm));
  }
  if (!(peak > 0)) return std::nullopt;
  SpectralRatio out;
  bool any = false;
  for (std::size_t i = 0; i < test.spectrum.size(); ++i) {
    const double nm = test.spectrum.wavelengths[i];
    const double below = r.At(nm);
    // Points below 1% of that peak are skipped; with a peak of 0.02, that means any reference
    // value under 0.0002.
    if (nm < from || nm > to || below < kRatioFloorOfPeak * peak) continue;
    // Dividing the test by its luminance sum puts it on the same unit-luminance scale as r, so a
    // ratio of 1 means equal relative power.
    const double ratio = test.spectrum.values[i] / test.luminanceSum / below;
    out.ratio.wavelengths.push_back(nm);
    out.ratio.values.push_back(ratio);
    // Keeps the signed deviation of largest magnitude; on a tie, the earlier point stays.
    if (!any || std::abs(ratio - 1) > std::abs(out.largestDeviation)) {
      out.largestDeviation = ratio - 1;
      out.largestDeviationNm = nm;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return out;
}

}  // namespace

Reference::Reference(std::string name, Light light)
    : name_(std::move(name)), light_(std::move(light)) {
  if (light_.spectrum.size() > 0 && light_.luminanceSum > 0) {
    bands_ = colorimetry::SsiBandsOf(light_.spectrum);
    unitLuminance_ = Scaled(light_.spectrum, 1.0 / light_.luminanceSum);
  }
}

Differences Compare(const Light& test, const Reference& reference) {
  const Light& ref = reference.Of();
  Differences d;
  d.dx = test.xy.x - ref.xy.x;
  d.dy = test.xy.y - ref.xy.y;
  d.duvPrime = std::hypot(test.uv.u - ref.uv.u, test.uv.v - ref.uv.v);
  if (test.cct.valid && ref.cct.valid) {
    d.dcct = test.cct.cct - ref.cct.cct;
    d.dcctPercent = 100.0 * *d.dcct / ref.cct.cct;
    d.dduv = test.cct.duv - ref.cct.duv;
  }
  if (test.photometric && ref.photometric &&
      test.photometric->quantity == ref.photometric->quantity && ref.photometric->value > 0) {
    d.photometricRatio = test.photometric->value / ref.photometric->value;
  }
  d.spectralRatio = RatioOf(test, reference);
  if (reference.Bands() && test.spectrum.size() > 0) {
    if (const std::optional<colorimetry::SsiBands> bands = colorimetry::SsiBandsOf(test.spectrum)) {
      d.ssi = colorimetry::SpectralSimilarityIndex(*bands, *reference.Bands());
    }
  }
  return d;
}

}  // namespace chromalyst::compare
