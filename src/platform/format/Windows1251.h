#pragma once

#include <string>
#include <string_view>

namespace chromalyst::format {

// UTF-8 text as Windows-1251 bytes. A character outside the code page, and a
// byte that is no valid UTF-8, becomes '?'.
std::string EncodeWindows1251(std::string_view utf8);

// Windows-1251 bytes as UTF-8 text; the one unassigned byte (0x98) becomes
// U+FFFD.
std::string DecodeWindows1251(std::string_view bytes);

}  // namespace chromalyst::format
