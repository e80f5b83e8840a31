/*
 * Converts report text to and from rows of cells and writes rows as an .xlsx workbook with
 * libxlsxwriter. ReadTabSeparated decodes Windows-1251 and splits the text at line ends and tabs;
 * TabSeparatedText joins rows back the same way. WriteXlsx writes each non-empty cell as a number
 * when CellNumber parses it, and as a string otherwise, into a scratch file. The scratch file's
 * bytes are then written atomically to the target path.
 */
#include "export/Sheet.h"

#include <xlsxwriter.h>

#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/Error.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileError.h"
#include "platform/files/TemporaryFile.h"
#include "platform/format/NumberParse.h"
#include "platform/format/Windows1251.h"

namespace chromalyst::exporting {
namespace {

constexpr const char* kSheetName = "Chromalyst";

// Closes the workbook when the unique_ptr is destroyed, so an exception thrown while filling cells
// still releases it.
struct WorkbookCloser {
  void operator()(lxw_workbook* workbook) const {
    if (workbook != nullptr) workbook_close(workbook);
  }
};

}  // namespace

SheetRows ReadTabSeparated(std::string_view windows1251) {
  const std::string text = format::DecodeWindows1251(windows1251);
  SheetRows rows;
  std::size_t start = 0;
  // A final line end adds no empty row, because the loop stops at the text's end. "a\tb\r\n" gives
  // one row {"a","b"}; "a\n\nb" gives three rows, the middle one a single empty cell.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string>& row = rows.emplace_back();
    std::size_t cell = 0;
    while (true) {
      const std::size_t tab = line.find('\t', cell);
      // Adjacent tabs give empty cells; a line without tabs is one cell.
      row.emplace_back(line.substr(cell, tab == std::string_view::npos ? line.npos : tab - cell));
      if (tab == std::string_view::npos) break;
      cell = tab + 1;
    }
    start = end + 1;
  }
  return rows;
}

std::string TabSeparatedText(const SheetRows& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += '\t';
      text += row[i];
    }
    text += "\r\n";
  }
  return format::EncodeWindows1251(text);
}

std::optional<SheetNumber> CellNumber(std::string_view text,
                                      const format::FormatSettings& settings) {
  // Empty or all-blank text is not a number.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  SheetNumber number;
  try {
    number.value = format::ParseFloat(text, settings);
  } catch (const Error&) {
    return std::nullopt;
  }
  // Decimals are counted as the digits right after the first separator; with ',' as the separator,
  // "12,50" shows 2.
  const std::size_t separator = text.find(settings.decimalSeparator);
  if (separator != std::string_view::npos) {
    std::size_t end = separator + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    number.decimals = static_cast<int>(end - separator - 1);
  }
  return number;
}

void WriteXlsx(const std::string& path, const SheetRows& rows,
               const format::FormatSettings& settings) {
  // The library writes to a file it names itself; the workbook is made in a
  // scratch file only this user can read, then saved like any other file.
  std::optional<files::TemporaryFile> scratch;
  try {
    scratch.emplace(files::ScratchFolder());
  } catch (const std::system_error& e) {
    throw files::WriteFailure(path, e.code().value());
  }
  std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new(scratch->Path().c_str()));
  if (!workbook) throw files::FileError(files::FileProblem::NotSaved, path, {"no workbook"});
  lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), kSheetName);
  std::map<int, lxw_format*> decimalFormats;
  // Caches one number format per decimal count; 3 decimals gets "0.000", and 0 decimals uses the
  // default format.
  auto formatFor = [&](int decimals) -> lxw_format* {
    if (decimals == 0) return nullptr;
    lxw_format*& f = decimalFormats[decimals];
    if (f == nullptr) {
      f = workbook_add_format(workbook.get());
      format_set_num_format(f,
                            ("0." + std::string(static_cast<std::size_t>(decimals), '0')).c_str());
    }
    return f;
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const std::string& text = rows[r][c];
      // Empty cells are skipped and stay blank in the sheet.
      if (text.empty()) continue;
      const auto row = static_cast<lxw_row_t>(r);
      const auto col = static_cast<lxw_col_t>(c);
      if (const auto number = CellNumber(text, settings))
        worksheet_write_number(sheet, row, col, number->value, formatFor(number->decimals));
      else
        worksheet_write_string(sheet, row, col, text.c_str(), nullptr);
    }
  }
  // Released first so the closer does not close the workbook a second time; workbook_close writes
  // the file and reports the error checked here.
  const lxw_error result = workbook_close(workbook.release());
  if (result != LXW_NO_ERROR)
    throw files::FileError(files::FileProblem::NotSaved, path, {lxw_strerror(result)});
  // The scratch bytes are read only after the close, when the library has written the file.
  files::WriteFileAtomically(path, scratch->Bytes());
}

}  // namespace chromalyst::exporting
