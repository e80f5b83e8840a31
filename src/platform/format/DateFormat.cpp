/*
 * Formats a LocalDateTime by reading the pattern in runs of one repeated character: letter runs,
 * in either case, become zero-padded fields, and other runs are copied.
 */
#include "platform/format/DateFormat.h"

namespace chromalyst::format {
namespace {

std::string Padded(int value, std::size_t width) {
  std::string text = std::to_string(value);
  // Pads but never cuts: 7 at width 2 gives "07", while 2024 at width 2 stays "2024".
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

std::string FormatDateTime(std::string_view pattern, const LocalDateTime& time) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    std::size_t run = 1;
    while (i + run < pattern.size() && (pattern[i + run] == c)) ++run;
    switch (lower) {
      case 'd':
        out += Padded(time.day, run >= 2 ? 2 : 1);
        break;
      case 'm':
        out += Padded(time.month, run >= 2 ? 2 : 1);
        break;
      case 'y':
        // One or two y's give the last two digits (2024 gives "24"); three or more give "2024".
        out += run <= 2 ? Padded(time.year % 100, 2) : Padded(time.year, 4);
        break;
      case 'h':
        out += Padded(time.hour, run >= 2 ? 2 : 1);
        break;
      case 'n':
        out += Padded(time.minute, run >= 2 ? 2 : 1);
        break;
      case 's':
        out += Padded(time.second, run >= 2 ? 2 : 1);
        break;
      default:
        out.append(pattern.substr(i, run));
        break;
    }
    i += run;
  }
  return out;
}

std::string SaveTimeStamp(const LocalDateTime& time) {
  return FormatDateTime("dd_mm_yy hh.nn.ss", time);
}

std::string ReportDate(const LocalDateTime& time) {
  return FormatDateTime("dd.mm.yyy", time);
}

}  // namespace chromalyst::format
