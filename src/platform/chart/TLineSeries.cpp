#include "platform/chart/TLineSeries.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <cmath>

#include "platform/chart/ChartMapping.h"

namespace chromalyst::chart {

TLineSeries::TLineSeries(TChart& chart, const QString& name) : TChartSeries(chart, name) {}

void TLineSeries::SetPenWidth(int width) {
  penWidth_ = width > 0 ? width : 1;
  Changed();
}

void TLineSeries::SetPenStyle(Qt::PenStyle style) {
  penStyle_ = style;
  Changed();
}

void TLineSeries::Draw(QPainter& painter, const ChartMapping& mapping) const {
  QPen pen(Colour(), penWidth_, penStyle_, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  QPolygonF run;
  const auto flush = [&] {
    if (run.size() >= 2) painter.drawPolyline(run);
    run.clear();
  };
  for (const ChartPoint& p : Points()) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      flush();
      continue;
    }
    run << QPointF(mapping.HorizontalPixel(p.x), mapping.VerticalPixel(p.y));
  }
  flush();
}

}  // namespace chromalyst::chart
