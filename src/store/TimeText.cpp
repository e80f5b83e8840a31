/*
 * Converts between millisecond Unix times and text. Format writes a time as ISO UTC with
 * milliseconds, or as local time to the second. ParseMoment reads either a span back from now,
 * such as "15min", or an ISO date with optional time, fraction and zone. A time without a zone is
 * taken as local time, and for a bare date endOfDay moves the result to that day's last
 * millisecond.
 */
#include "store/TimeText.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <regex>

namespace chromalyst::store {
namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kDay = 86'400'000;

// Floor division, so times before 1970 split into day and millisecond right.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // Plain division truncates toward zero; this rounds down. For example, FloorDiv(−1500, 1000) is
  // −2, not −1, so −1500 ms becomes second −2 plus 500 ms.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

std::string Format(std::int64_t ms, bool utc) {
  const std::int64_t seconds = FloorDiv(ms, kSecond);
  const auto millis = static_cast<int>(ms - seconds * kSecond);
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // "?" when the time cannot be converted to a calendar date.
  if (utc ? gmtime_r(&t, &tm) == nullptr : localtime_r(&t, &tm) == nullptr) return "?";
  char text[64];
  if (utc) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  }
  return text;
}

}  // namespace

std::int64_t NowUtcMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string FormatIsoUtc(std::int64_t ms) {
  return Format(ms, true);
}

std::string FormatLocal(std::int64_t ms) {
  return Format(ms, false);
}

std::optional<std::int64_t> ParseMoment(const std::string& text, std::int64_t nowMs,
                                        bool endOfDay) {
  static const std::regex ago(R"(^(\d{1,9})(s|min|h|d|w)$)");
  static const std::regex iso(
      R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3})\d*)?)?)?)"
      R"((Z|[+-]\d{2}:?\d{2})?$)");
  std::smatch m;
  if (std::regex_match(text, m, ago)) {
    // At most nine digits. For example, "2h" gives nowMs − 7,200,000.
    const std::int64_t count = std::stoll(m[1]);
    const std::string unit = m[2];
    const std::int64_t each = unit == "s"     ? kSecond
                              : unit == "min" ? 60 * kSecond
                              : unit == "h"   ? 3600 * kSecond
                              : unit == "d"   ? kDay
                                              : 7 * kDay;
    return nowMs - count * each;
  }
  if (!std::regex_match(text, m, iso)) return std::nullopt;
  std::tm tm{};
  tm.tm_year = std::stoi(m[1]) - 1900;
  tm.tm_mon = std::stoi(m[2]) - 1;
  tm.tm_mday = std::stoi(m[3]);
  const bool dateOnly = !m[4].matched;
  tm.tm_hour = dateOnly ? 0 : std::stoi(m[4]);
  tm.tm_min = dateOnly ? 0 : std::stoi(m[5]);
  tm.tm_sec = m[6].matched ? std::stoi(m[6]) : 0;
  // Second 60 is allowed for a leap second. A day that does not exist in its month passes here and
  // is caught after normalization.
  if (tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
      tm.tm_sec > 60) {
    return std::nullopt;
  }
  std::int64_t millis = 0;
  if (m[7].matched) {
    std::string digits = m[7];
    // The fraction is padded to milliseconds, so ".5" gives 500. Digits after the third are
    // matched but dropped.
    digits.resize(3, '0');
    millis = std::stoi(digits);
  }
  const int day = tm.tm_mday;
  std::int64_t seconds = 0;
  // With a zone, the fields are read as UTC and the offset is then removed: "+02:00" or "+0200"
  // subtracts 7200 s. The minutes are always the last two characters, with or without the colon.
  if (m[8].matched) {
    seconds = timegm(&tm);
    const std::string zone = m[8];
    if (zone != "Z") {
      const int hours = std::stoi(zone.substr(1, 2));
      const int minutes = std::stoi(zone.substr(zone.size() - 2));
      const int offset = (hours * 60 + minutes) * 60;
      seconds -= zone[0] == '+' ? offset : -offset;
    }
  } else {
    // Without a zone, the time is local. tm_isdst −1 lets mktime decide whether daylight saving
    // applies.
    tm.tm_isdst = -1;
    seconds = std::mktime(&tm);
  }
  // mktime and timegm normalize an impossible day, so 2024-02-30 comes back as 1 March and is
  // rejected here.
  if (tm.tm_mday != day) return std::nullopt;  // 2024-02-30 and the like
  std::int64_t ms = seconds * kSecond + millis;
  if (dateOnly && endOfDay) {
    // The last millisecond before the next local midnight.
    std::tm next{};
    next.tm_year = tm.tm_year;
    next.tm_mon = tm.tm_mon;
    next.tm_mday = day + 1;
    next.tm_isdst = -1;
    // With a zone, the day is 24 h from its start. Without one, mktime normalizes day + 1 across
    // month ends and finds the next local midnight, so a 23- or 25-hour day still ends right. One
    // millisecond is then taken off: "2024-03-05Z" gives 2024-03-05T23:59:59.999Z.
    ms = (m[8].matched ? seconds * kSecond + kDay : std::mktime(&next) * kSecond) - 1;
  }
  return ms;
}

}  // namespace chromalyst::store
