/*
 * Draws the charts' background images from the CIE tables at whatever pixel size is asked for.
 * RangesOf gives each chart's axis ranges, and DrawDiagramPicture passes the work to one drawing
 * function per picture. Each drawing function starts from a white image and builds a PictureFrame
 * that maps diagram coordinates to pixels. Where it applies, it fills the locus region through
 * FillRegion, colouring each pixel from its chromaticity, and then lays the Planckian locus over
 * the fill as a dotted line. Both loci are computed once into function-local statics and shared by
 * every drawing. DiagramPictureSource turns a picture kind into a function from size to image,
 * looking up the chart's ranges on each call.
 */
#include "diagrams/ui/DiagramPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "colorimetry/Colorimetry.h"
#include "diagrams/LocusOverlays.h"
#include "diagrams/ui/DiagramPicturesDrawing.h"
#include "diagrams/ui/SpectralColours.h"

namespace chromalyst::diagrams {

namespace pictures {

// x maps linearly left to right, while y is flipped because image rows grow downward. For example,
// ranges 0..0.901 on a 300 px width send 0.4505 to 150. A zero span gives 0 instead of dividing by
// zero.
QPointF PictureFrame::ToPixel(double a, double b) const {
  const double xSpan = ranges_.xMax - ranges_.xMin;
  const double ySpan = ranges_.yMax - ranges_.yMin;
  return QPointF(xSpan != 0 ? (a - ranges_.xMin) * size_.width() / xSpan : 0,
                 ySpan != 0 ? (ranges_.yMax - b) * size_.height() / ySpan : 0);
}

// The inverse of ToPixel, taken at the pixel centre (+0.5). For example, on a 100 px width over
// 0..1, column 0 gives 0.005. Using max(1, ...) avoids dividing by zero for an empty size.
QPointF PictureFrame::ValueAt(int column, int row) const {
  const double w = std::max(1, size_.width());
  const double h = std::max(1, size_.height());
  return QPointF(ranges_.xMin + (column + 0.5) * (ranges_.xMax - ranges_.xMin) / w,
                 ranges_.yMax - (row + 0.5) * (ranges_.yMax - ranges_.yMin) / h);
}

// A 300 px high picture gives 1 and a 600 px one gives 2. The result never drops below 1, so lines
// and fonts never shrink below their base size.
double PictureFrame::Scale() const {
  return std::max(1.0, size_.height() / 300.0);
}

QImage WhitePicture(QSize size) {
  // expandedTo(1,1) ensures that an empty or negative size still yields a valid 1×1 image.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

void FillRegion(QPainter& painter, const PictureFrame& frame, const QPolygonF& outline,
                const std::function<QColor(QPointF value)>& colourAt) {
  QPolygonF pixels;
  for (const QPointF& p : outline) pixels << frame.ToPixel(p);
  // The outline's pixel bounding box is clipped to the image. If nothing of it lies on the
  // picture, nothing is painted.
  const QRect bounds =
      pixels.boundingRect().toAlignedRect().intersected(QRect(QPoint(0, 0), frame.Size()));
  if (bounds.isEmpty()) return;
  // The colour image has the full picture size, so its pixel (column, row) lines up with the same
  // pixel under the untransformed painter when it is used as a texture brush.
  QImage colours(frame.Size(), QImage::Format_RGB32);
  colours.fill(Qt::white);
  for (int row = bounds.top(); row <= bounds.bottom(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(colours.scanLine(row));
    // colourAt runs once for every pixel in the bounding box, including pixels outside the
    // outline. Only the path drawn below limits what shows.
    for (int column = bounds.left(); column <= bounds.right(); ++column)
      line[column] = colourAt(frame.ValueAt(column, row)).rgb();
  }
  QPainterPath path;
  path.addPolygon(pixels);
  path.closeSubpath();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QBrush(colours));
  painter.drawPath(path);
  painter.restore();
}

const std::vector<LocusPoint>& SpectralLocus() {
  // Computed on the first call only. This gives 401 points, one per nanometre, so a wavelength's
  // index is nm − 380.
  static const std::vector<LocusPoint> locus = [] {
    std::vector<LocusPoint> points;
    for (int nm = 380; nm <= 780; ++nm)
      points.push_back({double(nm), colorimetry::CmfX().At(nm), colorimetry::CmfY().At(nm),
                        colorimetry::CmfZ().At(nm)});
    return points;
  }();
  return locus;
}

const std::vector<LocusPoint>& PlanckianLocus() {
  static const std::vector<LocusPoint> locus = [] {
    std::vector<LocusPoint> points;
    // Even steps in reciprocal temperature keep the curve smooth at both ends.
    for (double mired = 1000; mired >= 40 - 1e-9; mired -= 5) {
      const double kelvin = 1e6 / mired;
      const colorimetry::XYZ c = colorimetry::RelativeXYZ(colorimetry::Planck(kelvin));
      // Only the ratios of X, Y and Z matter later, because both projections normalise them.
      points.push_back({kelvin, c.X, c.Y, c.Z});
    }
    return points;
  }();
  return locus;
}

void DrawDotted(QPainter& painter, const PictureFrame& frame, const QPolygonF& points) {
  QPolygonF pixels;
  for (const QPointF& p : points) pixels << frame.ToPixel(p);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The line width grows with the picture: 1.5 px at 300 px high, 3 px at 600.
  QPen pen(Qt::black, 1.5 * frame.Scale(), Qt::DotLine, Qt::RoundCap);
  painter.setPen(pen);
  painter.drawPolyline(pixels);
  painter.restore();
}

QImage DrawSpectrumPicture(QSize size, const PictureRanges& ranges) {
  QImage image = WhitePicture(size);
  const PictureFrame frame(image.size(), ranges);
  // The strip is 1/16 of the height and at least 3 px; for example, 320 px gives 20 px. Each
  // column takes the spectral colour of its x value at the column centre.
  const int strip = std::max(3, image.height() / 16);
  for (int column = 0; column < image.width(); ++column) {
    const QRgb colour = SpectralColour(frame.ValueAt(column, 0).x()).rgb();
    for (int row = image.height() - strip; row < image.height(); ++row)
      image.setPixel(column, row, colour);
  }
  return image;
}

namespace {

QPointF XyOf(const LocusPoint& p) {
  const colorimetry::Chromaticity c = colorimetry::ToChromaticity({p.X, p.Y, p.Z});
  return {c.x, c.y};
}

QPointF UvOf(const LocusPoint& p) {
  const colorimetry::UvPrime c = colorimetry::ToUvPrime({p.X, p.Y, p.Z});
  return {c.u, c.v};
}

QPolygonF Projected(const std::vector<LocusPoint>& locus, QPointF (*project)(const LocusPoint&)) {
  QPolygonF points;
  for (const LocusPoint& p : locus) points << project(p);
  return points;
}

}  // namespace

QImage DrawXyPicture(QSize size, const PictureRanges& ranges) {
  QImage image = WhitePicture(size);
  const PictureFrame frame(image.size(), ranges);
  // The same edge that closes the open tolerance areas, ending where the
  // outline and the line of purples end.
  QPolygonF outline;
  for (const XyPoint& p : SpectralBoundary()) outline << QPointF(p.x, p.y);
  const QPolygonF planck = Projected(PlanckianLocus(), XyOf);
  QPainter painter(&image);
  FillRegion(painter, frame, outline,
             [](QPointF xy) { return ChromaticityColour(xy.x(), xy.y()); });
  DrawDotted(painter, frame, planck);
  return image;
}

QImage DrawUvPicture(QSize size, const PictureRanges& ranges) {
  QImage image = WhitePicture(size);
  const PictureFrame frame(image.size(), ranges);
  const QPolygonF outline = Projected(SpectralLocus(), UvOf);
  const QPolygonF planck = Projected(PlanckianLocus(), UvOf);
  QPainter painter(&image);
  FillRegion(painter, frame, outline, [](QPointF uv) {
    // CIE 1976 u',v' -> CIE 1931 x,y.
    const double d = 6 * uv.x() - 16 * uv.y() + 12;
    return ChromaticityColour(9 * uv.x() / d, 4 * uv.y() / d);
  });
  DrawDotted(painter, frame, planck);
  return image;
}

}  // namespace pictures

// These must match the axes of the chart showing each picture, or the picture and the data will
// not line up. A value outside the enum falls through to 0..1 on both axes.
PictureRanges RangesOf(DiagramPicture picture) {
  switch (picture) {
    case DiagramPicture::Spectrum:
      return {375, 785, 0, 1.025};
    case DiagramPicture::Cie1931:
      return {0, 0.901, 0, 0.901};
    case DiagramPicture::Cie1931Zoomed:
      return {0.2, 0.7, 0.202, 0.5};
    case DiagramPicture::Cie1976:
      return {0, 0.701, 0, 0.6};
    case DiagramPicture::CieRg:
      return {-2, 2, -0.501, 2.98};
  }
  return {};
}

QImage DrawDiagramPicture(DiagramPicture picture, QSize size, const PictureRanges& ranges) {
  switch (picture) {
    case DiagramPicture::Spectrum:
      return pictures::DrawSpectrumPicture(size, ranges);
    case DiagramPicture::Cie1931:
    // Both pictures are drawn the same way and differ only in their ranges.
    case DiagramPicture::Cie1931Zoomed:
      return pictures::DrawXyPicture(size, ranges);
    case DiagramPicture::Cie1976:
      return pictures::DrawUvPicture(size, ranges);
    case DiagramPicture::CieRg:
      return pictures::DrawRgPicture(size, ranges);
  }
  // Reached only for values outside the enum, which get a plain white picture.
  return pictures::WhitePicture(size);
}

QImage DrawDiagramPicture(DiagramPicture picture, QSize size) {
  return DrawDiagramPicture(picture, size, RangesOf(picture));
}

std::function<QImage(QSize)> DiagramPictureSource(DiagramPicture picture) {
  // Captures the picture kind by value, so the returned function stays valid after this call
  // returns.
  return [picture](QSize size) { return DrawDiagramPicture(picture, size); };
}

}  // namespace chromalyst::diagrams
