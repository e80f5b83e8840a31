// The CIE rg chromaticity diagram with the x,y primaries drawn in it.

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <cmath>

#include "diagrams/ui/DiagramPicturesDrawing.h"
#include "diagrams/ui/SpectralColours.h"

namespace chromalyst::diagrams::pictures {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// CIE 1931 RGB (700, 546.1, 435.8 nm primaries) -> XYZ, up to a common scale.
constexpr Matrix kRgbToXyz = {
    {{0.49000, 0.31000, 0.20000}, {0.17697, 0.81240, 0.01063}, {0.00000, 0.01000, 0.99000}}};

// Computes the inverse as the adjugate over the determinant. The cyclic row and column indices
// give each cofactor its sign without a separate sign term. A zero determinant would produce
// infinities; kRgbToXyz is not singular.
Matrix Inverse(const Matrix& m) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Matrix r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Cofactor of m[j][i] over the determinant.
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      r[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
    }
  return r;
}

const Matrix& XyzToRgb() {
  // The inverse is computed on the first call and reused for every pixel after that.
  static const Matrix m = Inverse(kRgbToXyz);
  return m;
}

// Converts XYZ to CIE RGB and divides by r + g + b to get the r and g coordinates; b is implied as
// 1 − r − g. A zero sum maps to the origin.
QPointF RgOfXyz(double x, double y, double z) {
  const Matrix& m = XyzToRgb();
  const double r = m[0][0] * x + m[0][1] * y + m[0][2] * z;
  const double g = m[1][0] * x + m[1][1] * y + m[1][2] * z;
  const double b = m[2][0] * x + m[2][1] * y + m[2][2] * z;
  const double sum = r + g + b;
  return sum != 0 ? QPointF(r / sum, g / sum) : QPointF(0, 0);
}

// The reverse path: from r and g, rebuild b, go to XYZ, then to x, y, and then to a colour. Each
// row of kRgbToXyz sums to 1, so r = g = 1/3 gives X = Y = Z = 1/3 and the white point x = y =
// 1/3. Any point whose XYZ sum is not positive is painted black.
QColor ColourOfRg(QPointF rg) {
  const double r = rg.x(), g = rg.y(), b = 1 - r - g;
  const double x = kRgbToXyz[0][0] * r + kRgbToXyz[0][1] * g + kRgbToXyz[0][2] * b;
  const double y = kRgbToXyz[1][0] * r + kRgbToXyz[1][1] * g + kRgbToXyz[1][2] * b;
  const double z = kRgbToXyz[2][0] * r + kRgbToXyz[2][1] * g + kRgbToXyz[2][2] * b;
  const double sum = x + y + z;
  if (!(sum > 0)) return QColor(Qt::black);
  return ChromaticityColour(x / sum, y / sum);
}

QPointF Unit(QPointF v) {
  const double length = std::hypot(v.x(), v.y());
  // A zero vector stays zero, so an arrow whose two ends coincide gets no head.
  return length > 0 ? v / length : QPointF(0, 0);
}

void DrawArrow(QPainter& painter, QPointF from, QPointF to, double head) {
  painter.drawLine(from, to);
  // back runs from the tip toward the tail, with length head. side is perpendicular to it, so the
  // head is 0.8 × head wide.
  const QPointF back = Unit(from - to) * head;
  const QPointF side(-back.y() * 0.4, back.x() * 0.4);
  // The brush stays set after this call. Later outline drawing resets it to NoBrush first.
  painter.setBrush(painter.pen().color());
  painter.drawPolygon(QPolygonF{to, to + back + side, to + back - side});
}

void DrawLabel(QPainter& painter, QPointF centre, const QString& text) {
  const QFontMetricsF metrics(painter.font());
  // The box is centred on centre, so the offsets passed by callers place the middle of the text.
  const QSizeF box(metrics.horizontalAdvance(text), metrics.height());
  painter.drawText(QRectF(centre - QPointF(box.width() / 2, box.height() / 2), box),
                   Qt::AlignCenter, text);
}

}  // namespace

