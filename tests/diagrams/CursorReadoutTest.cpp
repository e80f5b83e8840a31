/*
 * Checks CursorReadout, which turns a cursor pixel in a fixed plotting rectangle into two axis
 * texts and two further fields for each chart kind. Each case gives the axis ranges, the pixel and
 * the decimal separator. The whole CursorReadoutText result is compared, so the tests pin both the
 * placeholders shown outside the rectangle and the number formatting inside it.
 */
#include "diagrams/CursorReadout.h"

#include <gtest/gtest.h>

namespace chromalyst::diagrams {
namespace {

// These are the two separator settings. The placeholders in the cases below are written with a
// comma under either setting.
const format::FormatSettings kDot{'.'};
const format::FormatSettings kComma{','};

// A plotting rectangle of 400 x 300 pixels at (50, 20).
const PlotPixels kPlot{50, 20, 450, 320};

// The plotting rectangle spans columns 50 up to 450 and rows 20 up to 320, with the left and top
// edges included and the right and bottom edges excluded. Column 449 lies (449 - 50) / 400 =
// 0.9975 across, and times 0.901 that gives 0.899. Row 319 lies (320 - 319) / 300 up from the
// bottom, and times 0.901 that gives 0.003.
TEST(CursorReadoutTest, EdgesAndPlaceholders) {
  struct Case {
    ReadoutChart chart;
    ReadoutRange h, v;
    double px, py;
    format::FormatSettings settings;
    CursorReadoutText want;
  };
  const ReadoutRange xy{0, 0.901};
  // A worked u'v' case: column 260 is 210 / 400 = 0.525 across, and times 0.701 that reads 0.368.
  // Row 170 is 150 / 300 = 0.5 up, and times 0.6 that reads 0.300.
  const Case cases[] = {
      // Left and top edges belong to the rectangle.
      {ReadoutChart::Cie1931,
       xy,
       xy,
       50,
       20,
       kDot,
       {"x = 0.000", "y = 0.901", false, FotnEffect::Hide}},
      {ReadoutChart::Cie1931,
       xy,
       xy,
       50,
       20,
       kComma,
       {"x = 0,000", "y = 0,901", false, FotnEffect::Hide}},
      // Right and bottom edges do not.
      {ReadoutChart::Cie1931,
       xy,
       xy,
       450,
       100,
       kDot,
       {"x = x,xxx", "y = x,xxx", false, FotnEffect::Hide}},
      {ReadoutChart::Cie1931Zoomed,
       {0.2, 0.7},
       {0.202, 0.5},
       100,
       320,
       kDot,
       {"x = x,xxx", "y = x,xxx", false, FotnEffect::Hide}},
      {ReadoutChart::Cie1931,
       xy,
       xy,
       449,
       319,
       kDot,
       {"x = 0.899", "y = 0.003", false, FotnEffect::Hide}},
      {ReadoutChart::Cie1931,
       xy,
       xy,
       49,
       100,
       kDot,
       {"x = x,xxx", "y = x,xxx", false, FotnEffect::Hide}},
      // Halfway across the rg diagram reads r = 0.
      {ReadoutChart::CieRg,
       {-2, 2},
       {-0.501, 2.98},
       250,
       20,
       kDot,
       {"r = 0.000", "g = 2.980", false, FotnEffect::Hide}},
      {ReadoutChart::CieRg,
       {-2, 2},
       {-0.501, 2.98},
       0,
       0,
       kDot,
       {"r = x,xxx", "g = x,xxx", false, FotnEffect::Hide}},
      {ReadoutChart::Cie1976,
       {0, 0.701},
       {0, 0.6},
       260,
       170,
       kComma,
       {"u' = 0,368", "v' = 0,300", false, FotnEffect::Hide}},
      {ReadoutChart::Cie1976,
       {0, 0.701},
       {0, 0.6},
       500,
       170,
       kDot,
       {"u' = x,xxx", "v' = x,xxx", false, FotnEffect::Hide}},
      // The spectrum shows "ret." inside and leaves it outside.
      {ReadoutChart::Spectrum,
       {375, 785},
       {0, 1.025},
       50,
       20,
       kDot,
       {"375.0 nm", "1.025", true, FotnEffect::Show}},
      {ReadoutChart::Spectrum,
       {375, 785},
       {0, 1.025},
       250,
       320,
       kComma,
       {"xxx,x nm", "x,xxx", false, FotnEffect::Keep}},
  };
  // Every case uses the same kPlot rectangle and differs only in the chart, the ranges, the pixel
  // and the settings.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
    // SCOPED_TRACE above tags any failure with the pixel, so the failing case can be told apart
    // from the others.
    EXPECT_EQ(CursorReadout(c.chart, kPlot, c.h, c.v, c.px, c.py, c.settings), c.want);
  }
}

}  // namespace
}  // namespace chromalyst::diagrams
