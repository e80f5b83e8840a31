#pragma once

#include <string>

#include "platform/format/NumberFormat.h"

namespace chromalyst::diagrams {

// The charts with a cursor read-out (Chart5 has none).
enum class ReadoutChart {
  Spectrum,       // Chart
  Cie1931,        // Chart1
  Cie1931Zoomed,  // Chart4
  Cie1976,        // Chart2
  CieRg,          // Chart3
};

// The plotting rectangle in chart pixels: left and top edges belong to it,
// right and bottom edges do not (right = left + width).
struct PlotPixels {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct ReadoutRange {
  double minimum = 0;
  double maximum = 1;
};

// What the unit label `lblFotn` ("ret.") does after a move.
enum class FotnEffect { Keep, Show, Hide };

struct CursorReadoutText {
  std::string lblL;
  std::string lblF;
  bool enableLabels = false;  // the spectrum read-out enables lblL and lblF
  FotnEffect lblFotn = FotnEffect::Keep;

  bool operator==(const CursorReadoutText&) const = default;
};

// The read-out for a pointer at (px, py) over `chart`, whose plotting
// rectangle and axis ranges are given. Inside the rectangle the pixel is
// mapped linearly onto the ranges and written with the locale's separator;
// outside, the literal placeholders (always with a comma) are written.
CursorReadoutText CursorReadout(ReadoutChart chart, const PlotPixels& plot,
                                const ReadoutRange& horizontal, const ReadoutRange& vertical,
                                double px, double py, const format::FormatSettings& settings);

}  // namespace chromalyst::diagrams
