#include "platform/format/DecimalDigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace chromalyst::format {
namespace {

// Builds the normalised form from an integer digit string and the number of
// those digits that lie after the decimal point.
DecimalDigits Normalise(bool negative, std::string_view allDigits, int fractionCount) {
  DecimalDigits d;
  std::size_t first = allDigits.find_first_not_of('0');
  if (first == std::string_view::npos) return d;
  std::size_t last = allDigits.find_last_not_of('0');
  d.negative = negative;
  d.digits = std::string(allDigits.substr(first, last - first + 1));
  d.exponent = static_cast<int>(allDigits.size()) - fractionCount - static_cast<int>(first);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the rest.
DecimalDigits RoundAt(const DecimalDigits& d, int keep) {
  if (d.IsZero()) return d;
  if (keep >= static_cast<int>(d.digits.size())) return d;
  DecimalDigits r;
  if (keep < 0) return r;
  bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  std::string kept = d.digits.substr(0, static_cast<std::size_t>(keep));
  int exponent = d.exponent;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
      kept[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      kept.insert(kept.begin(), '1');
      ++exponent;
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  std::size_t last = kept.find_last_not_of('0');
  if (last == std::string::npos) return r;
  r.negative = d.negative;
  r.digits = kept.substr(0, last + 1);
  r.exponent = exponent;
  return r;
}

}  // namespace

DecimalDigits DecimalDigits::FromDouble(double value) {
  if (value == 0.0 || !std::isfinite(value)) return {};
  // value = mantissa × 2^e with a 53-bit integer mantissa; its exact decimal
  // expansion has at most -e digits after the point.
  int e = 0;
  const double fraction = std::frexp(std::fabs(value), &e);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  // Trailing zero bits of the mantissa need no decimal digits.
  const int fractionDigits = std::max(0, 53 - e - std::countr_zero(mantissa));
  // At most 1074 digits after the point and 309 before it.
  std::array<char, 1400> buffer;
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                 std::chars_format::fixed, fractionDigits);
  std::string text(buffer.data(), end);
  std::size_t point = text.find('.');
  if (point != std::string::npos) text.erase(point, 1);
  return Normalise(value < 0, text, fractionDigits);
}

DecimalDigits DecimalDigits::FromScaled(std::int64_t raw, int decimals) {
  bool negative = raw < 0;
  // Magnitude as unsigned so that the smallest int64 has one.
  std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(raw)
                                     : static_cast<std::uint64_t>(raw);
  std::string text = std::to_string(magnitude);
  return Normalise(negative, text, decimals);
}

DecimalDigits DecimalDigits::RoundedToDecimals(int decimals) const {
  return RoundAt(*this, exponent + decimals);
}

DecimalDigits DecimalDigits::RoundedToSignificant(int significant) const {
  return RoundAt(*this, significant);
}

}  // namespace chromalyst::format
