/*
 * Computes a reference set of light-quality results from a sampled spectrum, using CIE tables read
 * from CSV files under the source tree. Evaluate first finds CCT and Duv from 2° chromaticity,
 * because the reference illuminant that Samples lights the 99 colour samples with depends on that
 * CCT. Both sample sets pass through the CIECAM02 and CAM02-UCS model in Cam, and their
 * differences give Rf, the per-sample and per-bin values, Rg and the bin shifts. The α-opic part
 * compares the spectrum's efficacies with those of D65. Tables are held in function-local statics,
 * so each file is read once, on its first use.
 */
#include "ReferenceQuality.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace chromalyst::quality::reference {
namespace {

const double kPi = std::acos(-1.0);

// Rows of a CIE CSV file: wavelength then the value columns.
std::vector<std::vector<double>> ReadCsv(const std::string& stem) {
  // CHROMALYST_SOURCE_DIR must be defined at build time; a missing file throws instead of
  // returning no rows.
  std::ifstream in(std::string(CHROMALYST_SOURCE_DIR) + "/resources/cie/" + stem + ".csv");
  if (!in) throw std::runtime_error("cannot read " + stem);
  std::vector<std::vector<double>> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<double> row;
    std::stringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) row.push_back(std::stod(field));
    rows.push_back(row);
  }
  return rows;
}

// A CIE table's column at `nm`: its own row where it has one, else linear between rows.
double Table(const std::vector<std::vector<double>>& t, double nm, std::size_t c) {
  // The row step comes from the first two rows, so the table must be evenly spaced. For example,
  // with 1 nm rows from 360 nm, 380.5 nm gives position 20.5, so i is 20, f is 0.5, and the result
  // is the mean of rows 20 and 21.
  const double first = t.front()[0], step = t[1][0] - t[0][0];
  const double position = (nm - first) / step;
  const auto i = static_cast<std::size_t>(std::floor(position + 1e-9));
  const double f = position - static_cast<double>(i);
  // An exact row is returned without reading row i+1, so the table's last wavelength can be looked
  // up.
  if (f < 1e-9) return t.at(i)[c];
  return t.at(i)[c] + f * (t.at(i + 1)[c] - t.at(i)[c]);
}

// The tables the sums use at the points: the 5 nm ones on 5 nm points, else the 1 nm ones.
bool OnFivePoints(const std::vector<double>& points) {
  // The 5 nm tables are chosen only when every point is a multiple of 5 and the first step is 5.
  // Points 380, 390 and so on fail that test and use the 1 nm tables.
  for (double nm : points)
    if (std::fmod(nm, 5.0) != 0) return false;
  return points.size() > 1 && points[1] - points[0] == 5;
}
const std::vector<std::vector<double>>& Cmf2(bool five) {
  static const auto one = ReadCsv("cie1931_2deg_cmf_1nm"), fiveNm = ReadCsv("cie1931_2deg_cmf_5nm");
  return five ? fiveNm : one;
}
const std::vector<std::vector<double>>& Cmf10(bool five) {
  static const auto one = ReadCsv("cie1964_10deg_cmf_1nm"),
                    fiveNm = ReadCsv("cie1964_10deg_cmf_5nm");
  return five ? fiveNm : one;
}
const std::vector<std::vector<double>>& Ces(bool five) {
  static const auto one = ReadCsv("cie224_2017_ces99_1nm"),
                    fiveNm = ReadCsv("cie224_2017_ces99_5nm");
  return five ? fiveNm : one;
}

