#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/format/NumberFormat.h"
#include "platform/spreadsheet/Cell.h"

namespace chromalyst::rendering {

using spreadsheet::CellRef;
using spreadsheet::CellValue;

// The operations the commands drive a spreadsheet application with: the
// first sheet of an opened workbook, cell writes with their kind, cell reads
// as text by the variant-to-text rule, showing, closing with or without
// saving. Every operation throws chromalyst::Error on failure.
class ISheet {
 public:
  virtual ~ISheet() = default;
  virtual void Write(CellRef cell, const CellValue& value) = 0;
  // Empties every cell from `first` to `last` (a rectangle).
  virtual void Clear(CellRef first, CellRef last) = 0;
  virtual std::string Read(CellRef cell) = 0;
  virtual void Close(bool saveChanges) = 0;
};

class ISpreadsheetApplication {
 public:
  virtual ~ISpreadsheetApplication() = default;
  // Opens the workbook and activates its first sheet.
  virtual std::unique_ptr<ISheet> Open(const std::filesystem::path& path) = 0;
  // Shows the application; here the results appear in the program's own chart.
  virtual void SetVisible(bool visible) = 0;
};

// Creates one application object per command; throws when there is none.
using SpreadsheetFactory = std::function<std::unique_ptr<ISpreadsheetApplication>()>;

// The in-process application over platform/spreadsheet with the CRI
// workbook's formulas, reading numbers with the given decimal separator.
std::unique_ptr<ISpreadsheetApplication> InProcessSpreadsheet(format::FormatSettings settings);

}  // namespace chromalyst::rendering
