#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/format/NumberFormat.h"
#include "platform/spreadsheet/Cell.h"
#include "platform/spreadsheet/CriFormulas.h"
#include "platform/spreadsheet/FileLock.h"

namespace chromalyst::spreadsheet {

// The CRI workbook, held in memory between Open and Close: the cells of its
// first sheet with their kinds, the result cells evaluated from them when
// read (CriFormulas.h). On disk it is an Office Open XML spreadsheet with the
// cells of the map and a readable report, marked as ours.
class Workbook {
 public:
  // Opens a workbook of ours and locks it for this holder. Throws
  // chromalyst::Error with a clear text when the file is missing, unreadable,
  // not a workbook of ours, or locked by another holder.
  static std::unique_ptr<Workbook> Open(const std::filesystem::path& path);
  // Writes a new workbook of ours with no inputs (the shipped template).
  static void CreateEmpty(const std::filesystem::path& path);

  // Cells of the first sheet.
  void Write(CellRef cell, CellValue value);
  // The cell's value; a result cell is evaluated from the inputs and throws
  // chromalyst::Error when they give none.
  CellValue Value(CellRef cell) const;
  std::string Text(CellRef cell, const format::FormatSettings& settings) const;

  // Saves in place when asked (a temporary file in the same folder renamed over
  // the workbook, so a failed save leaves the old one whole) and releases the
  // lock. Throws chromalyst::Error when the save fails.
  void Close(bool saveChanges);

  const std::filesystem::path& Path() const { return path_; }
  const Cells& Stored() const { return cells_; }

 private:
  Workbook(std::filesystem::path path, Cells cells, std::unique_ptr<FileLock> lock);

  std::filesystem::path path_;
  Cells cells_;
  std::unique_ptr<FileLock> lock_;
};

// The lock file of a workbook: a hidden file beside it.
std::filesystem::path LockFileOf(const std::filesystem::path& workbook);

}  // namespace chromalyst::spreadsheet