// --- CCT: the nearest point of the Planckian locus (1 nm, 360-830 nm), found by search.
struct Uv {
  double u, v;
};
// The Planck constant factor is left out because u and v are ratios, so it cancels. The sum runs
// over every row of the 1 nm 2° table.
Uv PlanckUv(double t) {
  static const auto cmf = ReadCsv("cie1931_2deg_cmf_1nm");
  double x = 0, y = 0, z = 0;
  for (const auto& row : cmf) {
    const double l = row[0] * 1e-9;
    const double p = 1.0 / (std::pow(l, 5) * (std::exp(1.4388e-2 / (l * t)) - 1.0));
    x += p * row[1];
    y += p * row[2];
    z += p * row[3];
  }
  const double d = x + 15 * y + 3 * z;
  return {4 * x / d, 6 * y / d};
}
double Distance(Uv a, Uv b) {
  return std::hypot(a.u - b.u, a.v - b.v);
}
void Cct(Uv uv, double& cct, double& duv) {
  // A coarse scan steps by a factor of 1.002 from 1000 K to 100000 K. The best step then brackets
  // the minimum for the refinement that follows.
  double best = 1000;
  double bestD = 1e9;
  for (double t = 1000; t <= 100000; t *= 1.002) {
    const double d = Distance(uv, PlanckUv(t));
    if (d < bestD) bestD = d, best = t;
  }
  double lo = best / 1.002, hi = best * 1.002;
  const double g = (std::sqrt(5.0) - 1) / 2;
  // Golden-section search: each pass keeps the side nearer the locus, and 80 passes shrink the
  // bracket by about 0.618^80.
  for (int i = 0; i < 80; ++i) {
    const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    if (Distance(uv, PlanckUv(a)) < Distance(uv, PlanckUv(b)))
      hi = b;
    else
      lo = a;
  }
  cct = (lo + hi) / 2;
  const Uv p = PlanckUv(cct);
  // Duv is positive when the point lies above the locus, that is, when its v exceeds the locus
  // point's v.
  duv = Distance(uv, p) * (uv.v >= p.v ? 1 : -1);
}

// --- Reference illuminant (CIE 224:2017 §4.3) at the points.
using Values = std::vector<double>;
Values Planck(const Values& points, double t) {
  Values s(points.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double l = points[i] * 1e-9;
    s[i] = 3.74183e-16 / (std::pow(l, 5) * (std::exp(1.4388e-2 / (l * t)) - 1.0));
  }
  return s;
}
// The daylight chromaticity x uses one polynomial in 1/T up to 7000 K and another above. M1 and M2
// then weight the S1 and S2 components.
Values Daylight(const Values& points, double t) {
  static const auto comps = ReadCsv("cie_daylight_S0_S1_S2_5nm");
  const double x = t <= 7000
                       ? 0.244063 + 0.09911e3 / t + 2.9678e6 / (t * t) - 4.6070e9 / (t * t * t)
                       : 0.237040 + 0.24748e3 / t + 1.9018e6 / (t * t) - 2.0064e9 / (t * t * t);
  const double y = -3 * x * x + 2.87 * x - 0.275;
  const double m = 0.0241 + 0.2562 * x - 0.7341 * y;
  const double m1 = (-1.3515 - 1.7703 * x + 5.9114 * y) / m;
  const double m2 = (0.03 - 31.4424 * x + 30.0717 * y) / m;
  Values s(points.size());
  // CIE 015: the components are interpolated linearly between their rows.
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = Table(comps, points[i], 1) + m1 * Table(comps, points[i], 2) +
           m2 * Table(comps, points[i], 3);
  return s;
}
double Y2(const Values& points, const Values& s) {
  double y = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    y += s[i] * Table(Cmf2(OnFivePoints(points)), points[i], 2);
  return y;
}
// Between 4000 K and 5000 K, both spectra are scaled to unit 2° Y and then blended. At 4500 K, f
// is 0.5, so each contributes half.
Values ReferenceIlluminant(const Values& points, double t) {
  if (t < 4000) return Planck(points, t);
  if (t >= 5000) return Daylight(points, t);
  Values p = Planck(points, t), d = Daylight(points, t), s(points.size());
  const double yp = Y2(points, p), yd = Y2(points, d), f = (t - 4000) / 1000;
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = (1 - f) * p[i] / yp + f * d[i] / yd;
  return s;
}

