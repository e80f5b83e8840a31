#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagrams/ToleranceCatalogue.h"

namespace chromalyst::diagrams {

// The closed outline of an area as a polygon (first vertex not repeated).
// A closed area is its outline chains joined end to end. An open area's
// chains start on the spectral locus; the outline runs from one end through
// the chains to the other end, then back along the diagram's spectral
// boundary (SpectralBoundary, the edge of the colour fill) between the points
// of it nearest to the two ends.
std::vector<XyPoint> AreaPolygon(const ToleranceArea& area);

// True when `point` lies inside `polygon` or on one of its edges.
bool PolygonContains(std::span<const XyPoint> polygon, XyPoint point);

// The first area of `standard`, in catalogue order, that contains `point`
// (an edge counts as inside); std::nullopt when it lies outside all areas.
// Neighbouring quadrangles share edges: a point on a shared edge belongs to
// the one listed first.
std::optional<std::string_view> AreaContaining(const ToleranceStandard& standard, XyPoint point);

// The read-out of a judgement beside the standard's caption: "white: inside"
// or "outside all areas", in Russian "белый: внутри" or "вне всех областей".
std::string AreaVerdictText(std::optional<std::string_view> area, bool russian);

}  // namespace chromalyst::diagrams
