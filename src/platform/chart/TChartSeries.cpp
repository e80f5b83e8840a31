/*
 * Keeps a series' points sorted by x and sends every change of points, visibility or colour
 * through Changed, which raises the revision and reports the series to the chart that owns it.
 */
#include "platform/chart/TChartSeries.h"

#include <algorithm>

#include "platform/chart/TChart.h"

namespace chromalyst::chart {

TChartSeries::TChartSeries(TChart& chart, const QString& name) : QObject(&chart), chart_(chart) {
  setObjectName(name);
}

std::size_t TChartSeries::AddXY(double x, double y) {
  // upper_bound: the first point with a larger x, i.e. after all equal ones.
  const auto at = std::upper_bound(points_.begin(), points_.end(), x,
                                   [](double value, const ChartPoint& p) { return value < p.x; });
  // The index is worked out before the insert, which moves the elements; adding x=2 to points with
  // x 1, 2, 3 gives index 2.
  const auto index = static_cast<std::size_t>(at - points_.begin());
  points_.insert(at, ChartPoint{x, y});
  Changed();
  return index;
}

void TChartSeries::Clear() {
  // Clearing an empty series changes nothing, so the revision stays and the chart is not told.
  if (points_.empty()) return;
  points_.clear();
  Changed();
}

void TChartSeries::SetVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  Changed();
}

void TChartSeries::SetColour(const QColor& colour) {
  colour_ = colour;
  Changed();
}

// The revision goes up before the chart hears of it, so the chart already reads the new value
// during SeriesChanged.
void TChartSeries::Changed() {
  ++revision_;
  chart_.SeriesChanged(*this);
}

}  // namespace chromalyst::chart
