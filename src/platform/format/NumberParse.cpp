/*
 * Turns user-typed text into 32-bit or 64-bit integers and into doubles, and throws
 * chromalyst::Error with the original text for anything else. Integers go through one template
 * that builds the value digit by digit with its own overflow check. Decimals are first checked
 * character by character and rewritten into the plain form std::from_chars reads, with the user's
 * decimal separator replaced by '.' and the sign kept aside. A value out of double range then
 * becomes zero when it is tiny, and is rejected when it is huge.
 */
#include "platform/format/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/Error.h"

namespace chromalyst::format {
namespace {

[[noreturn]] void NotInteger(std::string_view text) {
  throw Error("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void NotFloat(std::string_view text) {
  throw Error("'" + std::string(text) + "' is not a valid floating point value");
}

// Only the ASCII digits; locale-dependent digit tests are not used.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

template <typename T>
T ParseWhole(std::string_view text) {
  // Only leading blanks are skipped: a trailing blank reaches the digit loop and is rejected, so
  // "12 " throws.
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Empty text, all blanks, or a lone sign ("+", "-") leave no digits and throw.
  if (i == text.size()) NotInteger(text);
  // Accumulated as a negative number so that the smallest value fits.
  T value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) NotInteger(text);
    T digit = static_cast<T>(text[i] - '0');
    // Rejects the step that would pass the minimum: value * 10 - digit >= min exactly when value
    // >= (min + digit) / 10, the division rounding toward zero. For int32 and "2147483648", before
    // the last digit value is -214748364 and (min + 8) / 10 is -214748364, so the step is allowed
    // and value becomes min.
    if (value < (std::numeric_limits<T>::min() + digit) / 10) NotInteger(text);
    value = static_cast<T>(value * 10 - digit);
  }
  if (!negative) {
    // The minimum has no positive counterpart, so "2147483648" throws here while "-2147483648"
    // returns min.
    if (value == std::numeric_limits<T>::min()) NotInteger(text);
    value = static_cast<T>(-value);
  }
  return value;
}

}  // namespace

std::int32_t ParseInt32(std::string_view text) {
  return ParseWhole<std::int32_t>(text);
}

std::int64_t ParseInt64(std::string_view text) {
  return ParseWhole<std::int64_t>(text);
}

double ParseFloat(std::string_view text, const FormatSettings& settings) {
  // Blanks are trimmed on both sides here, unlike the integer parse.
  std::size_t begin = text.find_first_not_of(' ');
  std::size_t end = text.find_last_not_of(' ');
  if (begin == std::string_view::npos) NotFloat(text);
  std::string_view body = text.substr(begin, end - begin + 1);
  // Rewritten into the form from_chars reads, checking the shape on the way.
  std::string plain;
  std::size_t i = 0;
  bool negative = false;
  // The sign is kept out of `plain` because std::from_chars takes no leading '+', and it is
  // applied at the end; "-0" therefore gives negative zero.
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) negative = body[i++] == '-';
  int mantissaDigits = 0;
  for (; i < body.size() && IsDigit(body[i]); ++i, ++mantissaDigits) plain += body[i];
  // Only settings.decimalSeparator is accepted, so with ',' as the separator "1.5" stops at '.'
  // and throws below.
  if (i < body.size() && body[i] == settings.decimalSeparator) {
    plain += '.';
    for (++i; i < body.size() && IsDigit(body[i]); ++i, ++mantissaDigits) plain += body[i];
  }
  // Digits may sit on either side of the separator ("5", ".5", "5." all pass), but "." or "e5"
  // alone throw.
  if (mantissaDigits == 0) NotFloat(text);
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) plain += body[i++];
    int exponentDigits = 0;
    for (; i < body.size() && IsDigit(body[i]); ++i, ++exponentDigits) plain += body[i];
    // An exponent marker needs at least one digit: "1e" and "1e+" throw.
    if (exponentDigits == 0) NotFloat(text);
  }
  // Anything left over, such as letters, a second separator or "inf", throws.
  if (i != body.size()) NotFloat(text);
  double value = 0;
  auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (ptr != plain.data() + plain.size()) NotFloat(text);
  if (ec == std::errc::result_out_of_range) {
    // Out of double range: a vanishingly small value is zero, a huge one is no
    // number we can hold. The wide type tells which.
    long double wide = 0;
    auto wideResult = std::from_chars(plain.data(), plain.data() + plain.size(), wide);
    // When long double holds the value, it is tiny if below 1: for "1e-400" the double parse is
    // out of range and gives zero, while "1e400" throws. When long double overflows too, a
    // negative exponent alone marks it tiny.
    bool tiny = wideResult.ec == std::errc() ? wide < 1.0L : plain.find("e-") != std::string::npos;
    if (!tiny) NotFloat(text);
    value = 0;
  } else if (ec != std::errc()) {
    NotFloat(text);
  }
  return negative ? -value : value;
}

}  // namespace chromalyst::format
