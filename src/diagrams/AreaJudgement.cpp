#include "diagrams/AreaJudgement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "diagrams/LocusOverlays.h"

namespace chromalyst::diagrams {
namespace {

// Chains of one outline meet at their ends; a few standards list the meeting
// point twice with a difference in the fourth decimal.
constexpr double kJoinTolerance = 1e-3;
// Edges are inclusive: a point this close to an edge counts as on it
// (well below the table's fifth decimal).
constexpr double kEdgeTolerance = 1e-9;

double Distance(XyPoint a, XyPoint b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

void AppendSkippingRepeat(std::vector<XyPoint>& path, XyPoint p) {
  if (path.empty() || Distance(path.back(), p) > kEdgeTolerance) path.push_back(p);
}

bool MeetsAnother(const std::vector<const AreaChain*>& chains, const AreaChain* self, XyPoint end) {
  for (const AreaChain* other : chains) {
    if (other == self) continue;
    if (Distance(end, other->points.front()) <= kJoinTolerance ||
        Distance(end, other->points.back()) <= kJoinTolerance) {
      return true;
    }
  }
  return false;
}

void FindLooseEnd(const std::vector<const AreaChain*>& chains, const AreaChain*& chain,
                  bool& atLast) {
  for (const AreaChain* candidate : chains) {
    if (!MeetsAnother(chains, candidate, candidate->points.front())) {
      chain = candidate;
      atLast = false;
      return;
    }
    if (!MeetsAnother(chains, candidate, candidate->points.back())) {
      chain = candidate;
      atLast = true;
      return;
    }
  }
}

// Joins the outline chains into one path: each next chain is the one with an
// end nearest to the path's end, reversed when it is met at its last point.
std::vector<XyPoint> JoinChains(const ToleranceArea& area) {
  std::vector<const AreaChain*> rest;
  for (const AreaChain& chain : area.chains) {
    if (chain.outline && !chain.points.empty()) rest.push_back(&chain);
  }
  std::vector<XyPoint> path;
  if (rest.empty()) return path;
  // An open area starts at the chain end that no other chain meets: its end
  // on the locus.
  const AreaChain* first = rest.front();
  bool firstReversed = false;
  if (area.open) FindLooseEnd(rest, first, firstReversed);
  rest.erase(std::find(rest.begin(), rest.end(), first));
  if (firstReversed) {
    for (auto it = first->points.rbegin(); it != first->points.rend(); ++it) {
      AppendSkippingRepeat(path, *it);
    }
  } else {
    for (XyPoint p : first->points) AppendSkippingRepeat(path, p);
  }
  while (!rest.empty()) {
    auto best = rest.begin();
    bool reversed = false;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (auto it = rest.begin(); it != rest.end(); ++it) {
      const double front = Distance(path.back(), (*it)->points.front());
      const double back = Distance(path.back(), (*it)->points.back());
      if (front < bestDistance) {
        bestDistance = front;
        best = it;
        reversed = false;
      }
      if (back < bestDistance) {
        bestDistance = back;
        best = it;
        reversed = true;
      }
    }
    const std::vector<XyPoint>& points = (*best)->points;
    if (reversed) {
      for (auto it = points.rbegin(); it != points.rend(); ++it) AppendSkippingRepeat(path, *it);
    } else {
      for (XyPoint p : points) AppendSkippingRepeat(path, p);
    }
    rest.erase(best);
  }
  if (path.size() > 1 && Distance(path.front(), path.back()) <= kJoinTolerance) path.pop_back();
  return path;
}

// Position along the locus polyline: segment index plus the fraction along
// it, of the locus point nearest to `p`.
struct LocusPosition {
  double along = 0;  // segment index + fraction
  XyPoint point;
};

LocusPosition NearestOnLocus(std::span<const XyPoint> locus, XyPoint p) {
  LocusPosition best{0, locus.front()};
  double bestDistance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < locus.size(); ++i) {
    const XyPoint a = locus[i];
    const XyPoint b = locus[i + 1];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const XyPoint q{a.x + t * dx, a.y + t * dy};
    const double d = Distance(p, q);
    if (d < bestDistance) {
      bestDistance = d;
      best = {double(i) + t, q};
    }
  }
  return best;
}

bool OnSegment(XyPoint a, XyPoint b, XyPoint p) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  if (length2 == 0) return Distance(a, p) <= kEdgeTolerance;
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  if (t < 0 || t > 1) return Distance(a, p) <= kEdgeTolerance || Distance(b, p) <= kEdgeTolerance;
  return Distance(p, {a.x + t * dx, a.y + t * dy}) <= kEdgeTolerance;
}

}  // namespace

std::vector<XyPoint> AreaPolygon(const ToleranceArea& area) {
  std::vector<XyPoint> polygon = JoinChains(area);
  if (!area.open || polygon.size() < 2) return polygon;
  const std::vector<XyPoint>& locus = SpectralBoundary();
  // Back along the locus from the path's last point to its first.
  const LocusPosition from = NearestOnLocus(locus, polygon.back());
  const LocusPosition to = NearestOnLocus(locus, polygon.front());
  AppendSkippingRepeat(polygon, from.point);
  if (from.along < to.along) {
    for (std::size_t i = std::size_t(std::floor(from.along)) + 1; double(i) < to.along; ++i) {
      AppendSkippingRepeat(polygon, locus[i]);
    }
  } else {
    for (std::size_t i = std::size_t(std::ceil(from.along)) - 1;; --i) {
      if (double(i) <= to.along) break;
      AppendSkippingRepeat(polygon, locus[i]);
      if (i == 0) break;
    }
  }
  AppendSkippingRepeat(polygon, to.point);
  if (polygon.size() > 1 && Distance(polygon.front(), polygon.back()) <= kEdgeTolerance) {
    polygon.pop_back();
  }
  return polygon;
}

bool PolygonContains(std::span<const XyPoint> polygon, XyPoint point) {
  const std::size_t n = polygon.size();
  if (n == 0) return false;
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const XyPoint a = polygon[i];
    const XyPoint b = polygon[j];
    if (OnSegment(a, b, point)) return true;
    if ((a.y > point.y) != (b.y > point.y)) {
      const double crossX = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (point.x < crossX) inside = !inside;
    }
  }
  return inside;
}

std::optional<std::string_view> AreaContaining(const ToleranceStandard& standard, XyPoint point) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
  for (const ToleranceArea& area : standard.areas) {
    if (PolygonContains(AreaPolygon(area), point)) return area.name;
  }
  return std::nullopt;
}

std::string AreaVerdictText(std::optional<std::string_view> area, bool russian) {
  if (!area) return russian ? "вне всех областей" : "outside all areas";
  struct Name {
    std::string_view english;
    std::string_view russian;
  };
  // The area words of the catalogue; the nominal CCTs read the same.
  static constexpr Name kNames[] = {
      {"white", "белый"},
      {"red", "красный"},
      {"yellow", "жёлтый"},
      {"green", "зелёный"},
      {"blue", "синий"},
      {"amber", "автожёлтый"},
      {"selective yellow", "селективный жёлтый"},
      {"permitted area", "допустимая область"},
  };
  std::string_view name = *area;
  if (russian) {
    for (const Name& n : kNames) {
      if (n.english == name) name = n.russian;
    }
  }
  return std::string(name) + (russian ? ": внутри" : ": inside");
}

}  // namespace chromalyst::diagrams
