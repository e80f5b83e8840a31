#pragma once

#include <QImage>
#include <QSize>
#include <functional>

// Background pictures of the diagram charts, drawn from the CIE tables so
// that they line up with the axis ranges and stay sharp at every size.

namespace chromalyst::diagrams {

enum class DiagramPicture {
  Spectrum,       // Chart: white, spectral colours along the bottom
  Cie1931,        // Chart1: x,y horseshoe with the Planckian locus
  Cie1931Zoomed,  // Chart4: the same over the zoomed ranges
  Cie1976,        // Chart2: u',v' horseshoe with the Planckian locus
  CieRg,          // Chart3: rg diagram with the x,y primaries
};

// The axis ranges a picture covers: the picture's left edge is xMin, its
// right edge xMax, its bottom edge yMin and its top edge yMax.
struct PictureRanges {
  double xMin = 0;
  double xMax = 1;
  double yMin = 0;
  double yMax = 1;
};

// The axis ranges of the chart that shows the picture.
PictureRanges RangesOf(DiagramPicture picture);

// Draws the picture at `size` pixels over the given ranges.
QImage DrawDiagramPicture(DiagramPicture picture, QSize size, const PictureRanges& ranges);
QImage DrawDiagramPicture(DiagramPicture picture, QSize size);

// A source for TChart::SetBackgroundPicture (the chart caches per size).
std::function<QImage(QSize)> DiagramPictureSource(DiagramPicture picture);

}  // namespace chromalyst::diagrams
