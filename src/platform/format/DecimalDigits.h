#pragma once

#include <cstdint>
#include <string>

namespace chromalyst::format {

// A finite number as its exact decimal digits: value = ±0.d1d2d3… × 10^exponent,
// with no leading or trailing zeros in `digits`. Zero has no digits.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;

  bool IsZero() const { return digits.empty(); }

  // The exact value of the binary number, every digit of it.
  static DecimalDigits FromDouble(double value);
  // raw / 10^decimals, exactly.
  static DecimalDigits FromScaled(std::int64_t raw, int decimals);

  // Half away from zero, on the exact digits.
  DecimalDigits RoundedToDecimals(int decimals) const;
  DecimalDigits RoundedToSignificant(int significant) const;
};

}  // namespace chromalyst::format
