#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace chromalyst::format {

// What the user's regional settings decide about numbers: ',' under a Russian
// locale, '.' under an English one. The UI takes it from the locale.
struct FormatSettings {
  char decimalSeparator = '.';
};

// A signed fixed-point number holding value × 10000, formatted exactly.
struct FixedPoint4 {
  std::int64_t raw = 0;
};
inline constexpr std::int64_t FixedPointScale = 10000;

// Fixed format: rounded to `decimals` places (half away from zero on the exact
// value); general format with `precision` digits when the integer part of the
// rounded value has more than `precision` digits.
std::string FormatFixed(double value, int precision, int decimals, const FormatSettings& settings);
std::string FormatFixed(FixedPoint4 value, int precision, int decimals,
                        const FormatSettings& settings);

// General format: at most `precision` significant digits, no trailing zeros;
// exponent notation ("1.23E3", "9E-6") below 0.00001 or when the integer part
// has more than `precision` digits.
std::string FormatGeneral(double value, int precision, const FormatSettings& settings);
std::string FormatGeneral(FixedPoint4 value, int precision, const FormatSettings& settings);

// A whole number in decimal, minus sign when negative.
std::string FormatWhole(std::int64_t value);

// printf-style patterns with "%d", "%W.Nf", "%s" and "%%". "%d" takes a whole
// number, "%f" a double or a fixed-point number, "%s" a text. A pattern that
// does not fit its arguments throws chromalyst::Error.
using FormatArg = std::variant<std::int64_t, double, FixedPoint4, std::string_view>;
std::string FormatPattern(std::string_view pattern, std::initializer_list<FormatArg> args,
                          const FormatSettings& settings);

}  // namespace chromalyst::format
