#include "colorimetry/Cie2017.h"

#include <cmath>
#include <string>

#include "colorimetry/Observer10.h"
#include "colorimetry/QualityTables.h"
#include "colorimetry/RatingGrid.h"
#include "colorimetry/WeightTable.h"
#include "platform/Error.h"

namespace chromalyst::colorimetry {
namespace {

constexpr int kSamples = kColourEvaluationSampleCount;
constexpr std::size_t kColumns = 3 + 3 * kSamples;  // the white's x̄10, ȳ10, z̄10, then each sample's

// The products sample × 10° colour-matching function on a grid, made once per grid, so
// each source needs one pass over the grid. Both tables are the CIE's 1 nm ones; at 5 nm
// their rows at multiples of 5 nm, which are the CIE's 5 nm tables.
WeightTable MakeWeights(double stepNm) {
  const std::vector<double> grid = WavelengthGrid(kRatingStartNm, kRatingEndNm, stepNm);
  WeightTable w(grid.size(), kColumns);
  const Spectrum* cmf[3] = {&CmfX10(), &CmfY10(), &CmfZ10()};
  for (std::size_t i = 0; i < grid.size(); ++i) {
    const double nm = grid[i];
    for (std::size_t c = 0; c < 3; ++c) {
      const double bar = cmf[c]->At(nm);
      w.Set(i, c, bar);
      for (int s = 0; s < kSamples; ++s) {
        w.Set(i, 3 + 3 * static_cast<std::size_t>(s) + c,
              ColourEvaluationSample(s + 1).At(nm) * bar);
      }
    }
  }
  return w;
}

const GridTables& Tables(double stepNm) {
  return TablesOnGrid<MakeWeights>(stepNm);
}

// CIE 224:2017 §4.4, samples' tristimulus values (10°) with k from the illuminant's Y10 = 100,
// then CAM02-UCS under the illuminant as the adopted white; from the weighted sums.
std::array<Cam02UcsPoint, kSamples> SampleAppearance(const std::vector<double>& sums) {
  const double y = sums[1];
  const double k = y > 0 ? 100.0 / y : 0.0;
  const XYZ white{k * sums[0], 100.0, k * sums[2]};
  const Cam02Ucs cam(white);
  std::array<Cam02UcsPoint, kSamples> out;
  for (std::size_t i = 0; i < static_cast<std::size_t>(kSamples); ++i) {
    const double* xyz = sums.data() + 3 + 3 * i;
    out[i] = cam.Convert({k * xyz[0], k * xyz[1], k * xyz[2]});
  }
  return out;
}

// Y (1931 2°) of a spectrum on the 380-780 nm grid, to normalise the mix.
double Luminance(const std::vector<double>& s, double stepNm) {
  const Spectrum& yBar = CmfY();
  double sum = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    sum += s[i] * yBar.At(kRatingStartNm + stepNm * static_cast<double>(i));
  return sum;
}

// CIE 224:2017 §4.3 with CIE 015:2018 §4.1 (Planck's law, c1 and c2 of the CIE).
std::vector<double> PlanckValues(double cct, double stepNm) {
  const std::vector<double> grid = WavelengthGrid(kRatingStartNm, kRatingEndNm, stepNm);
  std::vector<double> v(grid.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double m = grid[i] * 1e-9;
    v[i] = kFirstRadiationConstant /
           (m * m * m * m * m * std::expm1(kSecondRadiationConstant / (m * cct)));
  }
  return v;
}

// CIE 015:2018 §4.1.2, daylight at a CCT with unrounded M1, M2 (as CIE 224:2017 uses it).
std::vector<double> DaylightValues(double cct, double stepNm) {
  const DaylightFactors f = DaylightFactorsFor(cct, false);
  const auto& s = DaylightComponentsOnGrid(stepNm);
  std::vector<double> v(s[0].size());
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = s[0][i] + f.m1 * s[1][i] + f.m2 * s[2][i];
  return v;
}

}  // namespace

// CIE 224:2017 §4.2, the 99 colour evaluation samples (supplementary data, 1 nm).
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
Spectrum FidelityReference(double cct, double stepNm) {
  if (!(cct >= 1000)) throw Error("No reference illuminant for " + std::to_string(cct) + " K.");
  if (stepNm != 5 && stepNm != 1) throw Error("The reference is made at 5 nm or at 1 nm.");
  Spectrum r;
  r.wavelengths = WavelengthGrid(kRatingStartNm, kRatingEndNm, stepNm);
  if (cct < 4000) {
    r.values = PlanckValues(cct, stepNm);
  } else if (cct >= 5000) {
    r.values = DaylightValues(cct, stepNm);
  } else {
    std::vector<double> p = PlanckValues(cct, stepNm);
    std::vector<double> d = DaylightValues(cct, stepNm);
    const double weight = (5000.0 - cct) / 1000.0;  // of the Planckian radiator
    const double yp = Luminance(p, stepNm), yd = Luminance(d, stepNm);
    r.values.resize(p.size());
    for (std::size_t i = 0; i < p.size(); ++i)
      r.values[i] = weight * p[i] / yp + (1.0 - weight) * d[i] / yd;
  }
  return r;
}

// CIE 224:2017 §4.6, equation (9): the scaled index with the log-exp compression near 0.
double FidelityFromDeltaE(double deltaE) {
  return 10.0 * std::log(std::exp((100.0 - 6.73 * deltaE) / 10.0) + 1.0);
}

// CIE 224:2017 §4.1-4.3 (CCT of the test source, 1931 2°, 380-780 nm).
FidelityResult ColourFidelity(const Spectrum& source) {
  return ColourFidelity(PrepareForRating(source));
}

FidelityResult ColourFidelity(const RatingSpectrum& source) {
  return ColourFidelity(source, CctOhno2013(RelativeXYZ(source)));
}

// CIE 224:2017 §4 (colour fidelity index for accurate scientific use).
FidelityResult ColourFidelity(const RatingSpectrum& source, const CctResult& cct) {
  FidelityResult result;
  if (!cct.Defined()) return result;
  const double step = source.SummationStepNm();
  result.cct = cct.cct;
  result.duv = cct.duv;
  const GridTables& tables = Tables(step);
  result.reference = FidelityReference(cct.cct, step);
  result.test = SampleAppearance(SumsOf(source, tables.weights));
  // Pure daylight from 5000 K: the sums of its three components, weighted.
  result.referenced = SampleAppearance(
      cct.cct >= 5000 ? DaylightSums(tables.daylight, DaylightFactorsFor(cct.cct, false))
                      : tables.weights.Sums(result.reference.values));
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
