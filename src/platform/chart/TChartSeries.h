#pragma once

#include <QColor>
#include <QObject>
#include <QRect>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

class QPainter;

namespace chromalyst::chart {

class ChartMapping;
class TChart;

struct ChartPoint {
  double x = 0;
  double y = 0;
};

// Base of every series: a list of points kept sorted by x. The series is a
// child QObject of its chart; its objectName is its name ("Series1"), so
// tests find it among the chart's children by that name.
class TChartSeries : public QObject {
  Q_OBJECT

 public:
  TChartSeries(TChart& chart, const QString& name);

  QString Name() const { return objectName(); }
  TChart& Chart() const { return chart_; }

  // Inserts after every point whose x is less than or equal to `x`, so equal
  // x values keep the order in which they were added. Returns the index.
  std::size_t AddXY(double x, double y);
  void Clear();
  std::size_t Count() const { return points_.size(); }
  double XValue(std::size_t index) const { return points_.at(index).x; }
  double YValue(std::size_t index) const { return points_.at(index).y; }
  const std::vector<ChartPoint>& Points() const { return points_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  const QColor& Colour() const { return colour_; }
  void SetColour(const QColor& colour);

  // Draws the series into the plotting rectangle described by `mapping`.
  virtual void Draw(QPainter& painter, const ChartMapping& mapping) const = 0;
  // Drawn after all series without the clip to the plotting rectangle
  // (marks that may stand above the top of the axis).
  virtual void DrawOverlay(QPainter& /*painter*/, const ChartMapping& /*mapping*/) const {}
  // Bars grow from zero, so a bar series keeps 0 inside an automatic range.
  virtual bool IncludesZero() const { return false; }
  // How far the drawing reaches beyond a point, in pixels; -1 when it may
  // reach anywhere on the chart (marks above bars).
  virtual int Reach() const { return 2; }

  // Counts every change of points or looks: the chart keeps series that stay
  // unchanged in its picture under the others.
  std::uint64_t Revision() const { return revision_; }

 protected:
  void Changed();

 private:
  TChart& chart_;
  std::vector<ChartPoint> points_;
  std::uint64_t revision_ = 0;
  bool visible_ = true;
  // For the chart: the pixels drawn at the last repaint (with the revision
  // and mapping they were worked out for), and whether the series changed
  // since.
  friend class TChart;
  QRect drawn_;
  std::uint64_t drawnRevision_ = ~std::uint64_t{0};
  std::uint64_t drawnLayout_ = 0;
  bool pending_ = false;
  QColor colour_ = Qt::red;
};

}  // namespace chromalyst::chart
