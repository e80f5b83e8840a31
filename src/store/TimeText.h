#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace chromalyst::store {

// Milliseconds since 1970-01-01 UTC, now.
std::int64_t NowUtcMs();

// ISO 8601 in UTC with milliseconds: "2024-03-05T12:00:00.123Z".
std::string FormatIsoUtc(std::int64_t ms);
// The local time for a person: "2024-03-05 13:00:00".
std::string FormatLocal(std::int64_t ms);

// A moment as a user writes it: ISO 8601 ("2024-03-05", "2024-03-05 14:07",
// "2024-03-05T14:07:09.5", with "Z" or "+03:00" for a zone; without a zone
// it is local time), or a time ago ("90s", "30min", "2h", "7d", "2w"). A
// date alone is its first millisecond, or its last when `endOfDay`. None
// when the text is neither.
std::optional<std::int64_t> ParseMoment(const std::string& text, std::int64_t nowMs, bool endOfDay);

}  // namespace chromalyst::store
