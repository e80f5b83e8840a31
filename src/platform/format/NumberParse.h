#pragma once

#include <cstdint>
#include <string_view>

#include "platform/format/NumberFormat.h"

namespace chromalyst::format {

// Whole numbers: optional leading blanks, optional sign, digits, nothing else.
// Throws chromalyst::Error "'abc' is not a valid integer value" otherwise, and
// when the number does not fit the result type.
std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);

// Decimal numbers: optional blanks around, optional sign, digits with the
// user's separator as the only decimal separator, optional exponent. Throws
// chromalyst::Error "'x' is not a valid floating point value" otherwise.
double ParseFloat(std::string_view text, const FormatSettings& settings);

}  // namespace chromalyst::format
