// Writing a workbook file with libxlsxwriter.
#include <xlsxwriter.h>

#include <cmath>
#include <optional>
#include <system_error>

#include "platform/Error.h"
#include "platform/files/TemporaryFile.h"
#include "platform/spreadsheet/XlsxFile.h"

namespace chromalyst::spreadsheet {
namespace {

[[noreturn]] void Fail(const std::string& why) {
  throw Error(why);
}

// Any library status other than LXW_NO_ERROR becomes a chromalyst::Error carrying the library's
// own text for it.
void Check(lxw_error error) {
  if (error != LXW_NO_ERROR) Fail(lxw_strerror(error));
}

class Writer {
 public:
  // The library writes to a file it names itself: a scratch file only this
  // user can read, whose bytes the caller saves like any other file's.
  Writer() {
    try {
      // The scratch file is held in an optional so that its creation can sit in this try, turning
      // a system_error into the same Error as the library's failures.
      scratch_.emplace(files::ScratchFolder());
    } catch (const std::system_error& e) {
      Fail(e.code().message());
    }
    book_ = workbook_new(scratch_->Path().c_str());
    if (book_ == nullptr) Fail("the library refused it");
    // formats_ is indexed by CellStyle; Plain keeps a null format, which the library takes as its
    // default.
    formats_[static_cast<int>(CellStyle::Bold)] = workbook_add_format(book_);
    format_set_bold(formats_[static_cast<int>(CellStyle::Bold)]);
    formats_[static_cast<int>(CellStyle::Whole)] = workbook_add_format(book_);
    format_set_num_format(formats_[static_cast<int>(CellStyle::Whole)], "0");
    formats_[static_cast<int>(CellStyle::TwoDecimals)] = workbook_add_format(book_);
    format_set_num_format(formats_[static_cast<int>(CellStyle::TwoDecimals)], "0.00");
  }
  ~Writer() {
    if (book_ != nullptr) workbook_close(book_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void Mark(const WorkbookMark& mark) {
    Check(workbook_set_custom_property_string(book_, mark.name.c_str(), mark.value.c_str()));
  }

  void Sheet(const SavedSheet& saved) {
    lxw_worksheet* sheet = workbook_add_worksheet(book_, saved.name.c_str());
    if (sheet == nullptr) Fail("the sheet " + saved.name + " cannot be added");
    for (const auto& [ref, cell] : saved.cells) {
      // CellRef counts from 1 and the library from 0: A1, row 1 column 1, is written at (0, 0).
      const auto row = static_cast<lxw_row_t>(ref.row - 1);
      const auto column = static_cast<lxw_col_t>(ref.column - 1);
      lxw_format* format = formats_[static_cast<int>(cell.style)];
      double number = 0;
      if (const auto* text = std::get_if<std::string>(&cell.value)) {
        Check(worksheet_write_string(sheet, row, column, text->c_str(), format));
      } else if (CellNumber(cell.value, number) && std::isfinite(number)) {
        // A number that is not finite has no cell a spreadsheet program reads.
        Check(worksheet_write_number(sheet, row, column, number, format));
      }
    }
  }

  std::string Finish() {
    // book_ is cleared before closing so the destructor does not close it again when the close
    // fails and Check throws; the library writes the scratch file's bytes at the close.
    lxw_workbook* book = book_;
    book_ = nullptr;
    Check(workbook_close(book));
    return scratch_->Bytes();
  }

 private:
  std::optional<files::TemporaryFile> scratch_;
  lxw_workbook* book_ = nullptr;
  lxw_format* formats_[4] = {};
};

}  // namespace

std::string XlsxBytes(const std::vector<SavedSheet>& sheets, const WorkbookMark& mark) {
  // The mark goes in first, then the sheets in the given order, so the first one is the sheet
  // ReadXlsx reads back.
  Writer w;
  w.Mark(mark);
  for (const SavedSheet& sheet : sheets) w.Sheet(sheet);
  return w.Finish();
}

}  // namespace chromalyst::spreadsheet
