#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace chromalyst::store {

// Count, mean, sample standard deviation (n − 1), minimum and maximum of
// the values there are. What cannot be formed is NaN: all four without
// values, the deviation with one value.
struct Summary {
  std::int64_t n = 0;
  double mean = std::numeric_limits<double>::quiet_NaN();
  double sd = std::numeric_limits<double>::quiet_NaN();
  double min = std::numeric_limits<double>::quiet_NaN();
  double max = std::numeric_limits<double>::quiet_NaN();
};

// NaN values are left out (an undefined CCT, an Ra that could not be formed).
Summary Summarise(std::span<const double> values);

// The same, a value at a time, for values read once and not kept: Welford's
// updates, which stay exact where a sum of squares would cancel.
class RunningSummary {
 public:
  void Add(double value);
  Summary Result() const;

 private:
  std::int64_t n_ = 0;
  double mean_ = 0;
  double squares_ = 0;
  double min_ = 0;
  double max_ = 0;
};

// One reading of a quantity at a time.
struct TimedValue {
  std::int64_t takenAtMs = 0;
  std::int64_t id = 0;
  double value = 0;
};

// IES LM-79 manner: a source is stable when `count` readings taken
// `intervalMs` apart, over (count − 1) × interval, vary by less than
// `limitPercent` ((max − min) / mean). The exact figures of the standard
// could not be checked, so they are settings.
struct StabilisationSettings {
  int count = 3;
  std::int64_t intervalMs = 15 * 60 * 1000;
  double limitPercent = 0.5;
};

enum class Stability {
  Stable,
  Unstable,
  TooFewReadings,  // the readings do not span the period (or are too few)
};

// The judgement and the figures it used, so the user can check it.
struct StabilisationJudgement {
  Stability verdict = Stability::TooFewReadings;
  std::vector<TimedValue> readings;  // the readings taken, oldest first
  double variationPercent = std::numeric_limits<double>::quiet_NaN();  // (max − min) / mean
  double mean = std::numeric_limits<double>::quiet_NaN();
  std::int64_t spanMs = 0;    // from the first reading taken to the last
  std::int64_t neededMs = 0;  // (count − 1) × interval
  StabilisationSettings settings;
};

// Judges the latest period of `series` (in time order): the last reading,
// and for each step back one interval the reading nearest that moment, if
// one lies within half an interval of it and is not already taken.
StabilisationJudgement JudgeStabilisation(std::span<const TimedValue> series,
                                          const StabilisationSettings& settings);

}  // namespace chromalyst::store
