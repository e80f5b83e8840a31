/*
 * Summarises lists of numbers, either a whole span in two passes (the mean first, then the squared
 * deviations from it) or one value at a time through RunningSummary; both skip NaN.
 * JudgeStabilisation takes the last reading of a time-ordered series and, for each earlier
 * interval step, one nearby reading. It then passes their values to Summarise and sets the
 * percentage variation and the verdict against the limit in the settings.
 */
#include "store/Statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/Error.h"

namespace chromalyst::store {

Summary Summarise(std::span<const double> values) {
  Summary s;
  double sum = 0;
  for (const double v : values) {
    if (std::isnan(v)) continue;
    // The n == 0 test lets the first kept value set min and max, so the NaN defaults never enter a
    // comparison.
    if (s.n == 0 || v < s.min) s.min = v;
    if (s.n == 0 || v > s.max) s.max = v;
    sum += v;
    ++s.n;
  }
  if (s.n == 0) return s;
  s.mean = sum / static_cast<double>(s.n);
  // With a single value the deviation stays NaN, because n − 1 would be zero.
  if (s.n < 2) return s;
  // Deviations from the mean: no cancellation of large squares.
  double squares = 0;
  for (const double v : values) {
    if (!std::isnan(v)) squares += (v - s.mean) * (v - s.mean);
  }
  // Example: 1, 2 and 3 give mean 2, squares 1 + 0 + 1 = 2 and sd √(2 / 2) = 1.
  s.sd = std::sqrt(squares / static_cast<double>(s.n - 1));
  return s;
}

void RunningSummary::Add(double value) {
  if (std::isnan(value)) return;
  if (n_ == 0 || value < min_) min_ = value;
  if (n_ == 0 || value > max_) max_ = value;
  ++n_;
  // Welford's update: delta is taken against the old mean and the second factor against the new
  // one. Example: adding 1 gives mean 1 and squares 0; adding 3 gives delta 2, mean 2 and squares
  // 2 × 1 = 2, so the sd is √2.
  const double delta = value - mean_;
  mean_ += delta / static_cast<double>(n_);
  squares_ += delta * (value - mean_);
}

Summary RunningSummary::Result() const {
  Summary s;
  s.n = n_;
  if (n_ == 0) return s;
  s.mean = mean_;
  s.min = min_;
  s.max = max_;
  if (n_ > 1) s.sd = std::sqrt(squares_ / static_cast<double>(n_ - 1));
  return s;
}

StabilisationJudgement JudgeStabilisation(std::span<const TimedValue> series,
                                          const StabilisationSettings& settings) {
  // Written as !(limitPercent > 0) so that a NaN limit is rejected as well.
  if (settings.count < 2 || settings.intervalMs <= 0 || !(settings.limitPercent > 0)) {
    throw Error("The stabilisation needs at least 2 readings, an interval and a limit above 0.");
  }
  StabilisationJudgement j;
  j.settings = settings;
  // Example: count 3 and 15 minutes give 30 minutes.
  j.neededMs = (settings.count - 1) * settings.intervalMs;
  // An empty series leaves the verdict at TooFewReadings, with no readings and spanMs 0.
  if (series.empty()) return j;

  const TimedValue& last = series.back();
  // Indices are gathered from the newest backwards, starting with the last reading.
  std::vector<std::size_t> taken{series.size() - 1};
  for (int step = 1; step < settings.count; ++step) {
    const std::int64_t target = last.takenAtMs - step * settings.intervalMs;
    // lower_bound requires the series to be sorted by takenAtMs.
    const auto after =
        std::lower_bound(series.begin(), series.end(), target,
                         [](const TimedValue& r, std::int64_t t) { return r.takenAtMs < t; });
    std::optional<std::size_t> best;
    // A candidate must lie within half an interval of the target, for example 450000 ms for 15
    // minutes. Because the test is <=, a tie goes to the later of the two candidates.
    std::int64_t bestDistance = settings.intervalMs / 2;
    // The nearest is the first at or after the moment or the one before it.
    for (auto it = after == series.begin() ? after : after - 1; it != series.end() && it <= after;
         ++it) {
      const auto index = static_cast<std::size_t>(it - series.begin());
      const std::int64_t distance = std::llabs(it->takenAtMs - target);
      if (distance <= bestDistance && std::find(taken.begin(), taken.end(), index) == taken.end()) {
        best = index;
        bestDistance = distance;
      }
    }
    // The search stops at the first step that has no reading. The judgement then has fewer than
    // count readings and stays TooFewReadings.
    if (!best) break;
    taken.push_back(*best);
  }
  // Reversed so that the readings run oldest first.
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) j.readings.push_back(series[*it]);
  j.spanMs = j.readings.back().takenAtMs - j.readings.front().takenAtMs;
  if (static_cast<int>(j.readings.size()) < settings.count) return j;

  std::vector<double> values;
  for (const TimedValue& r : j.readings) values.push_back(r.value);
  const Summary s = Summarise(values);
  j.mean = s.mean;
  // A mean of zero leaves the variation NaN, and the comparison below then yields Unstable.
  // Example: 100, 100.2 and 100.4 give 0.4 / 100.2 × 100 ≈ 0.40 %, which is below 0.5, so the
  // verdict is Stable.
  if (s.mean != 0) j.variationPercent = (s.max - s.min) / std::fabs(s.mean) * 100.0;
  j.verdict = j.variationPercent < settings.limitPercent ? Stability::Stable : Stability::Unstable;
  return j;
}

}  // namespace chromalyst::store
