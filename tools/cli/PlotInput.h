#pragma once

#include <optional>
#include <string>

#include <QSize>

#include "link/TMeasurement.h"

namespace chromalyst::diagrams {
class DiagramSet;
}
namespace chromalyst::chart {
class TChart;
}

namespace chromalyst::cli {

enum class PlotDiagram { Cie1931, Zoom, Cie1976, Rg };

struct PlotRequest {
  PlotDiagram diagram = PlotDiagram::Cie1931;
  bool diagramGiven = false;
  std::string standard = "GOST R 53784";
  bool standardGiven = false;
  std::optional<double> x;
  std::optional<double> y;
  std::string input;
  std::string out;
  int width = 505;
  int height = 408;
  std::string language = "eng";
};

// Takes one option with its value; returns the complaint when it is wrong
// (or throws options::UsageError for a coordinate that is no number).
std::optional<std::string> SetPlotOption(PlotRequest& request, const std::string& option,
                                         const std::string& value);
std::optional<std::string> CheckPlotRequest(const PlotRequest& request);

// A record for a chromaticity given on the command line (Y = 1).
TMeasurement MeasurementAt(double x, double y);
// The last frame with a good checksum in FILE ("-": standard input); the
// error text is set when the input cannot be read or holds no good frame.
std::optional<TMeasurement> LastGoodFrame(const std::string& path, std::string& error);

// The chart of the set that shows `diagram`.
chart::TChart* PlotChart(diagrams::DiagramSet& set, PlotDiagram diagram);
// Lays the set out as the window does for a chart of `size`.
void LayOutPlot(diagrams::DiagramSet& set, chart::TChart& chart, QSize size);
// Two of the chart's texts overlap, or one runs off the chart.
bool TextsOverlap(const diagrams::DiagramSet& set, const chart::TChart& chart);
// The smallest size of the chart's shape, from its own size up to 8000 px,
// at which its texts read (its own size when they do); nullopt when none.
// The chart is left laid out for its own size.
std::optional<QSize> SmallestReadableSize(diagrams::DiagramSet& set, chart::TChart& chart);
// The measured point as the window plots it: the point, the white point and
// the white line on the x,y diagrams, u',v' or r,g on the others.
void PlotMeasurement(diagrams::DiagramSet& set, PlotDiagram diagram, TMeasurement m);

}  // namespace chromalyst::cli