// --- CIECAM02 with L_A = 100, Y_b = 20, average surround, D = 1; CAM02-UCS.
using M3 = std::array<std::array<double, 3>, 3>;
using V3 = std::array<double, 3>;
V3 Mul(const M3& m, const V3& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}
// Used to invert kCat in Post; kCat is inverted again on every call.
M3 Inverse(M3 a) {  // Gauss-Jordan with partial pivoting
  M3 inv{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  for (int c = 0; c < 3; ++c) {
    int p = c;
    for (int r = c + 1; r < 3; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    std::swap(inv[c], inv[p]);
    const double d = a[c][c];
    for (int k = 0; k < 3; ++k) a[c][k] /= d, inv[c][k] /= d;
    for (int r = 0; r < 3; ++r) {
      if (r == c) continue;
      const double f = a[r][c];
      for (int k = 0; k < 3; ++k) a[r][k] -= f * a[c][k], inv[r][k] -= f * inv[c][k];
    }
  }
  return inv;
}
const M3 kCat{{{0.7328, 0.4296, -0.1624}, {-0.7036, 1.6975, 0.0061}, {0.0030, 0.0136, 0.9834}}};
const M3 kHpe{{{0.38971, 0.68898, -0.07868}, {-0.22981, 1.18340, 0.04641}, {0, 0, 1}}};

struct Jab {
  double j, a, b;
};
struct Cam {
  V3 rgbW{};
  double aw = 0;
  double fl = 0, nbb = 0, z = 0, n = 0;
  // With L_A at 100, this computes F_L. The background Y_b of 20 sets n as 20/Y_w, and z and N_bb
  // follow from n. The white's post-adaptation response gives A_w, which J is measured against.
  explicit Cam(const V3& xyzW) {
    const double la = 100, k = 1 / (5 * la + 1);
    fl = 0.2 * std::pow(k, 4) * 5 * la +
         0.1 * std::pow(1 - std::pow(k, 4), 2) * std::pow(5 * la, 1.0 / 3);
    n = 20.0 / xyzW[1];
    z = 1.48 + std::sqrt(n);
    nbb = 0.725 * std::pow(1 / n, 0.2);
    rgbW = Mul(kCat, xyzW);
    const V3 w = Post(xyzW);
    aw = (2 * w[0] + w[1] + w[2] / 20 - 0.305) * nbb;
  }
  // Full adaptation (D = 1) scales each CAT02 channel by 100 over the white's. The result goes
  // back to XYZ and into Hunt-Pointer-Estevez space, and is then compressed with its sign kept.
  V3 Post(const V3& xyz) const {
    V3 rgb = Mul(kCat, xyz);
    for (int i = 0; i < 3; ++i) rgb[i] *= 100.0 / rgbW[i];  // D = 1, Y_w = 100
    const V3 hpe = Mul(kHpe, Mul(Inverse(kCat), rgb));
    V3 out{};
    for (int i = 0; i < 3; ++i) {
      const double x = std::pow(fl * std::fabs(hpe[i]) / 100, 0.42);
      out[i] = (hpe[i] < 0 ? -1 : 1) * 400 * x / (x + 27.13) + 0.1;
    }
    return out;
  }
  // Computes hue, J and colourfulness M, then maps them to CAM02-UCS with J' = 1.7J/(1+0.007J), M'
  // = ln(1+0.0228M)/0.0228, and a', b' as M' along the hue.
  Jab Ucs(const V3& xyz) const {
    const V3 p = Post(xyz);
    const double a = p[0] - 12 * p[1] / 11 + p[2] / 11;
    const double b = (p[0] + p[1] - 2 * p[2]) / 9;
    double h = std::atan2(b, a) * 180 / kPi;
    if (h < 0) h += 360;
    const double et = (std::cos(h * kPi / 180 + 2) + 3.8) / 4;
    const double A = (2 * p[0] + p[1] + p[2] / 20 - 0.305) * nbb;
    const double J = 100 * std::pow(A / aw, 0.69 * z);
    const double t =
        50000.0 / 13 * 1.0 * nbb * et * std::sqrt(a * a + b * b) / (p[0] + p[1] + 21.0 / 20 * p[2]);
    const double C =
        std::pow(t, 0.9) * std::sqrt(J / 100) * std::pow(1.64 - std::pow(0.29, n), 0.73);
    const double M = C * std::pow(fl, 0.25);
    const double Mp = std::log(1 + 0.0228 * M) / 0.0228;
    return {1.7 * J / (1 + 0.007 * J), Mp * std::cos(h * kPi / 180), Mp * std::sin(h * kPi / 180)};
  }
};

// The white is scaled to Y = 100, and the same factor k scales every sample's XYZ, so the samples
// stay relative to their own white.
std::array<Jab, 99> Samples(const Values& points, const Values& s) {
  const bool five = OnFivePoints(points);
  const auto& cmf = Cmf10(five);
  const auto& ces = Ces(five);
  std::vector<std::array<double, 3>> bar(points.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t c = 0; c < 3; ++c) bar[i][c] = Table(cmf, points[i], c + 1);
  V3 w{};
  for (std::size_t i = 0; i < points.size(); ++i)
    for (int c = 0; c < 3; ++c) w[c] += s[i] * bar[i][c];
  const double k = 100 / w[1];
  for (double& v : w) v *= k;
  const Cam cam(w);
  std::array<Jab, 99> out{};
  for (std::size_t j = 0; j < 99; ++j) {
    V3 x{};
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double r = Table(ces, points[i], j + 1);
      for (int c = 0; c < 3; ++c) x[c] += k * s[i] * r * bar[i][c];
    }
    out[j] = cam.Ucs(x);
  }
  return out;
}

// This gives a soft floor at zero instead of a negative score. A ΔE of 0 gives about 100, and
// large ΔE gives values near 0.
double RfOf(double de) {
  return 10 * std::log(std::exp((100 - 6.73 * de) / 10) + 1);
}

}  // namespace

