#pragma once

#include "platform/chart/AxisTicks.h"
#include "platform/chart/ChartMapping.h"

class QPainter;

namespace chromalyst::chart {

class TChartAxis;

// Axis line, ticks, labels and title, outside the plotting rectangle (or
// along the middle of it for an axis line at the middle).
void DrawVerticalAxis(QPainter& painter, const TChartAxis& axis, const AxisTicks& ticks,
                      const ChartMapping& mapping);
void DrawHorizontalAxis(QPainter& painter, const TChartAxis& axis, const AxisTicks& ticks,
                        const ChartMapping& mapping);

}  // namespace chromalyst::chart
