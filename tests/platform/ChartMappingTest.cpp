/*
 * Checks ChartMapping, the linear conversion between pixels of a plot rectangle and axis values,
 * and the tick helpers in AxisTicks. Horizontal values grow to the right, and vertical values grow
 * upwards, so the top pixel row maps to the axis maximum. Each mapping case is checked in both
 * directions, pixel to value and value to pixel. Further tests fix which edges belong to the plot,
 * what a zero-size rectangle or range returns, and how tick values, decimals and an automatic step
 * come out of a range.
 */
#include <gtest/gtest.h>

#include "platform/chart/AxisTicks.h"
#include "platform/chart/ChartMapping.h"

namespace chromalyst::chart {
namespace {

// One conversion case: the plot rectangle, both axis ranges, a pixel (px, py) and the value (x, y)
// it must map to and come back from.
struct MappingCase {
  const char* what;
  PixelRect plot;
  AxisRange horizontal;
  AxisRange vertical;
  double px, py;
  double x, y;
};

class ChartMappingCases : public ::testing::TestWithParam<MappingCase> {};

// Values are compared to 1e-12 and pixels to 1e-9, because pixel coordinates are larger numbers
// and their rounding error is larger.
TEST_P(ChartMappingCases, PixelToValueAndBack) {
  const MappingCase& c = GetParam();
  const ChartMapping m(c.plot, c.horizontal, c.vertical);
  EXPECT_NEAR(m.HorizontalValue(c.px), c.x, 1e-12) << c.what;
  EXPECT_NEAR(m.VerticalValue(c.py), c.y, 1e-12) << c.what;
  EXPECT_NEAR(m.HorizontalPixel(c.x), c.px, 1e-9) << c.what;
  EXPECT_NEAR(m.VerticalPixel(c.y), c.py, 1e-9) << c.what;
}

// Chart1-like: plot 40..440 x 20..420, 0..0.901 on both axes.
constexpr PixelRect kXy{40, 20, 440, 420};
// Used for both axes of the xy-like plot.
constexpr AxisRange kXyRange{0, 0.901};
// Chart3-like: r -2..2, g -0.501..2.98.
constexpr PixelRect kRg{10, 30, 410, 330};

// Worked case for "grows upwards": px 240 is (240−40)/400 = 0.5 of the width, giving 0.4505. py
// 320 is (420−320)/400 = 0.25 up from the bottom, giving 0.22525. In the last case px 0 is 10 px
// left of 10..410, giving −2 − 4·10/400 = −2.1, and py 340 is 10 px below the bottom 330, giving
// −0.501 − 3.481·10/300.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartMappingCases,
    ::testing::Values(
        MappingCase{"top-left corner is x min, y max", kXy, kXyRange, kXyRange, 40, 20, 0, 0.901},
        MappingCase{"right and bottom edges are the far ends", kXy, kXyRange, kXyRange, 440, 420,
                    0.901, 0},
        MappingCase{"vertical axis grows upwards", kXy, kXyRange, kXyRange, 240, 320, 0.4505,
                    0.22525},
        MappingCase{
            "halfway across the rg plot is r = 0", kRg, {-2, 2}, {-0.501, 2.98}, 210, 30, 0, 2.98},
        MappingCase{"outside the rectangle extrapolates",
                    kRg,
                    {-2, 2},
                    {-0.501, 2.98},
                    0,
                    340,
                    -2.1,
                    -0.501 - 3.481 / 30}));

// Contains treats the rectangle as half-open. Left 40 and top 20 are inside, while right 440 and
// bottom 420 are the first pixels outside.
TEST(ChartMapping, LeftAndTopEdgesBelongToThePlotRightAndBottomDoNot) {
  const ChartMapping m(kXy, kXyRange, kXyRange);
  EXPECT_TRUE(m.Contains(40, 20));
  EXPECT_TRUE(m.Contains(439, 419));
  EXPECT_FALSE(m.Contains(440, 200));
  EXPECT_FALSE(m.Contains(200, 420));
  EXPECT_FALSE(m.Contains(39, 200));
  EXPECT_FALSE(m.Contains(200, 19));
}

// A zero-width rectangle maps every pixel to the axis minimum. A zero-length range maps every
// value to the left or bottom pixel, so nothing is divided by zero.
TEST(ChartMapping, EmptyRectangleOrRangeDoesNotDivideByZero) {
  const ChartMapping flat(PixelRect{5, 5, 5, 5}, {1, 2}, {3, 4});
  EXPECT_EQ(flat.HorizontalValue(100), 1);
  EXPECT_EQ(flat.VerticalValue(100), 3);
  const ChartMapping point(kXy, {1, 1}, {2, 2});
  EXPECT_EQ(point.HorizontalPixel(7), kXy.left);
  EXPECT_EQ(point.VerticalPixel(7), kXy.bottom);
}

// A range, a step and the tick values expected in it, in ascending order.
struct TickCase {
  AxisRange range;
  double step;
  std::vector<double> expected;
};

// Ticks are the multiples of the step that lie within the range, with both ends included when they
// fall on a multiple (−2 and 2 with step 0.5). A range of zero length gives no ticks.
TEST(AxisTicks, MultiplesOfTheStepInsideTheRange) {
  const std::vector<TickCase> cases = {
      {{0, 0.901}, 0.1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
      {{0.202, 0.5}, 0.1, {0.3, 0.4, 0.5}},
      {{-0.501, 2.98}, 0.5, {-0.5, 0, 0.5, 1, 1.5, 2, 2.5}},
      {{-2, 2}, 0.5, {-2, -1.5, -1, -0.5, 0, 0.5, 1, 1.5, 2}},
      {{375, 785}, 50, {400, 450, 500, 550, 600, 650, 700, 750}},
      {{1, 1}, 0.5, {}},
  };
  for (const TickCase& c : cases) {
    const std::vector<double> got = TickValues(c.range, c.step);
    ASSERT_EQ(got.size(), c.expected.size()) << c.range.minimum << ".." << c.range.maximum;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-12);
  }
}

// DecimalsFor gives the number of decimals needed to write the step. AutomaticStep needs
// range·spacing/pixels of value per label and rounds that up to a step such as 50 or 0.2:
// 1·101/1000 = 0.101 gives 0.2, while exactly 0.1 stays 0.1.
TEST(AxisTicks, DecimalsAndAutomaticStep) {
  EXPECT_EQ(DecimalsFor(0.1), 1);
  EXPECT_EQ(DecimalsFor(0.5), 1);
  EXPECT_EQ(DecimalsFor(0.25), 2);
  EXPECT_EQ(DecimalsFor(20), 0);
  // 410 nm over 400 px with labels 30 px apart needs >= 30.75 nm: 50.
  EXPECT_DOUBLE_EQ(AutomaticStep(410, 400, 30), 50);
  EXPECT_DOUBLE_EQ(AutomaticStep(1, 1000, 100), 0.1);
  EXPECT_DOUBLE_EQ(AutomaticStep(1, 1000, 101), 0.2);
}

}  // namespace
}  // namespace chromalyst::chart
