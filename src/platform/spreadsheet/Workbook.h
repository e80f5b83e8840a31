#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/format/NumberFormat.h"
#include "platform/spreadsheet/Cell.h"
#include "platform/spreadsheet/FileLock.h"
#include "platform/spreadsheet/WorkbookFormulas.h"

namespace chromalyst::files {
class RecordLock;
}

namespace chromalyst::spreadsheet {

// A workbook held in memory between Open and Close: the cells of its first
// sheet with their kinds, and the result cells the registered formulas
// evaluate from them when read. On disk it is an Office Open XML spreadsheet
// with the sheets the formulas lay out, marked with their mark.
class Workbook {
 public:
  // Opens a workbook of the formulas' kind and holds it for this holder until
  // Close: our own lock file beside it, and a record lock on the file that
  // other programs see. Throws files::FileError with a clear text when the
  // path names nothing, a pipe, a device or a folder; when the file is too
  // large to be ours, read-only, held by another program or holder; and when
  // it is not a workbook of that kind.
  static std::unique_ptr<Workbook> Open(const std::filesystem::path& path,
                                        std::shared_ptr<const IWorkbookFormulas> formulas);
  // Writes a new workbook of the formulas' kind with no inputs.
  static void CreateEmpty(const std::filesystem::path& path, const IWorkbookFormulas& formulas);

  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // Cells of the first sheet.
  void Write(CellRef cell, CellValue value);
  // Empties every cell from `first` to `last` (a rectangle).
  void Clear(CellRef first, CellRef last);
  // The cell's value; a result cell is evaluated from the inputs and throws
  // chromalyst::Error when they give none.
  CellValue Value(CellRef cell) const;
  std::string Text(CellRef cell, const format::FormatSettings& settings) const;

  // Saves in place when asked (through files::WriteFileAtomically: a failed
  // save leaves the old workbook whole) and lets the workbook go. Throws
  // files::FileError when the save fails; the workbook stays held then.
  void Close(bool saveChanges);

  const std::filesystem::path& Path() const { return path_; }
  const Cells& Stored() const { return cells_; }

 private:
  Workbook(std::filesystem::path path, std::shared_ptr<const IWorkbookFormulas> formulas,
           Cells cells, std::unique_ptr<FileLock> lock,
           std::unique_ptr<files::RecordLock> recordLock);

  std::filesystem::path path_;
  std::shared_ptr<const IWorkbookFormulas> formulas_;
  Cells cells_;
  std::unique_ptr<FileLock> lock_;
  std::unique_ptr<files::RecordLock> recordLock_;
};

// The lock file of a workbook: a hidden file beside it.
std::filesystem::path LockFileOf(const std::filesystem::path& workbook);

}  // namespace chromalyst::spreadsheet
