// Count, mean, deviation and the stabilisation judgement, against figures
// worked out by hand.
#include "store/Statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Error.h"

namespace chromalyst::store {
namespace {

// One minute in milliseconds.
constexpr std::int64_t kMinute = 60'000;

TEST(SummariseTest, MatchesHandWorkedFigures) {
  const double nan = std::nan("");
  struct Case {
    std::vector<double> values;
    std::int64_t n;
    double mean, sd, min, max;
  };
  // An empty list gives n 0 and NaN everywhere. A single value has no sample deviation (n - 1 =
  // 0), though its min and max are set. NaN inputs are skipped: 1 and 3 give mean 2 and sd sqrt((1
  // + 1) / 1).
  const std::vector<Case> cases{
      {{}, 0, nan, nan, nan, nan},
      {{7}, 1, 7, nan, 7, 7},
      // 2, 4, 4, 4, 5, 5, 7, 9: mean 5, squares 32, sd sqrt(32/7).
      {{2, 4, 4, 4, 5, 5, 7, 9}, 8, 5, std::sqrt(32.0 / 7.0), 2, 9},
      {{nan, 1, nan, 3}, 2, 2, std::sqrt(2.0), 1, 3},
  };
  for (const Case& c : cases) {
    const Summary s = Summarise(c.values);
    EXPECT_EQ(s.n, c.n);
    for (const auto& [got, want] : {std::pair{s.mean, c.mean}, std::pair{s.sd, c.sd},
                                    std::pair{s.min, c.min}, std::pair{s.max, c.max}}) {
      // NaN never equals itself, so expected NaNs are checked with isnan.
      if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got));
      } else {
        EXPECT_DOUBLE_EQ(got, want);
      }
    }
  }
}

// Turns minutes into millisecond times and numbers the ids from 1 in list order, so the expected
// ids in the cases are positions in the list.
std::vector<TimedValue> Readings(
    std::initializer_list<std::pair<double, double>> minutesAndValues) {
  std::vector<TimedValue> series;
  std::int64_t id = 0;
  for (const auto& [minutes, value] : minutesAndValues) {
    series.push_back({static_cast<std::int64_t>(minutes * kMinute), ++id, value});
  }
  return series;
}

TEST(StabilisationTest, JudgesTheLatestHalfHour) {
  const StabilisationSettings lm79;  // 3 readings, 15 min apart, 0.5 %
  struct Case {
    const char* what;
    std::vector<TimedValue> series;
    Stability verdict;
    std::vector<std::int64_t> taken;  // ids
    double variation;
  };
  // The variation is (max - min) / mean × 100. In "nearest readings" the last reading is at 44
  // min, the targets are 29 and 14 min, and 1000, 1001, 1002 give 2 / 1001 × 100.
  const std::vector<Case> cases{
      // 1000, 1002, 1004: (1004 - 1000) / 1002 = 0.399 %.
      {"settled",
       Readings({{0, 1000}, {15, 1002}, {30, 1004}}),
       Stability::Stable,
       {1, 2, 3},
       400.0 / 1002},
      // 990, 1000, 1000: 10 / 996.67 = 1.003 %.
      {"still warming",
       Readings({{0, 990}, {15, 1000}, {30, 1000}}),
       Stability::Unstable,
       {1, 2, 3},
       1000.0 / (2990.0 / 3)},
      // A warm-up before the half hour does not count; the readings nearest
      // each moment do: 14 and 29 min, not 13 and 31.
      {"nearest readings",
       Readings({{0, 500}, {13, 1100}, {14, 1000}, {29, 1001}, {31, 2000}, {44, 1002}}),
       Stability::Stable,
       {3, 4, 6},
       200.0 / 1001},
      // 15 min before the last, the reading at 0 min is nearest; none is
      // near 30 min before it.
      {"not half an hour yet",
       Readings({{0, 1000}, {15, 1000}, {20, 1000}}),
       Stability::TooFewReadings,
       {1, 3},
       std::nan("")},
      // Nothing within half an interval of 15 min before the last.
      {"a gap",
       Readings({{0, 1000}, {5, 1000}, {30, 1000}}),
       Stability::TooFewReadings,
       {3},
       std::nan("")},
      {"nothing at all", {}, Stability::TooFewReadings, {}, std::nan("")},
  };
  for (const Case& c : cases) {
    const StabilisationJudgement j = JudgeStabilisation(c.series, lm79);
    EXPECT_EQ(j.verdict, c.verdict) << c.what;
    std::vector<std::int64_t> taken;
    for (const TimedValue& r : j.readings) taken.push_back(r.id);
    EXPECT_EQ(taken, c.taken) << c.what;
    if (std::isnan(c.variation)) {
      EXPECT_TRUE(std::isnan(j.variationPercent)) << c.what;
    } else {
      EXPECT_NEAR(j.variationPercent, c.variation, 1e-9) << c.what;
    }
    // neededMs depends only on the settings, 2 intervals × 15 min, even for an empty series.
    EXPECT_EQ(j.neededMs, 30 * kMinute);
  }
}

TEST(StabilisationTest, TakesItsFiguresFromTheSettings) {
  // Four readings 10 min apart within 1 %: 1000..1009 vary by 0.9 %.
  const StabilisationSettings settings{4, 10 * kMinute, 1.0};
  const auto series = Readings({{0, 1000}, {10, 1003}, {20, 1006}, {30, 1009}});
  const StabilisationJudgement j = JudgeStabilisation(series, settings);
  EXPECT_EQ(j.verdict, Stability::Stable);
  EXPECT_EQ(j.readings.size(), 4u);
  EXPECT_EQ(j.spanMs, 30 * kMinute);
  // 1000 to 1009 varies by 9 / 1004.5 × 100 ≈ 0.896 %, under 1 % but over 0.5 %.
  EXPECT_EQ(JudgeStabilisation(series, {4, 10 * kMinute, 0.5}).verdict, Stability::Unstable);
  // Fewer than two readings and a zero interval are refused with Error.
  EXPECT_THROW(JudgeStabilisation(series, {1, kMinute, 0.5}), Error);
  EXPECT_THROW(JudgeStabilisation(series, {3, 0, 0.5}), Error);
}

}  // namespace
}  // namespace chromalyst::store
