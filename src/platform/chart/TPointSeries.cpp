/*
 * Draws a filled marker of the chosen shape around each point's pixel, with the fill in the series
 * colour and a 1-pixel outline. Each setter records its value and calls Changed, so the chart
 * learns of a new style, size or outline colour.
 */
#include "platform/chart/TPointSeries.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "platform/chart/ChartMapping.h"

namespace chromalyst::chart {

TPointSeries::TPointSeries(TChart& chart, const QString& name) : TChartSeries(chart, name) {}

void TPointSeries::SetStyle(PointerStyle style) {
  style_ = style;
  Changed();
}

void TPointSeries::SetPointerSize(int halfWidth) {
  // A zero or negative half-width becomes 1, so a marker never vanishes.
  size_ = halfWidth > 0 ? halfWidth : 1;
  Changed();
}

void TPointSeries::SetOutlineColour(const QColor& colour) {
  outline_ = colour;
  Changed();
}

void TPointSeries::Draw(QPainter& painter, const ChartMapping& mapping) const {
  // The default outline colour is invalid, so the outline takes the fill colour and the marker
  // looks solid.
  painter.setPen(QPen(outline_.isValid() ? outline_ : Colour(), 1));
  painter.setBrush(Colour());
  const double s = size_;
  for (const ChartPoint& p : Points()) {
    // A point with a non-finite coordinate is skipped; markers have no line between them to break.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const QPointF c(mapping.HorizontalPixel(p.x), mapping.VerticalPixel(p.y));
    switch (style_) {
      case PointerStyle::Circle:
        painter.drawEllipse(c, s, s);
        break;
      case PointerStyle::Rectangle:
        // The square spans 2*s each way: a half-width of 4 gives an 8-by-8 square centred on the
        // point.
        painter.drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
        break;
      case PointerStyle::Triangle:
        // In Qt's painter coordinates y grows downward, so c.y() - s is the apex above the point
        // and the base lies s below it.
        painter.drawPolygon(
            QPolygonF{{c.x(), c.y() - s}, {c.x() + s, c.y() + s}, {c.x() - s, c.y() + s}});
        break;
      case PointerStyle::DownTriangle:
        painter.drawPolygon(
            QPolygonF{{c.x(), c.y() + s}, {c.x() + s, c.y() - s}, {c.x() - s, c.y() - s}});
        break;
      case PointerStyle::Diamond:
        painter.drawPolygon(QPolygonF{
            {c.x(), c.y() - s}, {c.x() + s, c.y()}, {c.x(), c.y() + s}, {c.x() - s, c.y()}});
        break;
    }
  }
}

}  // namespace chromalyst::chart
