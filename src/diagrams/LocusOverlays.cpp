/*
 * Builds the point lists of the CIE 1931 charts' locus overlays from a table of spectral-locus
 * rows, and the 1 nm spectral boundary. Rows copies a 1-based inclusive range of rows, and
 * RequireRows checks the table's length before any range is taken. SpectralBoundary is computed
 * from the colour-matching functions on its first call and shared by later ones.
 */
#include "diagrams/LocusOverlays.h"

#include "colorimetry/Colorimetry.h"
#include "platform/Error.h"

namespace chromalyst::diagrams {
namespace {

// Rows first..last of the table (1-based, inclusive).
std::vector<XyPoint> Rows(std::span<const XyPoint> locus, std::size_t first, std::size_t last) {
  // first - 1 turns the 1-based row into an index; the end iterator at index last is one past row
  // last. Example: rows 1..26 copy elements 0..25, 26 points.
  return {locus.begin() + static_cast<std::ptrdiff_t>(first - 1),
          locus.begin() + static_cast<std::ptrdiff_t>(last)};
}

void RequireRows(std::span<const XyPoint> locusRows) {
  // No range below reaches past row 65, so this one check keeps every Rows call inside the span.
  if (locusRows.size() < kLocusOverlayRows) {
    throw Error("the spectral-locus table has " + std::to_string(locusRows.size()) +
                " rows, 65 are needed");
  }
}

std::vector<XyPoint> RedOutline(std::span<const XyPoint> locus) {
  std::vector<XyPoint> points = Rows(locus, 26, 63);  // 505 .. 690 nm
  // The outline ends on the two constants rather than on the table's last rows.
  points.push_back(kOutline700);
  points.push_back(kOutlineRedEnd);
  return points;
}

}  // namespace

const std::vector<XyPoint>& SpectralBoundary() {
  // A function-local static is built once, on first use; 380..780 nm gives 401 locus points, plus
  // the red end makes 402.
  static const std::vector<XyPoint> boundary = [] {
    std::vector<XyPoint> points;
    for (int nm = 380; nm <= 780; ++nm) {
      const colorimetry::Chromaticity c = colorimetry::ToChromaticity(
          {colorimetry::CmfX().At(nm), colorimetry::CmfY().At(nm), colorimetry::CmfZ().At(nm)});
      points.push_back({c.x, c.y});
    }
    points.push_back(kOutlineRedEnd);
    return points;
  }();
  return boundary;
}

std::vector<OverlaySeries> LocusOverlays(std::span<const XyPoint> locusRows) {
  RequireRows(locusRows);
  const std::vector<XyPoint> outline = RedOutline(locusRows);
  // The same two points feed both Series26 and LineSeries24.
  const std::vector<XyPoint> purples = {kPurpleLineStart, kOutlineRedEnd};
  return {
      {SeriesId::Series5, Rows(locusRows, 1, 26)},  // 380 .. 505 nm
      {SeriesId::Series27, outline},
      {SeriesId::LineSeries25, outline},
      {SeriesId::Series26, purples},
      {SeriesId::LineSeries24, purples},
      {SeriesId::Series72, Rows(locusRows, 1, 65)},
      {SeriesId::PointSeries13, Rows(locusRows, 28, 65)},  // 515 nm on: inside Chart4's ranges
  };
}

std::vector<OverlaySeries> Chart1LocusOutline(std::span<const XyPoint> locusRows) {
  RequireRows(locusRows);
  return {{SeriesId::Series27, RedOutline(locusRows)},
          {SeriesId::Series26, {kPurpleLineStart, kOutlineRedEnd}}};
}

}  // namespace chromalyst::diagrams
