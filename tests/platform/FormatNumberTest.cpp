/*
 * Checks the number formatting functions against tables of inputs and expected text. The functions
 * covered are fixed-decimal output that falls back to an exponent form, general output that trims
 * trailing zeros, the FixedPoint4 overloads, printf-like patterns and whole numbers. Each table
 * case runs twice, once with a dot separator and once with a comma. The comma expectation is built
 * from the dot one by WithComma, so each case spells its answer only once.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Error.h"
#include "platform/format/NumberFormat.h"

namespace chromalyst::format {
namespace {

// The only setting these tests vary is the separator character, and each table case is checked
// under both.
constexpr FormatSettings kDot{'.'};
constexpr FormatSettings kComma{','};

// Runs every case under both separators: the comma form is the dot form
// with the separator swapped.
std::string WithComma(std::string text) {
  // Swaps every dot, so an expected text may hold no dot except the decimal separator; minus signs
  // and exponents such as E4 pass through unchanged.
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

struct FixedCase {
  double value;
  int precision;
  // decimals is the count of digits after the separator; precision limits the digits before it, so
  // 12345.6 with five such digits at precision 4 turns into 1.235E4, while 1000.1 with four stays
  // fixed.
  int decimals;
  const char* expected;
};

TEST(FormatFixedTest, RoundsHalfAwayFromZeroOnTheExactValueAndSwitchesToGeneral) {
  // Expectations are written in dot form; 9999.96 at one decimal rounds to 10000.0, whose five
  // integer digits exceed precision 4, so the general form 1E4 is printed with its zeros dropped.
  const FixedCase cases[] = {
      {0.125, 15, 2, "0.13"},  // exact tie: away from zero, unlike printf
      {2.675, 15, 2, "2.67"},  // stored below the tie
      {2.5, 15, 0, "3"},
      {-2.5, 15, 0, "-3"},
      {-0.4, 15, 0, "0"},  // no minus sign on a zero result
      {-0.04, 15, 1, "0.0"},
      {1000.1, 4, 0, "1000"},
      {12345.6, 4, 0, "1.235E4"},
      {-12345, 4, 0, "-1.235E4"},
      {9999.0, 5, 1, "9999.0"},
      {9.9991, 5, 1, "10.0"},
      {2918.33737, 4, 2, "2918.34"},
      {46.4515, 4, 2, "46.45"},
      {9999.96, 4, 1, "1E4"},  // rounding carries into a fifth digit
      {0.0, 4, 2, "0.00"},
      {1234.0, 4, 3, "1234.000"},
      {0.00049, 4, 3, "0.000"},
      {0.0005, 4, 3, "0.001"},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatFixed(c.value, c.precision, c.decimals, kDot), c.expected);
    EXPECT_EQ(FormatFixed(c.value, c.precision, c.decimals, kComma), WithComma(c.expected));
  }
}

struct GeneralCase {
  double value;
  int precision;
  const char* expected;
};

TEST(FormatGeneralTest, DropsTrailingZerosAndUsesExponentAtTheBounds) {
  // General form keeps precision significant digits: 0.3125 at 3 gives 0.313, and 0.9995 rounds to
  // 1.00, printed as 1. 999.5 rounds to 1000, one digit too many, so it becomes 1E3. Magnitudes
  // down to 1E-5 stay fixed, as -0.0000123 shows, while smaller ones such as 0.000009 take an
  // exponent.
  const GeneralCase cases[] = {
      {0.3, 3, "0.3"},
      {0.0, 3, "0"},
      {0.3125, 3, "0.313"},
      {0.9995, 3, "1"},
      {1.0, 3, "1"},
      {0.000009, 3, "9E-6"},
      {0.00001, 3, "0.00001"},
      {1234.5, 3, "1.23E3"},
      {999.5, 3, "1E3"},
      {-0.0000123, 3, "-0.0000123"},
      {-0.0000023, 3, "-2.3E-6"},
      {123.0, 3, "123"},
      {0.1 + 0.2, 15, "0.3"},
      {0.923456, 3, "0.923"},
      {-0.0001, 3, "-0.0001"},
  };
  for (const GeneralCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatGeneral(c.value, c.precision, kDot), c.expected);
    EXPECT_EQ(FormatGeneral(c.value, c.precision, kComma), WithComma(c.expected));
  }
}

// The tests read FixedPoint4{n} as n / 10000: 3335 is 0.3335, 10001000 is 1000.1, and -4000 is
// -0.4, which prints as 0 without a sign.
TEST(FormatFixedPointTest, UsesTheExactDecimalOfTheScaledInteger) {
  // 0.3335 is a tie only as a decimal; as a double it lies below it.
  EXPECT_EQ(FormatGeneral(FixedPoint4{3335}, 3, kDot), "0.334");
  EXPECT_EQ(FormatGeneral(FixedPoint4{3334}, 3, kComma), "0,333");
  EXPECT_EQ(FormatGeneral(FixedPoint4{-12345}, 3, kDot), "-1.23");
  EXPECT_EQ(FormatFixed(FixedPoint4{10001000}, 4, 0, kDot), "1000");
  EXPECT_EQ(FormatFixed(FixedPoint4{123456789}, 4, 0, kComma), "1,235E4");
  EXPECT_EQ(FormatFixed(FixedPoint4{-4000}, 4, 0, kDot), "0");
  // INT64_MIN over 10000 has fifteen integer digits, within precision 30, so the fixed form is
  // kept; its magnitude is the one int64 value that has no positive int64 counterpart.
  EXPECT_EQ(FormatFixed(FixedPoint4{INT64_MIN}, 30, 4, kDot), "-922337203685477.5808");
}

TEST(FormatPatternTest, FormatsEachConversionWithTheSeparator) {
  // The width 1 is below any output length, so it adds nothing; 0.9375 is an exact tie and rounds
  // away from zero to 0.938.
  EXPECT_EQ(FormatPattern("= %1.3f", {0.9375}, kDot), "= 0.938");
  EXPECT_EQ(FormatPattern("= %1.3f", {0.9235}, kComma), "= 0,923");  // 0.92349999…
  EXPECT_EQ(FormatPattern("L = %1.1f", {12345.75}, kComma), "L = 12345,8");
  // -25000 is -2.5, an exact tie, so %1.0f rounds away from zero to -3.
  EXPECT_EQ(FormatPattern("R = %1.0f", {FixedPoint4{-25000}}, kDot), "R = -3");
  EXPECT_EQ(FormatPattern("r = %1.3f", {FixedPoint4{3335}}, kDot), "r = 0.334");
  // Width 6 pads to six characters with leading spaces; 2.25 is exactly representable, so the tie
  // rounds up to 2.3.
  EXPECT_EQ(FormatPattern("%6.1f|", {2.25}, kDot), "   2.3|");
  EXPECT_EQ(FormatPattern("= %d nm", {std::int64_t{-610}}, kDot), "= -610 nm");
  EXPECT_EQ(FormatPattern("Tcc = %d K", {std::int64_t{4000}}, kDot), "Tcc = 4000 K");
  EXPECT_EQ(FormatPattern("%s: %d%%", {std::string_view("a"), std::int64_t{5}}, kDot), "a: 5%");
  // -0.0004 rounds to zero at three decimals and loses its minus sign, as in FormatFixed.
  EXPECT_EQ(FormatPattern("y = %1.3f", {-0.0004}, kDot), "y = 0.000");
}

// The argument type must match its conversion: %d takes an integer, %f a double or FixedPoint4.
// Each conversion needs an argument of its own, unknown conversions such as %x are refused, and a
// lone trailing % is an error rather than literal text.
TEST(FormatPatternTest, RejectsArgumentsThatDoNotFit) {
  EXPECT_THROW(FormatPattern("%d", {1.5}, kDot), Error);
  EXPECT_THROW(FormatPattern("%1.1f", {std::int64_t{1}}, kDot), Error);
  EXPECT_THROW(FormatPattern("%d %d", {std::int64_t{1}}, kDot), Error);
  EXPECT_THROW(FormatPattern("%x", {std::int64_t{1}}, kDot), Error);
  EXPECT_THROW(FormatPattern("50%", {}, kDot), Error);
}

TEST(FormatWholeTest, PrintsSignOnlyWhenNegative) {
  EXPECT_EQ(FormatWhole(0), "0");
  // 4294967295 does not fit a signed 32-bit int, and -7 is accepted too, so the argument is a
  // signed type wider than 32 bits.
  EXPECT_EQ(FormatWhole(4294967295), "4294967295");
  EXPECT_EQ(FormatWhole(-7), "-7");
}

}  // namespace
}  // namespace chromalyst::format
