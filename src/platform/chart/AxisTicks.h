#pragma once

#include <QString>
#include <vector>

#include "platform/chart/ChartMapping.h"

namespace chromalyst::chart {

class TChartAxis;

struct AxisTick {
  double value = 0;
  QString label;
};

struct AxisTicks {
  double step = 0;  // labelled step actually used
  int decimals = 0;
  std::vector<AxisTick> ticks;  // labelled, ascending
  std::vector<double> minor;    // minor tick values, ascending
};

// Decimals needed to write multiples of `step` exactly (0.5 -> 1, 0.25 -> 2).
int DecimalsFor(double step);
// The smallest 1-2-5 step that keeps labels `spacingPx` apart on an axis of
// `lengthPx` pixels covering `span`.
double AutomaticStep(double span, int lengthPx, int spacingPx);
// Multiples of `step` inside `range` (ends included within rounding).
std::vector<double> TickValues(AxisRange range, double step);
// Labels and minor ticks of an axis. A fixed increment is kept, but when its
// labels would collide only every n-th multiple is labelled.
AxisTicks MakeTicks(const TChartAxis& axis, AxisRange range, int lengthPx, int spacingPx);

}  // namespace chromalyst::chart
