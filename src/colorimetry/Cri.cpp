#include "colorimetry/Cri.h"

#include <cmath>
#include <vector>

namespace chromalyst::colorimetry {
namespace {

constexpr double kStart = 380, kEnd = 780, kStep = 5;

struct Sample {
  double u = 0, v = 0, y = 0;  // CIE 1960 u,v and Y relative to the source's Y = 100
};

// Tristimulus values of the source and of each sample lit by it, with k from the source.
struct Lit {
  Sample white;
  std::array<Sample, 15> samples;
};

Sample ToSample(const XYZ& c) {
  const Uv1960 uv = ToUv1960(c);
  return {uv.u, uv.v, c.Y};
}

constexpr std::size_t kGridPoints = 81;  // 380..780 nm in 5 nm steps

// x̄·β, ȳ·β, z̄·β on the 5 nm grid for β = 1 (row 0, the source itself) and the
// reflectances of TCS01..TCS15 (rows 1..15), computed once: every CRI then costs a
// few thousand multiplications.
struct Weights {
  std::array<std::array<double, kGridPoints>, 16> x{}, y{}, z{};
};

const Weights& SampleWeights() {
  static const Weights weights = [] {
    Weights w;
    const std::vector<double> grid = WavelengthGrid(kStart, kEnd, kStep);
    for (std::size_t row = 0; row < 16; ++row) {
      for (std::size_t j = 0; j < kGridPoints; ++j) {
        const double nm = grid[j];
        const double beta = row == 0 ? 1.0 : TestColourSample(static_cast<int>(row)).At(nm);
        w.x[row][j] = beta * CmfX().At(nm);
        w.y[row][j] = beta * CmfY().At(nm);
        w.z[row][j] = beta * CmfZ().At(nm);
      }
    }
    return w;
  }();
  return weights;
}

double Dot(const std::array<double, kGridPoints>& a, const std::vector<double>& b) {
  double sum = 0;
  for (std::size_t j = 0; j < kGridPoints; ++j) sum += a[j] * b[j];
  return sum;
}

// CIE 13.3-1995 §5.3, samples' tristimulus values with k set by the source's Y = 100.
Lit Light(const Spectrum& source) {
  const Spectrum s = source.Resampled(kStart, kEnd, kStep);
  const Weights& w = SampleWeights();
  const auto tristimulus = [&](std::size_t row) {
    return XYZ{Dot(w.x[row], s.values), Dot(w.y[row], s.values), Dot(w.z[row], s.values)};
  };
  const XYZ white = tristimulus(0);
  const double k = white.Y == 0 ? 0 : 100.0 / white.Y;
  const auto scaled = [k](const XYZ& c) { return XYZ{k * c.X, k * c.Y, k * c.Z}; };
  Lit lit;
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
  CriResult result;
  const Lit test = Light(source);
  const CctResult cct = CctOhno2013(Uv1960{test.white.u, test.white.v});
  if (!cct.valid) return result;
  result.cct = cct.cct;
  result.duv = cct.duv;
  result.daylightReference = cct.cct >= 5000;
  result.reference = cct.cct < 5000 ? Planck(cct.cct, kStart, kEnd, kStep)
                                    : Daylight(cct.cct).Resampled(kStart, kEnd, kStep);
  const Lit ref = Light(result.reference);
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
