#include "platform/chart/TLineSeries.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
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

namespace {

// The run moved sideways by `distance` pixels, each point along the mean
// normal of its two neighbours.
QPolygonF Shifted(const QPolygonF& run, double distance) {
  QPolygonF out;
  out.reserve(run.size());
  const qsizetype n = run.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF along = run[std::min(n - 1, i + 1)] - run[std::max<qsizetype>(0, i - 1)];
    const double length = std::hypot(along.x(), along.y());
    out << (length > 0 ? run[i] + QPointF(-along.y(), along.x()) * (distance / length) : run[i]);
  }
  return out;
}

}  // namespace

void TLineSeries::Draw(QPainter& painter, const ChartMapping& mapping) const {
  // A wide antialiased stroke is outlined and filled as one large polygon,
  // about a millisecond for a spectrum: too much for a line redrawn with each
  // reading. An opaque solid line is drawn instead as 1-pixel lines side by
  // side, half a pixel apart, which covers the same pixels at a fraction of
  // the cost.
  const bool sideBySide = penWidth_ > 1 && penStyle_ == Qt::SolidLine && Colour().alpha() == 255 &&
                          painter.testRenderHint(QPainter::Antialiasing);
  const QPen pen = sideBySide ? QPen(Colour(), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                              : QPen(Colour(), penWidth_, penStyle_, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const double half = (penWidth_ - 1) / 2.0;
  QPolygonF run;
  const auto flush = [&] {
    if (run.size() >= 2) {
      if (sideBySide) {
        for (double d = -half; d <= half + 1e-9; d += 0.5) painter.drawPolyline(Shifted(run, d));
      } else {
        painter.drawPolyline(run);
      }
    }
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
