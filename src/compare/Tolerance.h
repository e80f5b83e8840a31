#pragma once

// Whether a light is within tolerance of its reference: a circle in the CIE
// 1976 u'v' diagram, and the area of a standard that holds the reference.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compare/Differences.h"
#include "diagrams/ToleranceCatalogue.h"

namespace chromalyst::compare {

// The area of a standard that the test must share with its reference.
struct AreaTolerance {
  std::string_view standard;
  std::string_view area;
  std::vector<diagrams::XyPoint> polygon;
};

// The area of `standard` that holds `reference` (the first in catalogue
// order, as the diagram judges); none when it lies in none of them.
std::optional<AreaTolerance> AreaHolding(const diagrams::ToleranceStandard& standard,
                                         colorimetry::Chromaticity reference);

struct Tolerance {
  std::optional<double> maxDuvPrime;  // radius of the circle around the reference
  std::optional<AreaTolerance> area;
};

// The tolerance asked for: a circle of `maxDuv` in u'v', the area of
// `standard` (by its name in the catalogue; empty: none) that holds the
// reference. Throws InputError for an unknown standard or a reference that
// lies in none of its areas.
Tolerance ToleranceOf(const std::optional<double>& maxDuv, const std::string& standard,
                      const Reference& reference);

struct Verdict {
  std::optional<bool> withinCircle;  // none without a circle
  std::optional<bool> withinArea;    // none without an area
  // Every tolerance given holds; none when none was given.
  std::optional<bool> inside;
};

// A point on the circle or on the area's edge is inside.
Verdict Judge(const Tolerance& tolerance, const Light& test, const Differences& differences);

}  // namespace chromalyst::compare
