/*
 * Turns a pointer position over one chart into the two read-out strings plus the states of the
 * enable flag and the unit label. FormatsOf picks, for each chart, a pattern for the horizontal
 * and the vertical value and a fixed placeholder for each. CursorReadout tests the pointer against
 * the plot rectangle, then either maps the pixel onto the axis ranges and formats both numbers or
 * writes the placeholders.
 */
#include "diagrams/CursorReadout.h"

namespace chromalyst::diagrams {
namespace {

// The inside patterns each take one number through format::FormatPattern; the outside ones are
// copied as they stand.
struct ReadoutFormats {
  const char* insideL;
  const char* insideF;
  const char* outsideL;
  const char* outsideF;
};

ReadoutFormats FormatsOf(ReadoutChart chart) {
  switch (chart) {
    case ReadoutChart::Spectrum:
      return {"%3.1f nm", "%1.3f", "xxx,x nm", "x,xxx"};
    case ReadoutChart::Cie1931:
    case ReadoutChart::Cie1931Zoomed:
      return {"x = %1.3f", "y = %1.3f", "x = x,xxx", "y = x,xxx"};
    case ReadoutChart::Cie1976:
      return {"u' = %1.3f", "v' = %1.3f", "u' = x,xxx", "v' = x,xxx"};
    case ReadoutChart::CieRg:
      return {"r = %1.3f", "g = %1.3f", "r = x,xxx", "g = x,xxx"};
  }
  // Reached only for a value outside the enumerators, giving empty strings.
  return {"", "", "", ""};
}

}  // namespace

CursorReadoutText CursorReadout(ReadoutChart chart, const PlotPixels& plot,
                                const ReadoutRange& horizontal, const ReadoutRange& vertical,
                                double px, double py, const format::FormatSettings& settings) {
  const ReadoutFormats formats = FormatsOf(chart);
  const bool spectrum = chart == ReadoutChart::Spectrum;
  CursorReadoutText text;
  // An empty rectangle (right == left or bottom == top) is never inside, so the divisions below
  // never see a zero width or height.
  const bool inside = px >= plot.left && px < plot.right && py >= plot.top && py < plot.bottom;
  if (inside) {
    // Example: left 0, right 100, range 380..780 and px 50 give 380 + 50 * 400 / 100 = 580.
    const double h = horizontal.minimum + (px - plot.left) *
                                              (horizontal.maximum - horizontal.minimum) /
                                              (plot.right - plot.left);
    // Pixel y grows downwards, so the value is measured down from the maximum: py == top gives the
    // maximum.
    const double v = vertical.maximum - (py - plot.top) * (vertical.maximum - vertical.minimum) /
                                            (plot.bottom - plot.top);
    text.lblL = format::FormatPattern(formats.insideL, {h}, settings);
    text.lblF = format::FormatPattern(formats.insideF, {v}, settings);
    text.enableLabels = spectrum;
    text.lblFotn = spectrum ? FotnEffect::Show : FotnEffect::Hide;
  } else {
    text.lblL = formats.outsideL;
    text.lblF = formats.outsideF;
    // Off the plot the spectrum chart leaves lblFotn as it was; the other charts hide it in both
    // cases.
    text.lblFotn = spectrum ? FotnEffect::Keep : FotnEffect::Hide;
  }
  return text;
}

}  // namespace chromalyst::diagrams
