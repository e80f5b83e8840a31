#include "colorimetry/Tm30.h"

#include <cmath>
#include <numbers>

namespace chromalyst::colorimetry {
namespace {

constexpr double kBinWidth = 2.0 * std::numbers::pi / kHueBinCount;

// Shoelace area of a closed polygon.
double Area(const std::array<PlanePoint, kHueBinCount>& p) {
  double twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const PlanePoint& q = p[(i + 1) % p.size()];
    twice += p[i].x * q.y - q.x * p[i].y;
  }
  return 0.5 * std::fabs(twice);
}

}  // namespace

// ANSI/IES TM-30-20 §4.4, hue-angle bin h_j from the reference hue angle.
int HueBin(double a, double b) {
  double h = std::atan2(b, a);
  if (h < 0) h += 2.0 * std::numbers::pi;
  const int bin = static_cast<int>(std::floor(h / kBinWidth));
  return bin >= kHueBinCount ? kHueBinCount - 1 : bin;
}

// ANSI/IES TM-30-20 §4.3-4.5 and Annex (colour vector graphic).
Tm30Result Tm30(const FidelityResult& f) {
  Tm30Result r;
  if (!f.valid) return r;
  r.rf = f.rf;
  std::array<double, kHueBinCount> deltaESum{};
  for (int i = 0; i < kColourEvaluationSampleCount; ++i) {
    const int bin = HueBin(f.referenced[i].a, f.referenced[i].b);
    ++r.samplesInBin[bin];
    r.referenceMean[bin].x += f.referenced[i].a;
    r.referenceMean[bin].y += f.referenced[i].b;
    r.testMean[bin].x += f.test[i].a;
    r.testMean[bin].y += f.test[i].b;
    deltaESum[bin] += f.deltaE[i];
  }
  for (int j = 0; j < kHueBinCount; ++j) {
    const int n = r.samplesInBin[j];
    if (n == 0) return Tm30Result{};  // no gamut without every bin
    r.referenceMean[j].x /= n;
    r.referenceMean[j].y /= n;
    r.testMean[j].x /= n;
    r.testMean[j].y /= n;
    r.rfHj[j] = FidelityFromDeltaE(deltaESum[j] / n);
    // Shifts are measured along and across the bin's centre direction,
    // relative to the reference chroma of the bin.
    const double centre = (j + 0.5) * kBinWidth;
    const double c = std::cos(centre), s = std::sin(centre);
    const double chroma = std::hypot(r.referenceMean[j].x, r.referenceMean[j].y);
    const double da = (r.testMean[j].x - r.referenceMean[j].x) / chroma;
    const double db = (r.testMean[j].y - r.referenceMean[j].y) / chroma;
    r.rcsHj[j] = da * c + db * s;
    r.rhsHj[j] = -da * s + db * c;
    r.vectorReference[j] = {c, s};
    r.vectorTest[j] = {c + da, s + db};
  }
  r.rg = 100.0 * Area(r.testMean) / Area(r.referenceMean);
  r.valid = true;
  return r;
}

}  // namespace chromalyst::colorimetry
