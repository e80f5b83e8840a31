#pragma once

#include <string>
#include <vector>

#include "platform/spreadsheet/Cell.h"

namespace chromalyst::spreadsheet {

// How a cell looks when the workbook is saved.
enum class CellStyle { Plain, Bold, Whole, TwoDecimals };

struct StyledCell {
  CellValue value;
  CellStyle style = CellStyle::Plain;
};

// One sheet of the saved file.
struct SavedSheet {
  std::string name;
  std::map<CellRef, StyledCell> cells;
};

// The custom document property that marks a workbook of one kind.
struct WorkbookMark {
  std::string name;
  std::string value;
};

// The formulas of one kind of workbook, which the layer that owns that
// workbook registers with the engine (Workbook::Open): which cells of the
// first sheet are results, how each follows from the inputs, and what the
// saved file shows.
class IWorkbookFormulas {
 public:
  virtual ~IWorkbookFormulas() = default;
  virtual WorkbookMark Mark() const = 0;
  virtual bool IsResultCell(CellRef cell) const = 0;
  // The value of a result cell; throws chromalyst::Error with the reason when
  // the inputs give none.
  virtual CellValue Evaluate(const Cells& inputs, CellRef cell) const = 0;
  // The sheets as saved; the first holds the inputs with their results.
  virtual std::vector<SavedSheet> Sheets(const Cells& inputs) const = 0;
};

}  // namespace chromalyst::spreadsheet
