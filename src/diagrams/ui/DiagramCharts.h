#pragma once

#include <QWidget>

#include "platform/chart/TChart.h"

// Construction of the six charts: axes, titles, background pictures and the
// series with their looks. Labels are added by DiagramLabels.

namespace chromalyst::diagrams {

chart::TChart* BuildSpectrumChart(QWidget* parent);     // Chart
chart::TChart* BuildCie1931Chart(QWidget* parent);      // Chart1
chart::TChart* BuildCie1931ZoomChart(QWidget* parent);  // Chart4
chart::TChart* BuildCie1976Chart(QWidget* parent);      // Chart2
chart::TChart* BuildCieRgChart(QWidget* parent);        // Chart3
chart::TChart* BuildCriIndexChart(QWidget* parent);     // Chart5

// The colour of the Special CRI bars, RGB(128, 0, 255).
QColor SpecialCriBarColour();

}  // namespace chromalyst::diagrams