// Returns CCT, Duv, Rf, Rg, the per-sample and per-bin values, and α-opic DER and irradiance for
// one spectrum.
Result Evaluate(const std::vector<double>& points, const std::vector<double>& values,
                const std::vector<double>& at1nm) {
  Result r;
  const auto& cmf = Cmf2(OnFivePoints(points));
  V3 xyz{};
  for (std::size_t i = 0; i < points.size(); ++i)
    for (int c = 0; c < 3; ++c) xyz[c] += values[i] * Table(cmf, points[i], c + 1);
  // These are CIE 1960 u and v, the same form PlanckUv uses, so the distances compare like with
  // like.
  const double d = xyz[0] + 15 * xyz[1] + 3 * xyz[2];
  Cct({4 * xyz[0] / d, 6 * xyz[1] / d}, r.cct, r.duv);

  const auto t = Samples(points, values);
  // The reference spectrum depends on the CCT found above, so this step must follow Cct.
  const auto ref = Samples(points, ReferenceIlluminant(points, r.cct));
  double sum = 0;
  std::array<double, 99> de{};
  for (int i = 0; i < 99; ++i) {
    de[i] = std::sqrt(std::pow(t[i].j - ref[i].j, 2) + std::pow(t[i].a - ref[i].a, 2) +
                      std::pow(t[i].b - ref[i].b, 2));
    r.rfi[i] = RfOf(de[i]);
    sum += de[i];
  }
  r.rf = RfOf(sum / 99);

  // TM-30-20: bins by the reference hue, averages of a', b'.
  std::array<double, 16> at{}, bt{}, ar{}, br{}, des{};
  std::array<int, 16> n{};
  for (int i = 0; i < 99; ++i) {
    double h = std::atan2(ref[i].b, ref[i].a) * 180 / kPi;
    if (h < 0) h += 360;
    // Bins are 22.5° wide, so a hue of 30° falls in bin 1. The min keeps a hue that rounds up to
    // 360° in bin 15.
    const int bin = std::min(15, static_cast<int>(h / 22.5));
    at[bin] += t[i].a, bt[bin] += t[i].b, ar[bin] += ref[i].a, br[bin] += ref[i].b;
    des[bin] += de[i];
    ++n[bin];
  }
  double areaT = 0, areaR = 0;
  // Each bin's sums become averages of a' and b' for both test and reference. The polygon areas
  // and the shifts are taken from these means.
  for (int j = 0; j < 16; ++j) at[j] /= n[j], bt[j] /= n[j], ar[j] /= n[j], br[j] /= n[j];
  for (int j = 0; j < 16; ++j) {
    const int k = (j + 1) % 16;
    areaT += (at[j] * bt[k] - at[k] * bt[j]) / 2;
    areaR += (ar[j] * br[k] - ar[k] * br[j]) / 2;
    // Theta is the bin's centre hue (for bin 0, 11.25°). Rcs is the mean shift projected onto that
    // direction, and Rhs is the shift across it, each divided by the reference chroma.
    const double theta = (22.5 * j + 11.25) * kPi / 180;
    const double cr = std::sqrt(ar[j] * ar[j] + br[j] * br[j]);
    r.rcsHj[j] = ((at[j] - ar[j]) * std::cos(theta) + (bt[j] - br[j]) * std::sin(theta)) / cr;
    r.rhsHj[j] = (-(at[j] - ar[j]) * std::sin(theta) + (bt[j] - br[j]) * std::cos(theta)) / cr;
    r.rfHj[j] = RfOf(des[j] / n[j]);
  }
  // Rg is the shoelace area of the test polygon over the reference one, times 100.
  r.rg = 100 * areaT / areaR;

  // CIE S 026: sums at 1 nm (or at the spectrum's finer points, the action spectra
  // interpolated linearly); D65 interpolated linearly to 1 nm (CIE 015 daylight).
  static const auto action = ReadCsv("cie_s026_alpha_opic_action_spectra_1nm");
  static const auto cmf1 = ReadCsv("cie1931_2deg_cmf_1nm");
  static const auto d65 = ReadCsv("cie_illuminant_D65_5nm");
  // For each α-opic action spectrum, the weighted sum is divided by 683 times the sum weighted by
  // ȳ, so the result is per lux.
  const auto efficacies = [&](const Values& grid, const Values& power) {
    std::array<double, 5> k{};
    double lum = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
      lum += 683 * power[i] * Table(cmf1, grid[i], 2);
      for (std::size_t a = 0; a < 5; ++a) k[a] += power[i] * Table(action, grid[i], a + 1);
    }
    for (double& x : k) x /= lum;
    return k;
  };
  Values nanometres, d65Power;
  for (int nm = 380; nm <= 780; ++nm) {
    nanometres.push_back(nm);
    d65Power.push_back(Table(d65, nm, 1));
  }
  // A given 1 nm spectrum is summed on the 380 to 780 nm grid. Otherwise the spectrum's own points
  // are used.
  const auto kTest = at1nm.empty() ? efficacies(points, values) : efficacies(nanometres, at1nm);
  const auto kD65 = efficacies(nanometres, d65Power);
  for (int a = 0; a < 5; ++a) {
    // DER is the ratio to D65's efficacy. The irradiance is the efficacy times 1000, giving W/m²
    // at 1000 lx.
    r.der[a] = kTest[a] / kD65[a];
    r.irradiance[a] = 1000 * kTest[a];
  }
  return r;
}

}  // namespace chromalyst::quality::reference
