/*
 * Opens, edits and saves a workbook file while holding two locks: a lock file that shuts out other
 * holders using this code, and a record lock on the workbook itself. Open checks the file, takes
 * the lock file, checks that the file can be replaced, takes the record lock and only then reads
 * the cells. Write, Clear and Value work on the cells in memory, with result cells computed by the
 * formulas. Close saves through an atomic replace and releases both locks.
 */
#include "platform/spreadsheet/Workbook.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/Error.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileError.h"
#include "platform/files/FileHolder.h"
#include "platform/spreadsheet/XlsxFile.h"

namespace chromalyst::spreadsheet {
namespace {

namespace fs = std::filesystem;
using files::FileError;
using files::FileProblem;

std::string Quoted(const fs::path& path) {
  return "\"" + path.string() + "\"";
}

// Rounds up to whole mebibytes: 1 byte gives 1, 1048576 gives 1, and 1048577 gives 2.
std::string Megabytes(std::uintmax_t bytes) {
  return std::to_string((bytes + (1u << 20) - 1) >> 20);
}

// A regular file of a size a workbook of ours can have; said plainly when it
// is anything else.
void RefuseWhatIsNoWorkbookFile(const fs::path& path) {
  struct stat info {};
  // A missing file gets its own complaint; any other stat failure is reported with the system's
  // reason.
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) throw FileError(FileProblem::Missing, path.string());
    throw FileError(FileProblem::Unreadable, path.string(), {std::strerror(errno)});
  }
  if (S_ISDIR(info.st_mode)) throw FileError(FileProblem::IsFolder, path.string());
  if (S_ISFIFO(info.st_mode)) throw FileError(FileProblem::IsPipe, path.string());
  if (!S_ISREG(info.st_mode)) throw FileError(FileProblem::IsDevice, path.string());
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > kLargestWorkbookBytes) {
    throw FileError(FileProblem::WorkbookTooLarge, path.string(),
                    {Megabytes(size), Megabytes(kLargestWorkbookBytes)});
  }
}

// Errors while building the bytes become NotSaved for this path, while a FileError passes through
// unchanged; the writing goes through WriteFileAtomically.
void Save(const fs::path& path, const IWorkbookFormulas& formulas, const Cells& cells) {
  std::string bytes;
  try {
    bytes = XlsxBytes(formulas.Sheets(cells), formulas.Mark());
  } catch (const FileError&) {
    throw;
  } catch (const Error& e) {
    throw FileError(FileProblem::NotSaved, path.string(), {e.what()});
  }
  files::WriteFileAtomically(path.string(), bytes);
}

}  // namespace

fs::path LockFileOf(const fs::path& workbook) {
  return workbook.parent_path() / ("." + workbook.filename().string() + ".lock");
}

Workbook::Workbook(fs::path path, std::shared_ptr<const IWorkbookFormulas> formulas, Cells cells,
                   std::unique_ptr<FileLock> lock, std::unique_ptr<files::RecordLock> recordLock)
    : path_(std::move(path)),
      formulas_(std::move(formulas)),
      cells_(std::move(cells)),
      lock_(std::move(lock)),
      recordLock_(std::move(recordLock)) {}

Workbook::~Workbook() = default;

std::unique_ptr<Workbook> Workbook::Open(const fs::path& path,
                                         std::shared_ptr<const IWorkbookFormulas> formulas) {
  RefuseWhatIsNoWorkbookFile(path);
  auto lock = std::make_unique<FileLock>(LockFileOf(path), path.string());
  // Refused before anything is read: the results are saved into it.
  files::CheckReplaceable(path.string());
  auto recordLock = std::make_unique<files::RecordLock>(path.string());
  Cells cells = ReadXlsx(path, formulas->Mark());
  return std::unique_ptr<Workbook>(new Workbook(path, std::move(formulas), std::move(cells),
                                                std::move(lock), std::move(recordLock)));
}

void Workbook::CreateEmpty(const fs::path& path, const IWorkbookFormulas& formulas) {
  // The lock file is held only while the empty workbook is written, and it is released on return.
  FileLock lock(LockFileOf(path), path.string());
  Save(path, formulas, {});
}

void Workbook::Write(CellRef cell, CellValue value) {
  // Result cells are computed, not stored, so writes to them are refused; writing an empty value
  // removes the cell from the map.
  if (formulas_->IsResultCell(cell)) {
    throw Error("The cell " + CellName(cell) + " holds a result and cannot be written.");
  }
  if (std::holds_alternative<std::monostate>(value)) {
    cells_.erase(cell);
  } else {
    cells_[cell] = std::move(value);
  }
}

void Workbook::Clear(CellRef first, CellRef last) {
  // Cells are ordered by row and then by column, so the scan starts at column 1 of the first row,
  // stops after the last row, and erases only the cells within the column span.
  for (auto it = cells_.lower_bound({first.row, 1}); it != cells_.end();) {
    const CellRef at = it->first;
    if (at.row > last.row) break;
    if (at.column >= first.column && at.column <= last.column)
      it = cells_.erase(it);
    else
      ++it;
  }
}

CellValue Workbook::Value(CellRef cell) const {
  if (formulas_->IsResultCell(cell)) return formulas_->Evaluate(cells_, cell);
  const auto it = cells_.find(cell);
  return it == cells_.end() ? CellValue{} : it->second;
}

std::string Workbook::Text(CellRef cell, const format::FormatSettings& settings) const {
  return VariantToText(Value(cell), settings);
}

void Workbook::Close(bool saveChanges) {
  // An empty lock_ marks a closed workbook, so a second Close throws.
  if (!lock_) throw Error("The workbook " + Quoted(path_) + " is closed already.");
  if (saveChanges) {
    // Our own record lock would stand in the writer's way; our lock file
    // still keeps other holders of ours out, and the writer looks for other
    // programs again.
    recordLock_.reset();
    // If Save throws, lock_ is still held, so the workbook still counts as open and Close may be
    // called again.
    Save(path_, *formulas_, cells_);
  }
  recordLock_.reset();
  lock_.reset();
}

}  // namespace chromalyst::spreadsheet
