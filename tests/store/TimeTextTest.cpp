// Moments as users write them, and as the library writes them.
#include "store/TimeText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace chromalyst::store {
namespace {

// One hour in milliseconds; the cases below build every moment from this and kMarch5.
constexpr std::int64_t kHour = 3'600'000;
// 2024-03-05 00:00:00 UTC.
constexpr std::int64_t kMarch5 = 1709596800000;

// Local time three hours ahead of UTC all year, so the cases hold anywhere.
class TimeTextTest : public ::testing::Test {
 protected:
  // "XYZ-3" is a POSIX zone three hours east of UTC, since POSIX inverts the sign; tzset makes the
  // C library reread TZ before the parser runs.
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    saved_ = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
    ::setenv("TZ", "XYZ-3", 1);
    ::tzset();
  }
  // Restores or removes TZ and calls tzset again, so later tests see the zone they started with.
  void TearDown() override {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  std::optional<std::string> saved_;
};

TEST_F(TimeTextTest, ReadsWhatUsersWrite) {
  const std::int64_t now = kMarch5 + 12 * kHour;
  struct Case {
    const char* text;
    bool endOfDay;
    std::optional<std::int64_t> ms;
  };
  // At UTC+3 a bare date starts 3 h before kMarch5; with endOfDay it ends 1 ms before the next
  // local midnight, 21 h after kMarch5. Relative forms count back from now, which is noon UTC.
  const std::vector<Case> cases{
      {"2024-03-05T00:00:00Z", false, kMarch5},
      {"2024-03-05 14:07:09.5Z", false, kMarch5 + 14 * kHour + 7 * 60000 + 9500},
      {"2024-03-05T03:00+03:00", false, kMarch5},
      {"2024-03-04T21:00-0300", false, kMarch5},
      {"2024-03-05", false, kMarch5 - 3 * kHour},      // local midnight
      {"2024-03-05", true, kMarch5 + 21 * kHour - 1},  // to the day's end
      {"2024-03-05 03:00", false, kMarch5},            // local
      {"2h", false, now - 2 * kHour},
      {"30min", false, now - kHour / 2},
      {"7d", false, now - 7 * 24 * kHour},
      {"2024-02-30", false, std::nullopt},
      {"2024-03-05 25:00", false, std::nullopt},
      {"yesterday", false, std::nullopt},
      {"5", false, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMoment(c.text, now, c.endOfDay), c.ms) << c.text;
}

TEST_F(TimeTextTest, WritesUtcAndLocal) {
  EXPECT_EQ(FormatIsoUtc(kMarch5 + 14 * kHour + 123), "2024-03-05T14:00:00.123Z");
  // At -1 ms the time rounds down into the previous second, not toward zero.
  EXPECT_EQ(FormatIsoUtc(-1), "1969-12-31T23:59:59.999Z");
  // Local text drops the milliseconds: 14:00 UTC shows as 17:00.
  EXPECT_EQ(FormatLocal(kMarch5 + 14 * kHour + 999), "2024-03-05 17:00:00");
}

}  // namespace
}  // namespace chromalyst::store
