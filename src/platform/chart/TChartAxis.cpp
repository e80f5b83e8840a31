/*
 * Holds the settings of one chart axis and passes every change to the owning chart: each setter
 * stores its field and then calls Changed(), which calls the owner's Invalidate(), so the chart
 * counts a new revision and schedules one repaint.
 */
#include "platform/chart/TChartAxis.h"

#include <QLocale>
#include <utility>

#include "platform/chart/TChart.h"

namespace chromalyst::chart {

// The chart measures these fonts when it lays out the space beside the plot.
TChartAxis::TChartAxis(TChart& owner, bool vertical) : owner_(owner), vertical_(vertical) {
  titleFont_ = QFont(QStringLiteral("Arial"));
  titleFont_.setPixelSize(12);
  titleFont_.setBold(true);
  labelFont_ = QFont(QStringLiteral("Arial"));
  labelFont_.setPixelSize(11);
}

void TChartAxis::SetMinimum(double value) {
  minimum_ = value;
  Changed();
}

void TChartAxis::SetMaximum(double value) {
  maximum_ = value;
  Changed();
}

void TChartAxis::SetMinMax(double minimum, double maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  Changed();
}

void TChartAxis::SetAutomaticMinimum(bool on) {
  automaticMinimum_ = on;
  Changed();
}

// A zero or negative step is stored as 0, which lets the chart choose the step; SetIncrement(-2)
// gives Increment() == 0.
void TChartAxis::SetIncrement(double step) {
  increment_ = step > 0 ? step : 0;
  Changed();
}

// Negative counts are stored as 0, meaning no minor ticks.
void TChartAxis::SetMinorTickCount(int count) {
  minorTickCount_ = count > 0 ? count : 0;
  Changed();
}

void TChartAxis::SetTitle(const QString& text) {
  title_ = text;
  Changed();
}

void TChartAxis::SetTitleFont(const QFont& font) {
  titleFont_ = font;
  Changed();
}

void TChartAxis::SetTitleColour(const QColor& colour) {
  titleColour_ = colour;
  Changed();
}

void TChartAxis::SetTitleHorizontal(bool on) {
  titleHorizontal_ = on;
  Changed();
}

QString TChartAxis::FormatLabel(double value, int decimals) const {
  // Uses the default locale at call time, so 1.5 with 2 decimals reads "1.50" or "1,50".
  return QLocale().toString(value, 'f', decimals);
}

void TChartAxis::SetVisible(bool on) {
  visible_ = on;
  Changed();
}

void TChartAxis::SetGridVisible(bool on) {
  gridVisible_ = on;
  Changed();
}

void TChartAxis::SetLinePosition(AxisLinePosition position) {
  linePosition_ = position;
  Changed();
}

void TChartAxis::Changed() {
  owner_.Invalidate();
}

}  // namespace chromalyst::chart
