#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/format/NumberFormat.h"

namespace chromalyst::exporting {

// A sheet of text cells: one row a line, one cell a tab-separated field,
// UTF-8 text.
using SheetRows = std::vector<std::vector<std::string>>;

// The report file (Windows-1251, tab-separated, CRLF or LF line ends) as rows.
SheetRows ReadTabSeparated(std::string_view windows1251);
// Rows as Windows-1251 tab-separated text with CRLF line ends.
std::string TabSeparatedText(const SheetRows& rows);

// A cell that holds a number written with the user's decimal separator
// (blanks around allowed): its value and the count of decimals it shows.
struct SheetNumber {
  double value = 0;
  int decimals = 0;
};
std::optional<SheetNumber> CellNumber(std::string_view text,
                                      const format::FormatSettings& settings);

// The rows as an .xlsx workbook with one sheet; number cells become numbers
// showing as many decimals as their text did. Written atomically; throws
// chromalyst::Error when the file cannot be written.
void WriteXlsx(const std::string& path, const SheetRows& rows,
               const format::FormatSettings& settings);

}  // namespace chromalyst::exporting
