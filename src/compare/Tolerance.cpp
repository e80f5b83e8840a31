/*
 * Builds the tolerance a comparison is judged by, and judges a test light against it. ToleranceOf
 * looks up the named standard and keeps the area that holds the reference. Judge tests the circle
 * by the u'v' difference and the area by the test's xy.
 */
#include "compare/Tolerance.h"

#include "compare/References.h"
#include "diagrams/AreaJudgement.h"

namespace chromalyst::compare {

std::optional<AreaTolerance> AreaHolding(const diagrams::ToleranceStandard& standard,
                                         colorimetry::Chromaticity reference) {
  const std::optional<std::string_view> name =
      diagrams::AreaContaining(standard, {reference.x, reference.y});
  if (!name) return std::nullopt;
  // AreaContaining gives only a name; the first area with that name supplies the polygon. The
  // string views point into the standard, so the standard must outlive the result.
  for (const diagrams::ToleranceArea& area : standard.areas) {
    if (area.name == *name) {
      return AreaTolerance{standard.selectorText, area.name, diagrams::AreaPolygon(area)};
    }
  }
  return std::nullopt;
}

Tolerance ToleranceOf(const std::optional<double>& maxDuv, const std::string& standard,
                      const Reference& reference) {
  Tolerance tolerance;
  tolerance.maxDuvPrime = maxDuv;
  if (!standard.empty()) {
    const diagrams::ToleranceStandard* entry = diagrams::FindToleranceStandard(standard);
    if (entry == nullptr) throw InputError("unknown standard '" + standard + "'");
    tolerance.area = AreaHolding(*entry, reference.Of().xy);
    if (!tolerance.area) throw InputError("the reference lies in no area of '" + standard + "'");
  }
  return tolerance;
}

Verdict Judge(const Tolerance& tolerance, const Light& test, const Differences& differences) {
  Verdict v;
  if (tolerance.maxDuvPrime) v.withinCircle = differences.duvPrime <= *tolerance.maxDuvPrime;
  if (tolerance.area) {
    v.withinArea = diagrams::PolygonContains(tolerance.area->polygon, {test.xy.x, test.xy.y});
  }
  if (v.withinCircle.has_value() || v.withinArea.has_value()) {
    // A tolerance that was not given counts as met. With only a circle of 0.005 and a duvPrime of
    // 0.004, inside is true; with neither tolerance, inside stays empty.
    v.inside = v.withinCircle.value_or(true) && v.withinArea.value_or(true);
  }
  return v;
}

}  // namespace chromalyst::compare
