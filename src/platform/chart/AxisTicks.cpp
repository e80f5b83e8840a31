/*
 * Computes an axis's tick values and labels. MakeTicks picks the labelled step, either the axis's
 * fixed increment (widened when too dense) or an automatic 1-2-5 step. DecimalsFor sets the label
 * precision and TickValues lists the multiples of a step within the range. Minor ticks are the
 * multiples of a finer step that do not land on a labelled tick.
 */
#include "platform/chart/AxisTicks.h"

#include <cmath>

#include "platform/chart/TChartAxis.h"

namespace chromalyst::chart {

int DecimalsFor(double step) {
  for (int d = 0; d < 8; ++d) {
    const double scaled = step * std::pow(10.0, d);
    // Uses a relative tolerance. Example 0.25: d=0 gives 0.25 and d=1 gives 2.5, both rejected;
    // d=2 gives 25, so it returns 2. After eight failures it returns 8.
    if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled)) return d;
  }
  return 8;
}

double AutomaticStep(double span, int lengthPx, int spacingPx) {
  span = std::abs(span);
  if (span == 0 || lengthPx <= 0) return 1;
  // `wanted` is the value span per label spacing: a span of 100 over 500 px with 50 px spacing
  // gives 10.
  const double wanted = span * std::max(1, spacingPx) / lengthPx;
  // Starting one decade at or below `wanted`, it tries 1, 2 and 5 of each decade upwards. Example:
  // wanted 13 gives decade 10, which tries 10 and then 20, so it returns 20.
  double decade = std::pow(10.0, std::floor(std::log10(wanted)));
  for (;; decade *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if (m * decade >= wanted * (1 - 1e-9)) return m * decade;
}

std::vector<double> TickValues(AxisRange range, double step) {
  std::vector<double> values;
  if (!(step > 0) || !(range.maximum > range.minimum)) return values;
  const double tolerance = step * 1e-6;
  // The tolerance keeps end values that rounding puts just outside the range.
  const double first = std::ceil((range.minimum - tolerance) / step);
  for (double k = first;; k += 1) {
    double v = k * step;
    if (v > range.maximum + tolerance) break;
    if (std::abs(v) < tolerance) v = 0;  // no "-0.0" labels
    values.push_back(v);
  }
  return values;
}

AxisTicks MakeTicks(const TChartAxis& axis, AxisRange range, int lengthPx, int spacingPx) {
  AxisTicks result;
  const double span = range.maximum - range.minimum;
  if (!(span > 0) || lengthPx <= 0) return result;
  double step = axis.Increment();
  if (step > 0) {
    // Label every n-th multiple when the fixed step is too dense to read.
    const double pxPerStep = step * lengthPx / span;
    // Example: increment 1 over a span of 100 in 200 px gives 2 px per step; with 30 px spacing
    // the step becomes 15.
    if (pxPerStep < spacingPx) step *= std::ceil(spacingPx / pxPerStep);
  } else {
    step = AutomaticStep(span, lengthPx, spacingPx);
  }
  result.step = step;
  // Precision follows the fixed increment, not the widened step, so labels keep the increment's
  // decimals.
  result.decimals = DecimalsFor(axis.Increment() > 0 ? axis.Increment() : step);
  for (double v : TickValues(range, step))
    result.ticks.push_back({v, axis.FormatLabel(v, result.decimals)});

  const int minors = axis.MinorTickCount();
  if (minors > 0) {
    const double minorStep = step / (minors + 1);
    for (double v : TickValues(range, minorStep)) {
      const double k = v / step;
      // Minor values that fall on a labelled multiple are skipped, so no minor tick is drawn over
      // a labelled one.
      if (std::abs(k - std::round(k)) > 1e-6) result.minor.push_back(v);
    }
  }
  return result;
}

}  // namespace chromalyst::chart
