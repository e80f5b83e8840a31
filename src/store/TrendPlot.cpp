/*
 * Lays out a time series as a vector scene. LayOutTrend first picks a value range and a time range
 * and rounds them to readable steps with RoundStep and TimeStep. It then draws grid lines labelled
 * by ValueLabel and TimeLabel, the axes, the data line and, for short series, a square dot per
 * reading. The two lambdas x and y map a time and a value to pixels inside the margins, and every
 * shape and text is placed through them. Long series are cut down to four points per pixel column
 * before the line is added, and time labels use the process's local zone through localtime_r.
 */
#include "store/TrendPlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/Error.h"

namespace chromalyst::store {
namespace {

using colorimetry::PlanePoint;
using quality::Colour;
using quality::Scene;
using quality::SceneShape;
using quality::SceneText;

// Margins around the plot area in pixels: value labels sit in the wide left margin, and time
// labels and the period line sit in the bottom one.
constexpr int kLeft = 90, kRight = 24, kTop = 44, kBottom = 56;
constexpr double kTextPx = 12;
// Above this many readings no dots are drawn, only the line.
constexpr int kMostDots = 200;
constexpr Colour kInk{0, 0, 0, 255};
constexpr Colour kGrid{220, 220, 220, 255};
constexpr Colour kLine{31, 90, 170, 255};

// The smallest step of 1, 2 or 5 times a power of ten that leaves at most
// `most` steps across `span`.
double RoundStep(double span, int most) {
  // A zero, negative or NaN span gets step 1, because the logarithm below needs a positive value.
  if (!(span > 0)) return 1;
  const double raw = span / most;
  // power is the largest power of ten not above raw, and the first of 1, 2, 5 or 10 times it that
  // reaches raw wins. For span 37 and most 6, raw is about 6.17 and power is 1; 1, 2 and 5 fall
  // short, so the step is 10.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * power >= raw) return factor * power;
  }
  return 10 * power;
}

// Time steps a clock reads well, in milliseconds.
std::int64_t TimeStep(std::int64_t spanMs, int most) {
  static constexpr std::array<std::int64_t, 19> kSteps{
      1000,   2000,    5000,    10000,   15000,    30000,    60000,    120000,   300000,   600000,
      900000, 1800000, 3600000, 7200000, 10800000, 21600000, 43200000, 86400000, 604800000};
  // The first step giving at most `most` steps wins. For an hour (3,600,000 ms) and most 8,
  // 300,000 gives 12 steps and 600,000 gives 6, so ticks are 600,000 ms apart.
  for (const std::int64_t step : kSteps) {
    if (spanMs / step <= most) return step;
  }
  // Past the largest step, a whole multiple of it is used. A span of 100 of them with most 8 gives
  // 100 / 8 + 1 = 13 per step, so about 7.7 steps.
  return kSteps.back() * (spanMs / (kSteps.back() * most) + 1);
}

std::string ValueLabel(double value, double step) {
  // Enough decimals to show one step: 0.01 gives 2, 0.5 gives 1 and 10 gives 0. The 1e-9 stops a
  // log10 that comes out a hair under a whole number, as can happen for 0.001, from adding a
  // decimal.
  const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
  char text[48];
  // Values within half a step of zero print as 0, so the error summed up by the grid loop cannot
  // show as -0.00.
  std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value) < step / 2 ? 0.0 : value);
  return text;
}

std::string TimeLabel(std::int64_t ms, bool withDate, bool withSeconds) {
  const auto t = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  // localtime_r fills the caller's tm rather than a shared one.
  localtime_r(&t, &tm);
  char text[48];
  const char* format = withDate ? (withSeconds ? "%m-%d %H:%M:%S" : "%m-%d %H:%M")
                                : (withSeconds ? "%H:%M:%S" : "%H:%M");
  std::strftime(text, sizeof text, format, &tm);
  return text;
}

SceneShape Segment(PlanePoint a, PlanePoint b, Colour colour, double width) {
  SceneShape s;
  s.points = {a, b};
  s.stroke = colour;
  s.strokeWidth = width;
  return s;
}

}  // namespace

