/*
 * Linear maps between pixels in the plotting rectangle and axis values, with the vertical
 * direction inverted so the top edge is the maximum. A zero width, height or span returns the
 * minimum value, or the left or bottom edge, instead of dividing by zero.
 */
#include "platform/chart/ChartMapping.h"

namespace chromalyst::chart {

ChartMapping::ChartMapping(PixelRect plot, AxisRange horizontal, AxisRange vertical)
    : plot_(plot), horizontal_(horizontal), vertical_(vertical) {}

double ChartMapping::HorizontalValue(double px) const {
  if (plot_.Width() == 0) return horizontal_.minimum;
  return horizontal_.minimum +
         (px - plot_.left) * (horizontal_.maximum - horizontal_.minimum) / plot_.Width();
}

double ChartMapping::VerticalValue(double py) const {
  if (plot_.Height() == 0) return vertical_.minimum;
  // Example: top 10, height 100, range 0..50; py 10 gives 50 and py 60 gives 25.
  return vertical_.maximum -
         (py - plot_.top) * (vertical_.maximum - vertical_.minimum) / plot_.Height();
}

double ChartMapping::HorizontalPixel(double value) const {
  const double span = horizontal_.maximum - horizontal_.minimum;
  if (span == 0) return plot_.left;
  return plot_.left + (value - horizontal_.minimum) * plot_.Width() / span;
}

double ChartMapping::VerticalPixel(double value) const {
  const double span = vertical_.maximum - vertical_.minimum;
  if (span == 0) return plot_.bottom;
  return plot_.top + (vertical_.maximum - value) * plot_.Height() / span;
}

}  // namespace chromalyst::chart