QImage DrawRgPicture(QSize size, const PictureRanges& ranges) {
  QImage image = WhitePicture(size);
  const PictureFrame frame(image.size(), ranges);
  const double scale = frame.Scale();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QFont font(QStringLiteral("Arial"));
  // The font is 11 px times the picture scale, rounded to a whole pixel.
  font.setPixelSize(static_cast<int>(std::lround(11 * scale)));
  painter.setFont(font);

  QPolygonF outline;
  // The locus is converted into r,g once. The same outline fills the region here and is drawn
  // again as the border below.
  for (const LocusPoint& p : SpectralLocus()) outline << RgOfXyz(p.X, p.Y, p.Z);
  FillRegion(painter, frame, outline, ColourOfRg);

  // The r and g axes through the origin.
  painter.setPen(QPen(Qt::black, 1));
  // The arrow heads are 8 px at the base scale.
  const double head = 8 * scale;
  DrawArrow(painter, frame.ToPixel(ranges.xMin, 0), frame.ToPixel(ranges.xMax, 0), head);
  DrawArrow(painter, frame.ToPixel(0, ranges.yMin), frame.ToPixel(0, ranges.yMax), head);
  DrawLabel(painter, frame.ToPixel(ranges.xMax, 0) + QPointF(-6, -10) * scale, "r");
  DrawLabel(painter, frame.ToPixel(0, ranges.yMax) + QPointF(10, 8) * scale, "g");

  // Spectral locus outline with wavelength marks pointing away from E.
  const QPointF e = frame.ToPixel(1.0 / 3, 1.0 / 3);
  QPolygonF locusPixels;
  for (const QPointF& p : outline) locusPixels << frame.ToPixel(p);
  painter.setPen(QPen(QColor(64, 64, 64), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(locusPixels);
  for (int nm : {380, 470, 480, 490, 500, 510, 520, 530, 540, 550, 560, 580, 600, 700}) {
    // The index nm − 380 works because SpectralLocus holds one point per nanometre starting at
    // 380.
    const LocusPoint& p = SpectralLocus()[static_cast<std::size_t>(nm - 380)];
    const QPointF at = frame.ToPixel(RgOfXyz(p.X, p.Y, p.Z));
    // Each tick is 5 px long and each number sits 18 px out, both along the line from E through
    // the locus point.
    const QPointF out = Unit(at - e);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(at, at + out * 5 * scale);
    DrawLabel(painter, at + out * 18 * scale, QString::number(nm));
  }

  // The x,y primaries: the triangle, and the x and y axes as arrows from Cb.
  const QPointF cr = frame.ToPixel(RgOfXyz(1, 0, 0));
  const QPointF cg = frame.ToPixel(RgOfXyz(0, 1, 0));
  const QPointF cb = frame.ToPixel(RgOfXyz(0, 0, 1));
  painter.setPen(QPen(Qt::black, 1.2 * scale));
  painter.drawLine(cr, cg);
  // Only the Cr–Cg side is drawn as a plain line. The other two sides are the x and y axes, drawn
  // as arrows out of Cb.
  DrawArrow(painter, cb, cr, head);
  DrawArrow(painter, cb, cg, head);
  DrawLabel(painter, cr + QPointF(12, 8) * scale, "Cr");
  DrawLabel(painter, cg + QPointF(14, 0) * scale, "Cg");
  DrawLabel(painter, cb + QPointF(-14, -8) * scale, "Cb");
  // The axis names beside the arrow heads, on the outer side of the triangle.
  DrawLabel(painter, cb + (cr - cb) * 0.85 + QPointF(0, 12) * scale, "x");
  DrawLabel(painter, cb + (cg - cb) * 0.85 + QPointF(-12, 0) * scale, "y");

  // The equal-energy point E.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  // The dot's radius grows with the picture: 2.5 px at the base scale.
  painter.drawEllipse(e, 2.5 * scale, 2.5 * scale);
  painter.setPen(Qt::black);
  DrawLabel(painter, e + QPointF(9, -9) * scale, "E");
  return image;
}

}  // namespace chromalyst::diagrams::pictures
