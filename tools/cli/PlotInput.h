#pragma once

#include <optional>
#include <string>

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
// The measured point as the window plots it: the point, the white point and
// the white line on the x,y diagrams, u',v' or r,g on the others.
void PlotMeasurement(diagrams::DiagramSet& set, PlotDiagram diagram, TMeasurement m);

}  // namespace chromalyst::cli
