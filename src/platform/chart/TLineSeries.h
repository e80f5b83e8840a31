#pragma once

#include "platform/chart/TChartSeries.h"

namespace chromalyst::chart {

// Straight segments between consecutive points, no markers. Points with a
// non-finite coordinate break the line.
class TLineSeries : public TChartSeries {
  Q_OBJECT

 public:
  TLineSeries(TChart& chart, const QString& name);

  int PenWidth() const { return penWidth_; }
  int Reach() const override { return penWidth_ + 2; }
  void SetPenWidth(int width);
  Qt::PenStyle PenStyle() const { return penStyle_; }
  void SetPenStyle(Qt::PenStyle style);

  void Draw(QPainter& painter, const ChartMapping& mapping) const override;

 private:
  int penWidth_ = 1;
  Qt::PenStyle penStyle_ = Qt::SolidLine;
};

}  // namespace chromalyst::chart
