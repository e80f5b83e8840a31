/*
 * Turns numbers into report text through DecimalDigits, the exact decimal expansion of a double or
 * four-place fixed-point value, so rounding acts on true digits. FixedText rounds to a count of
 * decimals and falls back to GeneralText. GeneralText rounds to significant digits and picks plain
 * or exponent notation. FormatPattern parses printf-like specifiers and sends each argument,
 * checked against its variant type, to these formatters.
 */
#include "platform/format/NumberFormat.h"

#include <cmath>
#include <vector>

#include "platform/Error.h"
#include "platform/format/DecimalDigits.h"

namespace chromalyst::format {
namespace {

// A value that is not finite cannot be computed: it reads "NaN", as number
// fields show such a quantity, and no spreadsheet program that opens a
// report reads the word as a number.
std::string NonFinite() {
  return "NaN";
}

std::string Sign(const DecimalDigits& d) {
  // Zero never takes a sign, so -0.001 rounded to two decimals prints "0.00".
  return d.negative && !d.IsZero() ? "-" : "";
}

// The digit at position i counted from the first significant one; zeros
// beyond the stored digits.
char DigitAt(const DecimalDigits& d, int i) {
  // Positions before the first digit or past the last read as zeros, which is how IntegerPart and
  // the fraction loops pad.
  if (i < 0 || i >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(i)];
}

std::string IntegerPart(const DecimalDigits& d) {
  if (d.exponent <= 0) return "0";
  std::string text;
  // Digits "123" with exponent 5 give "12300".
  for (int i = 0; i < d.exponent; ++i) text += DigitAt(d, i);
  return text;
}

std::string GeneralText(const DecimalDigits& value, int precision, char sep) {
  DecimalDigits d = value.RoundedToSignificant(precision);
  if (d.IsZero()) return "0";
  std::string text = Sign(d);
  // exponent < -4 is exactly |d| < 0.00001.
  if (d.exponent > precision || d.exponent < -4) {
    text += d.digits[0];
    if (d.digits.size() > 1) {
      text += sep;
      text += d.digits.substr(1);
    }
    text += 'E';
    text += std::to_string(d.exponent - 1);
    return text;
  }
  text += IntegerPart(d);
  // Fraction digits start at index exponent, negative below 1: digits "123" with exponent -2 give
  // fractionCount 5 and "0.00123".
  int fractionCount = static_cast<int>(d.digits.size()) - d.exponent;
  if (fractionCount > 0) {
    text += sep;
    for (int i = 0; i < fractionCount; ++i) text += DigitAt(d, d.exponent + i);
  }
  return text;
}

std::string FixedDigits(const DecimalDigits& rounded, int decimals, char sep) {
  std::string text = Sign(rounded) + IntegerPart(rounded);
  if (decimals > 0) {
    text += sep;
    // 3.14159 rounded to 2 decimals is digits "314" with exponent 1, giving "3", the separator and
    // "14".
    for (int i = 0; i < decimals; ++i) text += DigitAt(rounded, rounded.exponent + i);
  }
  return text;
}

std::string FixedText(const DecimalDigits& value, int precision, int decimals, char sep) {
  DecimalDigits rounded = value.RoundedToDecimals(decimals);
  // The switch tests the rounded value but formats the original: 123456.7 at precision 5 with 2
  // decimals rounds to exponent 6 > 5 and prints "1.2346E5".
  if (rounded.exponent > precision) return GeneralText(value, precision, sep);
  return FixedDigits(rounded, decimals, sep);
}

[[noreturn]] void BadPattern(std::string_view pattern) {
  throw Error("Format '" + std::string(pattern) + "' invalid or incompatible with argument");
}

}  // namespace

std::string FormatFixed(double value, int precision, int decimals, const FormatSettings& settings) {
  if (!std::isfinite(value)) return NonFinite();
  return FixedText(DecimalDigits::FromDouble(value), precision, decimals,
                   settings.decimalSeparator);
}

std::string FormatFixed(FixedPoint4 value, int precision, int decimals,
                        const FormatSettings& settings) {
  // A fixed-point value is always finite, so no NaN check is needed.
  return FixedText(DecimalDigits::FromScaled(value.raw, 4), precision, decimals,
                   settings.decimalSeparator);
}

std::string FormatGeneral(double value, int precision, const FormatSettings& settings) {
  if (!std::isfinite(value)) return NonFinite();
  return GeneralText(DecimalDigits::FromDouble(value), precision, settings.decimalSeparator);
}

std::string FormatGeneral(FixedPoint4 value, int precision, const FormatSettings& settings) {
  return GeneralText(DecimalDigits::FromScaled(value.raw, 4), precision, settings.decimalSeparator);
}

std::string FormatWhole(std::int64_t value) {
  return std::to_string(value);
}

std::string FormatPattern(std::string_view pattern, std::initializer_list<FormatArg> args,
                          const FormatSettings& settings) {
  std::string out;
  auto next = args.begin();
  std::size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    // "%%" writes one '%' and takes no argument.
    if (i < pattern.size() && pattern[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    int width = 0;
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
      width = width * 10 + (pattern[i++] - '0');
    int decimals = -1;
    if (i < pattern.size() && pattern[i] == '.') {
      ++i;
      decimals = 0;
      while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
        decimals = decimals * 10 + (pattern[i++] - '0');
    }
    // A specifier cut off at the end of the pattern, or one with no argument left, throws;
    // arguments left over are ignored.
    if (i >= pattern.size() || next == args.end()) BadPattern(pattern);
    char conversion = pattern[i++];
    const FormatArg& arg = *next++;
    std::string text;
    if (conversion == 'd') {
      const auto* whole = std::get_if<std::int64_t>(&arg);
      if (whole == nullptr) BadPattern(pattern);
      text = FormatWhole(*whole);
    } else if (conversion == 'f') {
      // Without ".N", %f prints two decimals.
      int places = decimals < 0 ? 2 : decimals;
      // The precision bound is never reached here: patterns print every digit.
      constexpr int kNoSwitch = 1 << 20;
      if (const auto* real = std::get_if<double>(&arg)) {
        text = FormatFixed(*real, kNoSwitch, places, settings);
      } else if (const auto* fixed = std::get_if<FixedPoint4>(&arg)) {
        text = FormatFixed(*fixed, kNoSwitch, places, settings);
      } else {
        BadPattern(pattern);
      }
    } else if (conversion == 's') {
      const auto* str = std::get_if<std::string_view>(&arg);
      if (str == nullptr) BadPattern(pattern);
      text = std::string(*str);
    } else {
      BadPattern(pattern);
    }
    // Width pads on the left with spaces and never truncates: "%8.3f" with 3.14159 gives "
    // 3.142".
    if (static_cast<int>(text.size()) < width)
      text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    out += text;
  }
  return out;
}

}  // namespace chromalyst::format
