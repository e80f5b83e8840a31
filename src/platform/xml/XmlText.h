#pragma once

#include <string>
#include <string_view>

namespace chromalyst::xml {

// Text as XML character data or an attribute value: markup and quotes
// escaped, bytes that are no UTF-8 replaced by U+FFFD and control characters
// XML 1.0 does not allow by blanks, so a document stays well-formed whatever
// a user typed.
std::string EscapedText(std::string_view text);

}  // namespace chromalyst::xml
