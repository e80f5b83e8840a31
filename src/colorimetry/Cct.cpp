#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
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

// The locus is tabulated at 1000 K · r^(i/25), r = 100^(1/463) (about 1 % per coarse
// step, 0.04 % per fine step): the coarse search reads every 25th point, the fine search
// the points between the coarse neighbours of the nearest one. These are the points the
// former cascade (11 points between neighbours, twice) computed on every call. The
// coarse points are made at first use, the fine ones of a segment when a search first
// needs them (each point sums Planck's law over 471 wavelengths).
constexpr int kCoarseIntervals = 463;
constexpr int kFinePerCoarse = 25;
constexpr int kFineIntervals = kCoarseIntervals * kFinePerCoarse;

double TableKelvin(int fineIndex) {
  if (fineIndex == kFineIntervals) return kMaxKelvin;
  return kMinKelvin * std::pow(kMaxKelvin / kMinKelvin, fineIndex / double(kFineIntervals));
}

LocusPoint Locus(int fineIndex) {
  const double kelvin = TableKelvin(fineIndex);
  const Uv1960 uv = PlanckianUv(kelvin);
  return {kelvin, uv.u, uv.v, 0};
}

class LocusTable {
 public:
  LocusTable() : points_(kFineIntervals + 1) {
    for (int i = 0; i <= kFineIntervals; i += kFinePerCoarse) points_[i] = Locus(i);
  }
  // The table with the fine points of coarse segment `segment` (0..462) filled in.
  const std::vector<LocusPoint>& WithSegment(int segment) {
    std::call_once(filled_[static_cast<std::size_t>(segment)], [&] {
      const int first = segment * kFinePerCoarse;
      for (int i = first + 1; i < first + kFinePerCoarse; ++i) points_[i] = Locus(i);
    });
    return points_;
  }
  const std::vector<LocusPoint>& Coarse() const { return points_; }

 private:
  std::vector<LocusPoint> points_;
  std::array<std::once_flag, kCoarseIntervals> filled_;
};

LocusTable& Table() {
  static LocusTable table;
  return table;
}

double SquaredDistance(const LocusPoint& p, const Uv1960& uv) {
  const double du = uv.u - p.u, dv = uv.v - p.v;
  return du * du + dv * dv;
}

// Index of the nearest of table[first], table[first + stride], ... up to last.
int Nearest(const std::vector<LocusPoint>& table, const Uv1960& uv, int first, int last,
            int stride) {
  int best = first;
  double bestDistance = SquaredDistance(table[first], uv);
  for (int i = first + stride; i <= last; i += stride) {
    const double d = SquaredDistance(table[i], uv);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

LocusPoint WithDistance(LocusPoint p, const Uv1960& uv) {
  p.distance = std::hypot(uv.u - p.u, uv.v - p.v);
  return p;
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
  // The locus v at the solution, linear on the table segment that holds it (the step is
  // 0.04 % of T; only the sign of Duv is taken from it, and |Duv| is 0.002 or more here).
  const LocusPoint& lo = kelvin < p1.kelvin ? p0 : p1;
  const LocusPoint& hi = kelvin < p1.kelvin ? p1 : p2;
  const double vtx = lo.v + (hi.v - lo.v) * (kelvin - lo.kelvin) / (hi.kelvin - lo.kelvin);
  return {kelvin, uv.v >= vtx ? duv : -duv, true};
}

// The shortest distance from `uv` to the Planckian locus beyond one end of the table
// (down to 300 K, or up to 10^9 K), by a scan in 5 % steps refined by golden section.
// Only light that has no CCT comes here.
double DistanceBeyondTable(const Uv1960& uv, bool belowTable) {
  const double from = std::log(belowTable ? 300.0 : kMaxKelvin);
  const double to = std::log(belowTable ? kMinKelvin : 1e9);
  const auto distance = [&](double lnKelvin) {
    const Uv1960 p = PlanckianUv(std::exp(lnKelvin));
    return std::hypot(uv.u - p.u, uv.v - p.v);
  };
  constexpr double kStep = 0.05;
  double best = from, bestDistance = distance(from);
  for (double t = from + kStep; t <= to; t += kStep) {
    const double d = distance(t);
    if (d < bestDistance) best = t, bestDistance = d;
  }
  double lo = std::max(from, best - kStep), hi = std::min(to, best + kStep);
  const double g = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 40; ++i) {
    const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    if (distance(a) < distance(b)) {
      hi = b;
    } else {
      lo = a;
    }
  }
  return distance((lo + hi) / 2);
}

}  // namespace

// Ohno 2013 (LEUKOS 10(1)) combined method: the ~1 % table finds the neighbourhood, the
// 0.04 % table between the neighbours of the nearest point finds the nearest fine point,
// and the triangular/parabolic solution runs on it and its neighbours (within 0.1 K of
// the minimum-distance CCT over 1000-100000 K).
CctResult CctOhno2013(const Uv1960& uv) {
  if (!std::isfinite(uv.u) || !std::isfinite(uv.v)) return {};
  LocusTable& locus = Table();
  const int coarse = Nearest(locus.Coarse(), uv, 0, kFineIntervals, kFinePerCoarse);
  const int segment = coarse / kFinePerCoarse;
  if (segment > 0) locus.WithSegment(segment - 1);
  const std::vector<LocusPoint>& table = locus.WithSegment(std::min(segment, kCoarseIntervals - 1));
  const int m = Nearest(table, uv, std::max(0, coarse - kFinePerCoarse),
                        std::min(kFineIntervals, coarse + kFinePerCoarse), 1);

  // Ends of the range have one neighbour; solve on the end three points and let the
  // range check reject a minimum that lies beyond the table.
  const int mid = std::clamp(m, 1, kFineIntervals - 1);
  const LocusPoint p0 = WithDistance(table[mid - 1], uv);
  const LocusPoint p1 = WithDistance(table[mid], uv);
  const LocusPoint p2 = WithDistance(table[mid + 1], uv);
  CctResult result = Triangular(p0, p2, uv);
  if (std::abs(result.duv) >= kParabolicFromDuv) result = Parabolic(p0, p1, p2, uv);

  // A hair of tolerance so that the table's own end points count as in range.
  const double slack = 1e-6;
  result.valid = std::isfinite(result.cct) && result.cct >= kMinKelvin * (1 - slack) &&
                 result.cct <= kMaxKelvin * (1 + slack);
  if (!result.valid) {
    // Beyond the table the locus goes on: how far the light lies from it, not the range,
    // decides the reason when the light is far from white.
    const double distance = DistanceBeyondTable(uv, m == 0);
    const bool below = uv.v < p1.v;
    result = {0, below ? -distance : distance, false,
              distance > kMaxCctDuv ? CctStatus::OffLocus : CctStatus::OutOfRange};
    return result;
  }
  result.status = std::abs(result.duv) <= kMaxCctDuv ? CctStatus::Defined : CctStatus::OffLocus;
  return result;
}

// Ohno 2013, from tristimulus values through CIE 1960 u,v; no colour, no CCT (CIE 015:2018
// §9.5 for the Duv limit).
CctResult CctOhno2013(const XYZ& c) {
  if (c.X + 15.0 * c.Y + 3.0 * c.Z == 0) return {};
  return CctOhno2013(ToUv1960(c));
}

}  // namespace chromalyst::colorimetry
