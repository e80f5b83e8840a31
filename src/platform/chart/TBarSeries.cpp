/*
 * Draws a bar series: each point becomes a vertical bar from the zero line to its y value, centred
 * on its x and a set percentage of the smallest gap between neighbouring x values wide. Geometry
 * builds one rectangle per point, which Draw and DrawOverlay both use. Draw paints the shaded
 * bars, and DrawOverlay adds value marks with a short line above positive bars and below negative
 * ones. Each setter limits its input and then calls Changed().
 */
#include "platform/chart/TBarSeries.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/chart/ChartMapping.h"

namespace chromalyst::chart {

TBarSeries::TBarSeries(TChart& chart, const QString& name) : TChartSeries(chart, name) {}

void TBarSeries::SetBarWidthPercent(int percent) {
  // The width stays between 1% and 100% of the slot.
  barWidthPercent_ = std::clamp(percent, 1, 100);
  Changed();
}

void TBarSeries::SetMarksVisible(bool on) {
  marksVisible_ = on;
  Changed();
}

void TBarSeries::SetMarkArrowLength(int pixels) {
  markArrowLength_ = std::max(0, pixels);
  Changed();
}

void TBarSeries::SetMarkBackground(const QColor& colour) {
  markBackground_ = colour;
  Changed();
}

QString TBarSeries::MarkText(double value) const {
  // Whole values below 1e15 are written as integers in the current locale, so its digit grouping
  // applies; other values get six significant digits.
  if (std::isfinite(value) && value == std::round(value) && std::abs(value) < 1e15)
    return QLocale().toString(static_cast<qlonglong>(value));
  return QLocale().toString(value, 'g', 6);
}

std::vector<TBarSeries::BarGeometry> TBarSeries::Geometry(const ChartMapping& mapping) const {
  const auto& points = Points();
  // The slot is the smallest positive difference between neighbouring points, and zero or negative
  // differences are skipped. Example: x 400, 410, 430 gives 10. With fewer than two usable points
  // it stays infinite and becomes 1.
  double slot = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double d = points[i].x - points[i - 1].x;
    if (d > 0) slot = std::min(slot, d);
  }
  if (!std::isfinite(slot)) slot = 1;

  const PixelRect& plot = mapping.Plot();
  // The zero line is kept inside the plot, so with a range that excludes 0 the bars start from the
  // nearer edge.
  const double zero = std::clamp(mapping.VerticalPixel(0), double(plot.top), double(plot.bottom));
  std::vector<BarGeometry> bars;
  for (const ChartPoint& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      // A non-finite point gets a null rectangle rather than being dropped, so bar indexes keep
      // matching Points(), which DrawOverlay relies on.
      bars.push_back({QRectF(), 0});
      continue;
    }
    const double left = mapping.HorizontalPixel(p.x - slot / 2);
    const double right = mapping.HorizontalPixel(p.x + slot / 2);
    // Example: a slot that covers 20 px at 80% gives a 16 px bar centred in the slot.
    const double width = (right - left) * barWidthPercent_ / 100.0;
    const double centre = (left + right) / 2;
    const double end = mapping.VerticalPixel(p.y);
    bars.push_back({QRectF(QPointF(centre - width / 2, std::min(zero, end)),
                           QPointF(centre + width / 2, std::max(zero, end))),
                    centre});
  }
  return bars;
}

void TBarSeries::Draw(QPainter& painter, const ChartMapping& mapping) const {
  const QColor colour = Colour();
  for (const BarGeometry& g : Geometry(mapping)) {
    if (g.bar.isNull()) continue;
    // Cylinder look: a light band left of the centre, darker towards the edges.
    QLinearGradient shade(g.bar.left(), 0, g.bar.right(), 0);
    shade.setColorAt(0.0, colour.darker(160));
    shade.setColorAt(0.35, colour.lighter(150));
    shade.setColorAt(1.0, colour.darker(200));
    painter.setPen(QPen(colour, 1));
    painter.setBrush(shade);
    painter.drawRect(g.bar);
  }
}

void TBarSeries::DrawOverlay(QPainter& painter, const ChartMapping& mapping) const {
  if (!marksVisible_) return;
  const QFontMetrics metrics(painter.font());
  const auto bars = Geometry(mapping);
  const auto& points = Points();
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const BarGeometry& g = bars[i];
    if (g.bar.isNull()) continue;
    // Same index as the bar, because Geometry pushes exactly one entry per point.
    const double value = points[i].y;
    const QString text = MarkText(value);
    const QSizeF box(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
    const bool below = value < 0;
    const double tip = below ? g.bar.bottom() : g.bar.top();
    const double near = below ? tip + markArrowLength_ : tip - markArrowLength_;
    painter.setPen(QPen(Colour(), 1));
    painter.drawLine(QPointF(g.centre, tip), QPointF(g.centre, near));
    // The mark box sits above the end of the line for positive values and below it for negative
    // ones, centred on the bar.
    const QRectF markRect(QPointF(g.centre - box.width() / 2, below ? near : near - box.height()),
                          box);
    // A fully transparent background draws neither fill nor frame, leaving only the text.
    painter.setPen(markBackground_.alpha() == 0 ? QPen(Qt::NoPen) : QPen(Qt::black, 1));
    painter.setBrush(markBackground_);
    painter.drawRect(markRect);
    painter.setPen(Qt::black);
    painter.drawText(markRect, Qt::AlignCenter, text);
  }
}

}  // namespace chromalyst::chart
