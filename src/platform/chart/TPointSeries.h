#pragma once

#include "platform/chart/TChartSeries.h"

namespace chromalyst::chart {

enum class PointerStyle {
  Circle,
  Triangle,  // apex up
  DownTriangle,
  Rectangle,
  Diamond,
};

// A filled marker at every point. Size is the half-width of the marker in
// pixels; the fill is the series colour.
class TPointSeries : public TChartSeries {
  Q_OBJECT

 public:
  TPointSeries(TChart& chart, const QString& name);

  PointerStyle Style() const { return style_; }
  void SetStyle(PointerStyle style);
  int PointerSize() const { return size_; }
  int Reach() const override { return size_ + 2; }
  void SetPointerSize(int halfWidth);
  // Outline of the markers; an invalid colour (the default) means the fill.
  void SetOutlineColour(const QColor& colour);

  void Draw(QPainter& painter, const ChartMapping& mapping) const override;

 private:
  PointerStyle style_ = PointerStyle::Circle;
  int size_ = 4;
  QColor outline_;
};

}  // namespace chromalyst::chart
