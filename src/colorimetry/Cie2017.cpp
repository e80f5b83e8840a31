#include "colorimetry/Cie2017.h"

#include <cmath>
#include <string>

#include "colorimetry/Observer10.h"
#include "colorimetry/QualityTables.h"
#include "platform/Error.h"

namespace chromalyst::colorimetry {
namespace {

constexpr double kStart = 380, kEnd = 780, kStep = 5;
constexpr std::size_t kPoints = 81;  // 380..780 at 5 nm
constexpr int kSamples = kColourEvaluationSampleCount;

// Index of `nm` in a 5 nm table that starts at `first`.
std::size_t Row(const Spectrum& table, double nm) {
  return static_cast<std::size_t>(std::lround((nm - table.wavelengths.front()) / kStep));
}

// The products sample × 10° colour-matching function, made once, so each
// source needs only 99 × 3 dot products.
struct SampleWeights {
  std::array<std::array<double, kPoints>, 3> white{};  // x̄10, ȳ10, z̄10
  std::array<std::array<std::array<double, kPoints>, 3>, kSamples> sample{};
};

SampleWeights MakeWeights() {
  SampleWeights w;
  const Spectrum* cmf[3] = {&CmfX10(), &CmfY10(), &CmfZ10()};
  const std::size_t first = Row(CmfX10(), kStart);
  for (std::size_t c = 0; c < 3; ++c)
    for (std::size_t i = 0; i < kPoints; ++i) w.white[c][i] = cmf[c]->values[first + i];
  for (int s = 0; s < kSamples; ++s) {
    const Spectrum& ces = ColourEvaluationSample(s + 1);
    for (std::size_t c = 0; c < 3; ++c)
      for (std::size_t i = 0; i < kPoints; ++i) w.sample[s][c][i] = ces.values[i] * w.white[c][i];
  }
  return w;
}

const SampleWeights& Weights() {
  static const SampleWeights w = MakeWeights();
  return w;
}

double Dot(const std::array<double, kPoints>& a, const std::vector<double>& s) {
  double sum = 0;
  for (std::size_t i = 0; i < kPoints; ++i) sum += a[i] * s[i];
  return sum;
}

// CIE 224:2017 §4.4, samples' tristimulus values (10°) with k from the illuminant's Y10 = 100,
// then CAM02-UCS under the illuminant as the adopted white.
std::array<Cam02UcsPoint, kSamples> SampleAppearance(const std::vector<double>& s) {
  const SampleWeights& w = Weights();
  const double y = Dot(w.white[1], s);
  const double k = y > 0 ? 100.0 / y : 0.0;
  const XYZ white{k * Dot(w.white[0], s), 100.0, k * Dot(w.white[2], s)};
  const Cam02Ucs cam(white);
  std::array<Cam02UcsPoint, kSamples> out;
  for (int i = 0; i < kSamples; ++i) {
    const auto& ws = w.sample[i];
    out[i] = cam.Convert({k * Dot(ws[0], s), k * Dot(ws[1], s), k * Dot(ws[2], s)});
  }
  return out;
}

// Y (1931 2°) of a spectrum on the 380-780 nm, 5 nm grid, to normalise the mix.
double Luminance(const std::vector<double>& s) {
  const Spectrum& yBar = CmfY5();
  const std::size_t first = Row(yBar, kStart);
  double sum = 0;
  for (std::size_t i = 0; i < kPoints; ++i) sum += s[i] * yBar.values[first + i];
  return sum;
}

// CIE 224:2017 §4.3 with CIE 015:2018 §4.1 (Planck's law, c2 = 1.4388e-2 m·K).
std::vector<double> PlanckValues(double cct) {
  constexpr double c2 = 1.4388e-2;
  std::vector<double> v(kPoints);
  for (std::size_t i = 0; i < kPoints; ++i) {
    const double m = (kStart + kStep * static_cast<double>(i)) * 1e-9;
    v[i] = 1.0 / (m * m * m * m * m * std::expm1(c2 / (m * cct)));
  }
  return v;
}

// CIE 015:2018 §4.1.2, daylight at a CCT with unrounded M1, M2 (as CIE 224:2017 uses it).
std::vector<double> DaylightValues(double cct) {
  const double t = cct, t2 = t * t, t3 = t2 * t;
  const double xD = t <= 7000 ? -4.6070e9 / t3 + 2.9678e6 / t2 + 0.09911e3 / t + 0.244063
                              : -2.0064e9 / t3 + 1.9018e6 / t2 + 0.24748e3 / t + 0.237040;
  const double yD = -3.000 * xD * xD + 2.870 * xD - 0.275;
  const double m = 0.0241 + 0.2562 * xD - 0.7341 * yD;
  const double m1 = (-1.3515 - 1.7703 * xD + 5.9114 * yD) / m;
  const double m2 = (0.0300 - 31.4424 * xD + 30.0717 * yD) / m;
  const Spectrum& s0 = DaylightComponent(0);
  const Spectrum& s1 = DaylightComponent(1);
  const Spectrum& s2 = DaylightComponent(2);
  const std::size_t first = Row(s0, kStart);
  std::vector<double> v(kPoints);
  for (std::size_t i = 0; i < kPoints; ++i)
    v[i] = s0.values[first + i] + m1 * s1.values[first + i] + m2 * s2.values[first + i];
  return v;
}

std::vector<double> Grid() {
  return WavelengthGrid(kStart, kEnd, kStep);
}

Spectrum OnFidelityGrid(const Spectrum& source) {
  Spectrum test;
  test.wavelengths = Grid();
  test.values.reserve(kPoints);
  for (double nm : test.wavelengths) test.values.push_back(source.At(nm));
  return test;
}

}  // namespace

// CIE 224:2017 §4.2, the 99 colour evaluation samples (supplementary data, 5 nm).
const Spectrum& ColourEvaluationSample(int index) {
  static const auto all = [] {
    std::array<Spectrum, kSamples> a;
    for (int i = 0; i < kSamples; ++i)
      a[i] = embedded::TableColumn(embedded::kColourEvaluationSamples, static_cast<std::size_t>(i));
    return a;
  }();
  if (index < 1 || index > kSamples) {
    throw Error("Colour evaluation sample " + std::to_string(index) + " does not exist (1 to 99).");
  }
  return all[static_cast<std::size_t>(index - 1)];
}

// CIE 224:2017 §4.3, reference illuminant for the test source's CCT.
Spectrum FidelityReference(double cct) {
  if (!(cct >= 1000)) throw Error("No reference illuminant for " + std::to_string(cct) + " K.");
  Spectrum r;
  r.wavelengths = Grid();
  if (cct < 4000) {
    r.values = PlanckValues(cct);
  } else if (cct >= 5000) {
    r.values = DaylightValues(cct);
  } else {
    std::vector<double> p = PlanckValues(cct);
    std::vector<double> d = DaylightValues(cct);
    const double weight = (5000.0 - cct) / 1000.0;  // of the Planckian radiator
    const double yp = Luminance(p), yd = Luminance(d);
    r.values.resize(kPoints);
    for (std::size_t i = 0; i < kPoints; ++i)
      r.values[i] = weight * p[i] / yp + (1.0 - weight) * d[i] / yd;
  }
  return r;
}

// CIE 224:2017 §4.6, equation (9): the scaled index with the log-exp compression near 0.
double FidelityFromDeltaE(double deltaE) {
  return 10.0 * std::log(std::exp((100.0 - 6.73 * deltaE) / 10.0) + 1.0);
}

// CIE 224:2017 §4.1-4.3 (CCT of the test source, 1931 2°, 380-780 nm at 5 nm).
FidelityResult ColourFidelity(const Spectrum& source) {
  return ColourFidelity(source,
                        CctOhno2013(RelativeXYZ(OnFidelityGrid(source), kStart, kEnd, kStep)));
}

// CIE 224:2017 §4 (colour fidelity index for accurate scientific use).
FidelityResult ColourFidelity(const Spectrum& source, const CctResult& cct) {
  FidelityResult result;
  if (!cct.valid) return result;
  const Spectrum test = OnFidelityGrid(source);
  result.cct = cct.cct;
  result.duv = cct.duv;
  result.reference = FidelityReference(cct.cct);
  result.test = SampleAppearance(test.values);
  result.referenced = SampleAppearance(result.reference.values);
  double sum = 0;
  for (int i = 0; i < kSamples; ++i) {
    result.deltaE[i] = Cam02UcsDistance(result.test[i], result.referenced[i]);
    result.rfi[i] = FidelityFromDeltaE(result.deltaE[i]);
    sum += result.deltaE[i];
  }
  result.deltaEMean = sum / kSamples;
  result.rf = FidelityFromDeltaE(result.deltaEMean);
  result.valid = true;
  return result;
}

}  // namespace chromalyst::colorimetry
