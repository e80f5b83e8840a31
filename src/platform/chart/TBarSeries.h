#pragma once

#include <QRectF>
#include <vector>

#include "platform/chart/TChartSeries.h"

namespace chromalyst::chart {

// Vertical bars from 0 to each value (negative values hang below the zero
// line), shaded like a cylinder, with an optional mark over each bar that
// shows its value.
class TBarSeries : public TChartSeries {
  Q_OBJECT

 public:
  TBarSeries(TChart& chart, const QString& name);

  // Bar width as a percentage of the smallest distance between two x values
  // (1 axis unit when there are fewer than two bars).
  int BarWidthPercent() const { return barWidthPercent_; }
  void SetBarWidthPercent(int percent);

  void SetMarksVisible(bool on);
  // Gap in pixels between the bar end and its mark, with a connecting line.
  void SetMarkArrowLength(int pixels);
  // Background of the mark box; transparent hides the box.
  void SetMarkBackground(const QColor& colour);
  // The value as a whole number when it is one, else QLocale's "g".
  QString MarkText(double value) const;

  void Draw(QPainter& painter, const ChartMapping& mapping) const override;
  void DrawOverlay(QPainter& painter, const ChartMapping& mapping) const override;
  bool IncludesZero() const override { return true; }
  int Reach() const override { return -1; }

 private:
  struct BarGeometry {
    QRectF bar;
    double centre;
  };
  std::vector<BarGeometry> Geometry(const ChartMapping& mapping) const;

  int barWidthPercent_ = 80;
  bool marksVisible_ = true;
  int markArrowLength_ = 10;
  QColor markBackground_ = Qt::white;
};

}  // namespace chromalyst::chart
