/*
 * Tests the sheet conversions. ReadTabSeparated turns tab-separated bytes into rows of cells, and
 * TabSeparatedText turns those rows back into the same bytes. CellNumber decides which cells are
 * numbers under the user's decimal separator. WriteXlsx writes a workbook in which numeric cells
 * carry numbers and other cells go to shared strings. A failed write throws Error and leaves an
 * existing file untouched.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "export/ExportTestSupport.h"
#include "export/Sheet.h"
#include "platform/Error.h"

namespace chromalyst::exporting {
namespace {

// The two settings differ only in the decimal separator given as the first field.
const format::FormatSettings kComma{','};
const format::FormatSettings kPoint{'.'};

TEST(Sheet, ReadsTabsAsColumnsAndLinesAsRows) {
  // "Яркость:" in Windows-1251, an empty line, a trailing tab.
  const SheetRows rows = ReadTabSeparated(
      "\xDF\xF0\xEA\xEE\xF1\xF2\xFC:\r\nL =\t12,3 \t\xEA\xE4/\xEC^2\r\n\r\na\t\r\n");
  // An empty line becomes a row with one empty cell, and a trailing tab gives a trailing empty
  // cell. The final line end adds no extra row.
  const SheetRows expected = {{"Яркость:"}, {"L =", "12,3 ", "кд/м^2"}, {""}, {"a", ""}};
  EXPECT_EQ(rows, expected);
  // A bare LF also ends a row, and text without a final line end still yields its last row.
  EXPECT_EQ(ReadTabSeparated("one\ntwo"), (SheetRows{{"one"}, {"two"}}));
}

TEST(Sheet, WritesRowsBackAsTheSameBytes) {
  const std::string bytes =
      "Date:\tTime:\r\n05.03.2024  \xE3.\t14:07:09\r\n\r\nl =\t-520 \t\xED\xEC\r\n";
  // The round trip must reproduce CRLF line ends, the empty line and trailing spaces exactly.
  EXPECT_EQ(TabSeparatedText(ReadTabSeparated(bytes)), bytes);
}

// decimals counts the digits after the separator as written, so "0,3330" gives 4 with value 0.333.
// A trailing space is accepted, but a point under the comma setting, a time, blanks and labels are
// not numbers.
TEST(Sheet, NumbersFollowTheUsersSeparator) {
  struct Case {
    const char* text;
    format::FormatSettings settings;
    bool number;
    double value;
    int decimals;
  };
  const Case cases[] = {
      {"12,3 ", kComma, true, 12.3, 1}, {"0,3330", kComma, true, 0.333, 4},
      {"-520 ", kComma, true, -520, 0}, {"12.3", kComma, false, 0, 0},
      {"12.3", kPoint, true, 12.3, 1},  {"14:07:09", kPoint, false, 0, 0},
      {"", kPoint, false, 0, 0},        {"  ", kPoint, false, 0, 0},
      {"Tcc =", kPoint, false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto number = CellNumber(c.text, c.settings);
    ASSERT_EQ(number.has_value(), c.number) << c.text;
    if (number) {
      EXPECT_DOUBLE_EQ(number->value, c.value) << c.text;
      EXPECT_EQ(number->decimals, c.decimals) << c.text;
    }
  }
}

TEST(Sheet, TheWorkbookHoldsTextsAndNumbers) {
  ScratchFolder folder;
  const std::string path = folder.File("sheet.xlsx");
  // The empty row {} becomes the blank third row, which is why the last row lands in row 4.
  WriteXlsx(path, {{"Яркость:"}, {"L =", "12,3 ", "ккд/м^2"}, {}, {"x =", "0,346"}}, kComma);
  const std::string sheet = ZipMember(path, "xl/worksheets/sheet1.xml");
  const std::string strings = ZipMember(path, "xl/sharedStrings.xml");
  // Numbers are stored with a point whatever the user's separator. The two cells get different
  // style indices, and the styles part holds a 0.000 format.
  EXPECT_NE(sheet.find("<c r=\"B2\" s=\"1\"><v>12.3</v></c>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<c r=\"B4\" s=\"2\"><v>0.346</v></c>"), std::string::npos) << sheet;
  EXPECT_NE(strings.find("<t>Яркость:</t>"), std::string::npos) << strings;
  EXPECT_NE(strings.find("<t>ккд/м^2</t>"), std::string::npos) << strings;
  EXPECT_NE(ZipMember(path, "xl/styles.xml").find("formatCode=\"0.000\""), std::string::npos);
  // Only the workbook remains in the folder, so writing leaves no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(Sheet, AWorkbookThatCannotBeWrittenKeepsTheOldFile) {
  ScratchFolder folder;
  // A missing parent folder makes the write throw.
  EXPECT_THROW(WriteXlsx(folder.File("missing/sheet.xlsx"), {{"a"}}, kPoint), Error);
  const std::string path = folder.File("sheet.xlsx");
  WriteBytes(path, "old");
  std::filesystem::create_directory(path + ".d");
  // The target is a directory, so the write throws. The neighbouring sheet.xlsx keeps its old
  // bytes.
  EXPECT_THROW(WriteXlsx(path + ".d", {{"a"}}, kPoint), Error);  // a folder of that name
  EXPECT_EQ(ReadBytes(path), "old");
}

// The spreadsheet program the user is likely to have must open the workbook.
TEST(Sheet, LibreOfficeOpensTheWorkbook) {
  // Skips when no soffice command is found on the PATH.
  if (std::system("command -v soffice >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "LibreOffice is not installed";
  ScratchFolder folder;
  const std::string path = folder.File("sheet.xlsx");
  WriteXlsx(path, {{"Date:", "Time:"}, {"L =", "12,3 ", "ккд/м^2"}, {}, {"pe =", "0,123"}}, kComma);
  // HOME and UserInstallation point into the scratch folder, so the conversion runs with a fresh
  // profile that stays there.
  const std::string command = "cd '" + folder.Path() + "' && HOME='" + folder.Path() +
                              "' soffice -env:UserInstallation=file://" + folder.Path() +
                              "/profile --headless --convert-to "
                              "'csv:Text - txt - csv (StarCalc):44,34,76' sheet.xlsx "
                              ">/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The converted file shows numbers with a point, and short rows padded with empty trailing
  // cells.
  EXPECT_EQ(ReadBytes(folder.File("sheet.csv")),
            "Date:,Time:,\nL =,12.3,ккд/м^2\n,,\npe =,0.123,\n");
}

}  // namespace
}  // namespace chromalyst::exporting
