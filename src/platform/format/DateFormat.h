#pragma once

#include <string>
#include <string_view>

namespace chromalyst::format {

// A local calendar time, as the clock gave it.
struct LocalDateTime {
  int year = 0;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
};

// Date-time patterns: d/dd day, m/mm month, yy two-digit year, yyy or more the
// four-digit year, h/hh hour (24-hour), n/nn minutes, s/ss seconds; every
// other character is copied as it stands.
std::string FormatDateTime(std::string_view pattern, const LocalDateTime& time);

// The base of every saved file name, "dd_mm_yy hh.nn.ss": 05_03_24 14.07.09.
std::string SaveTimeStamp(const LocalDateTime& time);
// "dd.mm.yyy": 05.03.2024.
std::string ReportDate(const LocalDateTime& time);

}  // namespace chromalyst::format
