#include "colorimetry/Cri.h"

#include <cmath>
#include <vector>

#include "colorimetry/RatingGrid.h"
#include "colorimetry/WeightTable.h"

namespace chromalyst::colorimetry {
namespace {

struct Sample {
  double u = 0, v = 0, y = 0;  // CIE 1960 u,v and Y relative to the source's Y = 100
};

// Tristimulus values of the source and of each sample lit by it, with k from the source.
struct Lit {
  Sample white;
  std::array<Sample, 15> samples;
  bool hasLight = false;
};

Sample ToSample(const XYZ& c) {
  const Uv1960 uv = ToUv1960(c);
  return {uv.u, uv.v, c.Y};
}

constexpr std::size_t kRows = 16;  // the source itself, then TCS01..TCS15

// x̄·β, ȳ·β, z̄·β for β = 1 (row 0, the source itself) and the reflectances of TCS01..TCS15
// (rows 1..15), three columns a row, computed once per grid: every CRI then costs a few
// thousand multiplications at 5 nm. The samples are tabulated at 5 nm; at 1 nm they are
// interpolated by Sprague's method (CIE 167), the 1931 observer is its own 1 nm table.
WeightTable MakeWeights(double stepNm) {
  const std::vector<double> grid = WavelengthGrid(kRatingStartNm, kRatingEndNm, stepNm);
  WeightTable w(grid.size(), 3 * kRows);
  for (std::size_t row = 0; row < kRows; ++row) {
    const Spectrum* tcs = row == 0 ? nullptr : &TestColourSample(static_cast<int>(row));
    for (std::size_t j = 0; j < grid.size(); ++j) {
      const double nm = grid[j];
      const double beta = tcs == nullptr ? 1.0
                          : stepNm == 5  ? tcs->At(nm)
                                         : SpragueAt(tcs->values, tcs->wavelengths.front(),
                                                     tcs->wavelengths[1] - tcs->wavelengths[0], nm);
      w.Set(j, 3 * row, beta * CmfX().At(nm));
      w.Set(j, 3 * row + 1, beta * CmfY().At(nm));
      w.Set(j, 3 * row + 2, beta * CmfZ().At(nm));
    }
  }
  return w;
}

const GridTables& Tables(double stepNm) {
  return TablesOnGrid<MakeWeights>(stepNm);
}

// CIE 13.3-1995 §5.3, samples' tristimulus values with k set by the source's Y = 100.
Lit Light(const std::vector<double>& sums) {
  const auto tristimulus = [&](std::size_t row) {
    return XYZ{sums[3 * row], sums[3 * row + 1], sums[3 * row + 2]};
  };
  const XYZ white = tristimulus(0);
  const double k = white.Y == 0 ? 0 : 100.0 / white.Y;
  const auto scaled = [k](const XYZ& c) { return XYZ{k * c.X, k * c.Y, k * c.Z}; };
  Lit lit;
  lit.hasLight = white.X + 15.0 * white.Y + 3.0 * white.Z != 0;
  lit.white = ToSample(scaled(white));
  for (std::size_t i = 0; i < lit.samples.size(); ++i) {
    lit.samples[i] = ToSample(scaled(tristimulus(i + 1)));
  }
  return lit;
}

// CIE 13.3-1995 §5.4, c and d of the von Kries transform in CIE 1960 u,v.
double C(const Sample& s) {
  return (4.0 - s.u - 10.0 * s.v) / s.v;
}
double D(const Sample& s) {
  return (1.708 * s.v + 0.404 - 1.481 * s.u) / s.v;
}

// CIE 13.3-1995 §5.5, CIE 1964 U*V*W* against the reference white.
struct Uvw {
  double u = 0, v = 0, w = 0;
};
Uvw ToUvw(const Sample& s, const Sample& white) {
  const double w = 25.0 * std::cbrt(s.y) - 17.0;
  return {13.0 * w * (s.u - white.u), 13.0 * w * (s.v - white.v), w};
}

}  // namespace

// CIE 13.3-1995 §5 (method of measuring and specifying colour rendering properties).
CriResult ColourRendering(const Spectrum& source) {
  return ColourRendering(PrepareForRating(source));
}

// CIE 13.3-1995 §5 on the rating's grid (see the header for which grid and why).
CriResult ColourRendering(const RatingSpectrum& source) {
  CriResult result;
  const double step = source.SummationStepNm();
  result.summationStepNm = step;
  const GridTables& tables = Tables(step);
  const Lit test = Light(SumsOf(source, tables.weights));
  const CctResult cct =
      test.hasLight ? CctOhno2013(Uv1960{test.white.u, test.white.v}) : CctResult{};
  result.cctStatus = cct.status;
  result.duv = cct.duv;
  if (!cct.Defined()) return result;
  result.cct = cct.cct;
  result.daylightReference = cct.cct >= 5000;
  Lit ref;
  if (result.daylightReference) {
    const DaylightFactors f = DaylightFactorsFor(cct.cct, true);
    const auto& s = DaylightComponentsOnGrid(step);
    result.reference.wavelengths = WavelengthGrid(kRatingStartNm, kRatingEndNm, step);
    result.reference.values.resize(s[0].size());
    for (std::size_t i = 0; i < s[0].size(); ++i)
      result.reference.values[i] = s[0][i] + f.m1 * s[1][i] + f.m2 * s[2][i];
    ref = Light(DaylightSums(tables.daylight, f));
  } else {
    result.reference = Planck(cct.cct, kRatingStartNm, kRatingEndNm, step);
    ref = Light(tables.weights.Sums(result.reference.values));
  }
  result.dc = std::hypot(test.white.u - ref.white.u, test.white.v - ref.white.v);
  result.dcOk = result.dc <= kDcLimit;

  const double cr = C(ref.white), dr = D(ref.white);
  const double ck = C(test.white), dk = D(test.white);
  double sum8 = 0, sum15 = 0;
  for (std::size_t i = 0; i < 15; ++i) {
    const Sample& ks = test.samples[i];
    const double cki = C(ks) * cr / ck;
    const double dki = D(ks) * dr / dk;
    const double denominator = 16.518 + 1.481 * cki - dki;
    const Sample adapted{(10.872 + 0.404 * cki - 4.0 * dki) / denominator, 5.520 / denominator,
                         ks.y};
    const Uvw a = ToUvw(adapted, ref.white);
    const Uvw b = ToUvw(ref.samples[i], ref.white);
    result.testUvw[i] = {a.u, a.v, a.w};
    result.referenceUvw[i] = {b.u, b.v, b.w};
    result.deltaE[i] = std::sqrt((a.u - b.u) * (a.u - b.u) + (a.v - b.v) * (a.v - b.v) +
                                 (a.w - b.w) * (a.w - b.w));
    result.r[i] = 100.0 - 4.6 * result.deltaE[i];
    if (i < 8) sum8 += result.r[i];
    sum15 += result.r[i];
  }
  result.ra = sum8 / 8.0;
  result.rall = sum15 / 15.0;
  result.valid = true;
  return result;
}

}  // namespace chromalyst::colorimetry