// The first reading is taken as the left edge and the last as the right, and the thinning below
// groups neighbours, so the series is treated as sorted by time.
quality::Scene LayOutTrend(std::span<const TimedValue> series, const std::string& title, int width,
                           int height) {
  // Both checks throw Error: one when there are no readings, the other when the plot area would be
  // under 50 pixels either way (width under 164 or height under 150).
  if (series.empty()) throw Error("There are no readings to plot.");
  if (width < kLeft + kRight + 50 || height < kTop + kBottom + 50) {
    throw Error("The picture is too small for a trend.");
  }
  Scene scene;
  scene.width = width;
  scene.height = height;
  const double plotW = width - kLeft - kRight;
  const double plotH = height - kTop - kBottom;

  // Extremes are taken by value only; both iterators are valid because the series is not empty.
  auto [lowest, highest] = std::minmax_element(
      series.begin(), series.end(),
      [](const TimedValue& a, const TimedValue& b) { return a.value < b.value; });
  double low = lowest->value, high = highest->value;
  // A flat series would make high - low zero, and y divides by it. All readings at 5.0 give room
  // 0.05, so the range is 4.95 to 5.05; all readings at zero fall back to 1e-9.
  if (high - low < 1e-12 * std::max(1.0, std::fabs(high))) {  // a flat line: give it room
    const double room = std::max(std::fabs(high) * 0.01, 1e-9);
    low -= room;
    high += room;
  }
  // Snaps the range outward to whole steps, so the outer grid lines carry round labels: 4.95 to
  // 5.05 gives step 0.02 and a range of 4.94 to 5.06.
  const double valueStep = RoundStep(high - low, 6);
  low = std::floor(low / valueStep) * valueStep;
  high = std::ceil(high / valueStep) * valueStep;
  std::int64_t first = series.front().takenAtMs, last = series.back().takenAtMs;
  // A single moment is spread over a minute, so x never divides by zero and the reading lands in
  // the middle.
  if (last == first) {
    first -= 30000;
    last += 30000;
  }
  const auto x = [&](std::int64_t ms) {
    return kLeft + plotW * static_cast<double>(ms - first) / static_cast<double>(last - first);
  };
  // Larger values go up: y(high) is kTop and y(low) is the bottom of the plot area.
  const auto y = [&](double v) { return kTop + plotH * (high - v) / (high - low); };

  // Grid and value labels.
  for (double v = low; v <= high + valueStep / 2; v += valueStep) {
    // The loop runs to half a step past high because v is summed in floating point; a rounding
    // error could otherwise skip the top line.
    scene.shapes.push_back(Segment({kLeft, y(v)}, {kLeft + plotW, y(v)}, kGrid, 1));
    scene.texts.push_back(
        {{8, y(v) + kTextPx / 3}, ValueLabel(v, valueStep), kInk, kTextPx, false});
  }
  const std::int64_t timeStep = TimeStep(last - first, 8);
  // Dates join the labels when the span reaches a day or the first and last readings fall on
  // different local dates; the first five characters compared are month and day.
  const bool withDate = last - first >= 86400000 || TimeLabel(first, true, false).substr(0, 5) !=
                                                        TimeLabel(last, true, false).substr(0, 5);
  // Seconds show only when ticks are less than a minute apart.
  const bool withSeconds = timeStep < 60000;
  // Steps are counted in local time, so ticks fall on round clock times.
  std::tm zone{};
  const auto firstSeconds = static_cast<std::time_t>(first / 1000);
  localtime_r(&firstSeconds, &zone);
  // tm_gmtoff is the zone's offset east of UTC in seconds, taken at the first reading, and the
  // same offset serves the whole span.
  const std::int64_t offset = static_cast<std::int64_t>(zone.tm_gmtoff) * 1000;
  // Shifts into local time, takes the next whole step after first, then shifts back. With offset
  // +1 h and hourly steps, a first reading at 10:20 UTC (11:20 local) gets its first tick at 11:00
  // UTC, which is noon local. Ticks stop before last.
  for (std::int64_t t = ((first + offset) / timeStep + 1) * timeStep - offset; t < last;
       t += timeStep) {
    scene.shapes.push_back(Segment({x(t), kTop}, {x(t), kTop + plotH}, kGrid, 1));
    scene.texts.push_back(
        {{x(t), kTop + plotH + 18}, TimeLabel(t, withDate, withSeconds), kInk, kTextPx, true});
  }
  scene.shapes.push_back(Segment({kLeft, kTop + plotH}, {kLeft + plotW, kTop + plotH}, kInk, 1));
  scene.shapes.push_back(Segment({kLeft, kTop}, {kLeft, kTop + plotH}, kInk, 1));

  // The line: every reading, or the extremes of each pixel column.
  SceneShape line;
  line.stroke = kLine;
  line.strokeWidth = 1.5;
  // With at most two readings per pixel of plot width, the line takes each reading as it is.
  if (series.size() <= static_cast<std::size_t>(2 * plotW)) {
    for (const TimedValue& r : series) line.points.push_back({x(r.takenAtMs), y(r.value)});
  } else {
    std::size_t i = 0;
    while (i < series.size()) {
      // x is cut to a whole pixel column, and readings are gathered until the column changes; this
      // relies on the time order.
      const auto column = static_cast<long>(x(series[i].takenAtMs));
      double colLow = series[i].value, colHigh = series[i].value;
      const double entry = series[i].value;
      std::size_t j = i;
      while (j < series.size() && static_cast<long>(x(series[j].takenAtMs)) == column) {
        colLow = std::min(colLow, series[j].value);
        colHigh = std::max(colHigh, series[j].value);
        ++j;
      }
      const double exit = series[j - 1].value;
      const double px = static_cast<double>(column);
      // Each column gives four points at the same x: the first value, the lowest, the highest and
      // the last. Values 3, 7, 1, 4 give 3, 1, 7, 4, so the vertical stroke covers the whole
      // excursion and the line joins its neighbours at real values.
      for (const double v : {entry, colLow, colHigh, exit}) line.points.push_back({px, y(v)});
      i = j;
    }
  }
  scene.shapes.push_back(line);
  // Each dot is a filled 5 by 5 pixel square centred on the reading.
  if (series.size() <= kMostDots) {
    for (const TimedValue& r : series) {
      SceneShape dot;
      const double cx = x(r.takenAtMs), cy = y(r.value);
      dot.points = {
          {cx - 2.5, cy - 2.5}, {cx + 2.5, cy - 2.5}, {cx + 2.5, cy + 2.5}, {cx - 2.5, cy + 2.5}};
      dot.closed = true;
      dot.fill = kLine;
      scene.shapes.push_back(dot);
    }
  }
  scene.texts.push_back({{kLeft, 26}, title, kInk, 15, false});
  // The caption under the time axis gives the first and last times, with date and seconds, and the
  // number of readings.
  const std::string period = TimeLabel(series.front().takenAtMs, true, true) + " to " +
                             TimeLabel(series.back().takenAtMs, true, true) + ", " +
                             std::to_string(series.size()) + " readings";
  scene.texts.push_back(
      {{kLeft + plotW / 2, static_cast<double>(height - 12)}, period, kInk, kTextPx, true});
  return scene;
}

}  // namespace chromalyst::store
