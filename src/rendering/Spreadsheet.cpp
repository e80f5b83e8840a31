/*
 * The in-process spreadsheet application. Opening a path loads it as a CRI workbook with that
 * workbook's formulas. The returned sheet forwards writes, clears and reads to the workbook,
 * reading cells as text with the number format settings given at creation. After Close the sheet
 * owns no workbook, and every later call throws chromalyst::Error.
 */
#include "rendering/Spreadsheet.h"

#include "platform/Error.h"
#include "platform/spreadsheet/Workbook.h"
#include "rendering/CriFormulas.h"

namespace chromalyst::rendering {
namespace {

class InProcessSheet final : public ISheet {
 public:
  InProcessSheet(std::unique_ptr<spreadsheet::Workbook> book, format::FormatSettings settings)
      : book_(std::move(book)), settings_(settings) {}
  void Write(CellRef cell, const CellValue& value) override { Book().Write(cell, value); }
  void Clear(CellRef first, CellRef last) override { Book().Clear(first, last); }
  std::string Read(CellRef cell) override { return Book().Text(cell, settings_); }
  // The close is forwarded before the workbook is released. If it throws, book_ is kept, so Close
  // can be called again.
  void Close(bool saveChanges) override {
    Book().Close(saveChanges);
    book_.reset();
  }

 private:
  spreadsheet::Workbook& Book() {
    if (!book_) throw Error("The workbook is closed.");
    return *book_;
  }
  std::unique_ptr<spreadsheet::Workbook> book_;
  format::FormatSettings settings_;
};

class InProcessApplication final : public ISpreadsheetApplication {
 public:
  explicit InProcessApplication(format::FormatSettings settings) : settings_(settings) {}
  std::unique_ptr<ISheet> Open(const std::filesystem::path& path) override {
    return std::make_unique<InProcessSheet>(OpenCriWorkbook(path), settings_);
  }
  // Nothing to show on this platform: the Special CRI chart shows the results.
  void SetVisible(bool) override {}

 private:
  format::FormatSettings settings_;
};

}  // namespace

std::unique_ptr<ISpreadsheetApplication> InProcessSpreadsheet(format::FormatSettings settings) {
  return std::make_unique<InProcessApplication>(settings);
}

}  // namespace chromalyst::rendering
