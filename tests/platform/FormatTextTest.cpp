/*
 * Checks text parsing and formatting helpers: strict integer and float parsing with one fixed
 * error message, the save stamp and report date, the trailing-point rule for error reports, and
 * encoding UTF-8 text to Windows-1251. ErrorTextOf runs a call and returns the message of the
 * Error it throws, so refusal texts can be compared exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Error.h"
#include "platform/format/DateFormat.h"
#include "platform/format/ErrorReportText.h"
#include "platform/format/NumberParse.h"
#include "platform/format/Windows1251.h"

namespace chromalyst::format {
namespace {

// Returns "(no error)" when nothing is thrown, so an accepted input fails the comparison with the
// expected message; exceptions of other types propagate and fail the test.
std::string ErrorTextOf(auto&& call) {
  try {
    call();
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ParseIntTest, AcceptsLeadingBlanksAndSignOnly) {
  EXPECT_EQ(ParseInt32("0"), 0);
  EXPECT_EQ(ParseInt32("  42"), 42);
  EXPECT_EQ(ParseInt32("-17"), -17);
  EXPECT_EQ(ParseInt32("+5"), 5);
  EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
  EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseInt64("4294967295"), 4294967295);
  // Only leading blanks are allowed: trailing blanks, separators, hex and exponent forms are
  // refused. 2147483648, one past INT32_MAX, is refused with the same message as malformed text.
  for (const char* bad : {"abc", "", " ", "-", "12 ", "1,5", "1.0", "2147483648", "0x10", "1e3"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ErrorTextOf([&] { ParseInt32(bad); }),
              "'" + std::string(bad) + "' is not a valid integer value");
  }
  // One past INT64_MAX, so ParseInt64 enforces its bounds the same way at 64 bits.
  EXPECT_THROW(ParseInt64("9223372036854775808"), Error);
}

// The separator comes from FormatSettings alone, so with a comma set "1.5" is refused. Blanks may
// surround the number and the integer part may be missing; underflow such as 1e-400 yields 0, but
// overflow such as 1e999 is refused.
TEST(ParseFloatTest, ReadsOnlyTheUsersSeparator) {
  const FormatSettings dot{'.'};
  const FormatSettings comma{','};
  EXPECT_EQ(ParseFloat("0,17411", comma), 0.17411);
  EXPECT_EQ(ParseFloat("0.17411", dot), 0.17411);
  EXPECT_EQ(ParseFloat(" -1,5E3 ", comma), -1500.0);
  EXPECT_EQ(ParseFloat("2e-3", dot), 0.002);
  EXPECT_EQ(ParseFloat(",5", comma), 0.5);
  EXPECT_EQ(ParseFloat("7", comma), 7.0);
  EXPECT_EQ(ParseFloat("1e-400", dot), 0.0);
  for (const char* bad : {"x", "", "1.5", "1,5,", "e5", "1e", "--1", "1 5", "1e999"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ErrorTextOf([&] { ParseFloat(bad, comma); }),
              "'" + std::string(bad) + "' is not a valid floating point value");
  }
}

TEST(DateFormatTest, WritesTheSaveStampAndTheReportDate) {
  // Fields are given as year, month, day, hour, minute, second; the save stamp uses a two-digit
  // year with zero-padded fields, while FormatDateTime's single-letter codes print unpadded
  // numbers.
  const LocalDateTime t{2024, 3, 5, 14, 7, 9};
  EXPECT_EQ(SaveTimeStamp(t), "05_03_24 14.07.09");
  EXPECT_EQ(ReportDate(t), "05.03.2024");
  EXPECT_EQ(SaveTimeStamp({2000, 12, 31, 0, 0, 0}), "31_12_00 00.00.00");
  EXPECT_EQ(FormatDateTime("d/m/yyyy h:n:s", t), "5/3/2024 14:7:9");
}

// As the test name says, a point is added when the last character sorts after '.': '!' sorts
// before it and stays, while '3', letters, Cyrillic text and '?' sort after it and get one. An
// empty text stays empty.
TEST(GeneralErrorReportTextTest, AppendsAPointAfterCharactersSortingAfterIt) {
  EXPECT_EQ(GeneralErrorReportText("'abc' is not a valid integer value"),
            "'abc' is not a valid integer value.");
  EXPECT_EQ(GeneralErrorReportText("Disk full!"), "Disk full!");
  EXPECT_EQ(GeneralErrorReportText("Done."), "Done.");
  EXPECT_EQ(GeneralErrorReportText("Port 3"), "Port 3.");
  EXPECT_EQ(GeneralErrorReportText("Why?"), "Why?.");
  EXPECT_EQ(GeneralErrorReportText("Ошибка"), "Ошибка.");
  EXPECT_EQ(GeneralErrorReportText(""), "");
}

// Characters the code page lacks become '?', as do a malformed or overlong UTF-8 sequence, one '?'
// for each bad byte or sequence in these cases; tab, CR and LF pass unchanged.
TEST(Windows1251Test, EncodesCyrillicAndReplacesWhatTheCodePageLacks) {
  EXPECT_EQ(EncodeWindows1251("Яркость: кд/м"), "\xDF\xF0\xEA\xEE\xF1\xF2\xFC: \xEA\xE4/\xEC");
  EXPECT_EQ(EncodeWindows1251("Ёё № €"), "\xA8\xB8 \xB9 \x88");
  EXPECT_EQ(EncodeWindows1251("λ ≤ 5"), "? ? 5");
  EXPECT_EQ(EncodeWindows1251("a\xFFz\xD0"), "a?z?");  // broken UTF-8
  EXPECT_EQ(EncodeWindows1251("\xC0\xAF"), "?");       // overlong '/'
  EXPECT_EQ(EncodeWindows1251("tab\tCR\r\n"), "tab\tCR\r\n");
}

}  // namespace
}  // namespace chromalyst::format
