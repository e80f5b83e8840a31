#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "diagrams/ToleranceCatalogue.h"

namespace chromalyst::diagrams {

// Rows 1..65 of the spectral-locus table: 380..690 nm in 5 nm steps, 700 nm
// and 780 nm, as x, y. Row r is element r - 1.
inline constexpr std::size_t kLocusOverlayRows = 65;

// The red end of the outline and of the line of purples: a constant, not row
// 65 of the table (whose y differs in the fourth decimal).
inline constexpr XyPoint kOutlineRedEnd{0.73684, 0.26316};
inline constexpr XyPoint kOutline700{0.73469, 0.26531};
inline constexpr XyPoint kPurpleLineStart{0.17411, 0.00496};

// The edge of the x,y diagrams' colour fill, which also closes the areas open
// towards the spectral locus: the spectral locus of the CIE 1931 2° observer
// at 1 nm from 380 to 780 nm, then the outline's red end kOutlineRedEnd.
// The line of purples runs from that end back to the first point. What is
// filled and what is judged is this one line.
const std::vector<XyPoint>& SpectralBoundary();

// One overlay series and the points it receives, in order.
struct OverlaySeries {
  SeriesId series;
  std::vector<XyPoint> points;
};

// The locus overlays of Chart1 and Chart4 in the order they are drawn:
// Series5, Series27, LineSeries25, Series26, LineSeries24, Series72,
// PointSeries13. Throws chromalyst::Error when fewer than 65 rows are given.
std::vector<OverlaySeries> LocusOverlays(std::span<const XyPoint> locusRows);

// The outline of Chart1 alone (Series27 then Series26), as the standard that
// restores it draws it again.
std::vector<OverlaySeries> Chart1LocusOutline(std::span<const XyPoint> locusRows);

}  // namespace chromalyst::diagrams
