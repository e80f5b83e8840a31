#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QSize>
#include <functional>
#include <vector>

#include "diagrams/ui/DiagramPictures.h"

class QPainter;

// Helpers shared by the diagram pictures.

namespace chromalyst::diagrams::pictures {

// Maps diagram coordinates onto the picture: the left edge is xMin, the
// right edge xMax, the top edge yMax, the bottom edge yMin.
class PictureFrame {
 public:
  PictureFrame(QSize size, const PictureRanges& ranges) : size_(size), ranges_(ranges) {}

  QSize Size() const { return size_; }
  QPointF ToPixel(double a, double b) const;
  QPointF ToPixel(QPointF value) const { return ToPixel(value.x(), value.y()); }
  // Diagram coordinates of the centre of pixel (column, row).
  QPointF ValueAt(int column, int row) const;
  // A length in pixels that scales with the picture (1 at 300 px high).
  double Scale() const;

 private:
  QSize size_;
  PictureRanges ranges_;
};

// A white picture of the frame's size.
QImage WhitePicture(QSize size);

// Fills the closed outline `outline` (diagram coordinates) with the colour
// `colourAt` gives for each pixel centre; antialiased edge.
void FillRegion(QPainter& painter, const PictureFrame& frame, const QPolygonF& outline,
                const std::function<QColor(QPointF value)>& colourAt);

// The spectral locus as CIE 1931 XYZ points, 380..780 nm at 1 nm, with
// the wavelength of each.
struct LocusPoint {
  double nm;
  double X, Y, Z;
};
const std::vector<LocusPoint>& SpectralLocus();
// The Planckian locus as CIE 1931 XYZ, 1000 K .. 25000 K.
const std::vector<LocusPoint>& PlanckianLocus();  // nm holds the kelvin

// Draws `points` (diagram coordinates) as a dotted line.
void DrawDotted(QPainter& painter, const PictureFrame& frame, const QPolygonF& points);

QImage DrawSpectrumPicture(QSize size, const PictureRanges& ranges);
QImage DrawXyPicture(QSize size, const PictureRanges& ranges);
QImage DrawUvPicture(QSize size, const PictureRanges& ranges);
QImage DrawRgPicture(QSize size, const PictureRanges& ranges);

}  // namespace chromalyst::diagrams::pictures
