#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "colorimetry/Colorimetry.h"

namespace chromalyst::colorimetry {
namespace {

constexpr double kMinKelvin = 1000.0;
constexpr double kMaxKelvin = 100000.0;
// Ohno 2013: the triangular solution is used up to |Duv| 0.002, the parabolic beyond.
constexpr double kParabolicFromDuv = 0.002;

struct LocusPoint {
  double kelvin = 0;
  double u = 0, v = 0;
  double distance = 0;  // to the point being solved
};

LocusPoint Locus(double kelvin) {
  const Uv1960 uv = PlanckianUv(kelvin);
  return {kelvin, uv.u, uv.v, 0};
}

// 1000-100000 K in steps of about 1 % (geometric), as in Ohno's table.
const std::vector<LocusPoint>& CoarseTable() {
  static const std::vector<LocusPoint> table = [] {
    constexpr int kIntervals = 463;  // 100^(1/463) ≈ 1.0100
    std::vector<LocusPoint> points;
    points.reserve(kIntervals + 1);
    for (int i = 0; i <= kIntervals; ++i) {
      const double kelvin = kMinKelvin * std::pow(kMaxKelvin / kMinKelvin, i / double(kIntervals));
      points.push_back(Locus(kelvin));
    }
    points.back().kelvin = kMaxKelvin;
    return points;
  }();
  return table;
}

std::size_t Nearest(std::vector<LocusPoint>& points, const Uv1960& uv) {
  std::size_t best = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    points[i].distance = std::hypot(uv.u - points[i].u, uv.v - points[i].v);
    if (points[i].distance < points[best].distance) best = i;
  }
  return best;
}

// Ohno 2013 (LEUKOS 10(1)) §3, triangular solution on the neighbours p0, p2 of the nearest
// table point.
CctResult Triangular(const LocusPoint& p0, const LocusPoint& p2, const Uv1960& uv) {
  const double l = std::hypot(p2.u - p0.u, p2.v - p0.v);
  const double x = (p0.distance * p0.distance - p2.distance * p2.distance + l * l) / (2 * l);
  const double kelvin = p0.kelvin + (p2.kelvin - p0.kelvin) * x / l;
  const double vtx = p0.v + (p2.v - p0.v) * x / l;
  const double duv = std::sqrt(std::max(0.0, p0.distance * p0.distance - x * x));
  return {kelvin, uv.v >= vtx ? duv : -duv, true};
}

// Ohno 2013 §3, parabolic solution: d(T) through the three points, minimum at -b/2a.
// Fitted in T relative to the middle point, which is the same parabola without the
// cancellation of the raw T² terms on a fine table.
CctResult Parabolic(const LocusPoint& p0, const LocusPoint& p1, const LocusPoint& p2,
                    const Uv1960& uv) {
  const double t0 = p0.kelvin - p1.kelvin;
  const double t2 = p2.kelvin - p1.kelvin;
  const double s0 = (p0.distance - p1.distance) / t0;
  const double s2 = (p2.distance - p1.distance) / t2;
  const double a = (s2 - s0) / (t2 - t0);
  const double b = s0 - a * t0;
  const double c = p1.distance;
  const double tx = -b / (2 * a);
  const double kelvin = p1.kelvin + tx;
  const double duv = a * tx * tx + b * tx + c;
  const double vtx = PlanckianUv(kelvin).v;
  return {kelvin, uv.v >= vtx ? duv : -duv, true};
}

}  // namespace

// Ohno 2013 (LEUKOS 10(1)) combined method as a cascade: the ~1 % table finds the
// neighbourhood, two finer tables between the neighbours of the nearest point bring the
// step to 0.04 % of T, and the triangular/parabolic solution runs on the finest three
// points (within 0.1 K of the minimum-distance CCT over 1000-100000 K).
CctResult CctOhno2013(const Uv1960& uv) {
  if (!std::isfinite(uv.u) || !std::isfinite(uv.v)) return {};
  std::vector<LocusPoint> points = CoarseTable();
  std::size_t m = Nearest(points, uv);

  constexpr int kFinePoints = 11;  // each pass shrinks the span 5-fold
  for (int pass = 0; pass < 2; ++pass) {
    const double lo = points[m == 0 ? 0 : m - 1].kelvin;
    const double hi = points[m + 1 == points.size() ? m : m + 1].kelvin;
    std::vector<LocusPoint> fine;
    fine.reserve(kFinePoints);
    for (int i = 0; i < kFinePoints; ++i) {
      fine.push_back(Locus(lo * std::pow(hi / lo, i / double(kFinePoints - 1))));
    }
    fine.back().kelvin = hi;
    points = std::move(fine);
    m = Nearest(points, uv);
  }

  // Ends of the range have one neighbour; solve on the end three points and let the
  // range check reject a minimum that lies beyond the table.
  const std::size_t mid = std::clamp<std::size_t>(m, 1, points.size() - 2);
  const LocusPoint& p0 = points[mid - 1];
  const LocusPoint& p1 = points[mid];
  const LocusPoint& p2 = points[mid + 1];
  CctResult result = Triangular(p0, p2, uv);
  if (std::abs(result.duv) >= kParabolicFromDuv) result = Parabolic(p0, p1, p2, uv);

  // A hair of tolerance so that the table's own end points count as in range.
  const double slack = 1e-6;
  result.valid = std::isfinite(result.cct) && result.cct >= kMinKelvin * (1 - slack) &&
                 result.cct <= kMaxKelvin * (1 + slack);
  if (!result.valid) return {};
  return result;
}

// Ohno 2013, from tristimulus values through CIE 1960 u,v; no colour, no CCT.
CctResult CctOhno2013(const XYZ& c) {
  if (c.X + 15.0 * c.Y + 3.0 * c.Z == 0) return {};
  return CctOhno2013(ToUv1960(c));
}

}  // namespace chromalyst::colorimetry
