#include "platform/spreadsheet/Workbook.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/Error.h"
#include "platform/spreadsheet/XlsxFile.h"

namespace chromalyst::spreadsheet {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) {
  return "\"" + path.string() + "\"";
}

void SyncPath(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A new empty file beside `target`, named after it, that nobody else uses.
fs::path ReserveTemporary(const fs::path& target) {
  std::string pattern =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    throw Error("The workbook " + Quoted(target) + " cannot be saved: " + std::strerror(errno) +
                ".");
  }
  ::close(fd);
  return pattern;
}

// Writes the cells to `target` through a temporary file and a rename, so that
// the target is either the old workbook or the whole new one.
void SaveAtomically(const fs::path& target, const Cells& cells) {
  const fs::path temporary = ReserveTemporary(target);
  try {
    WriteXlsx(temporary, cells);
    SyncPath(temporary, O_RDONLY);
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
      throw Error("The workbook " + Quoted(target) + " cannot be saved: " + error.message() + ".");
    }
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
  SyncPath(target.parent_path().empty() ? fs::path(".") : target.parent_path(),
           O_RDONLY | O_DIRECTORY);
}

}  // namespace

fs::path LockFileOf(const fs::path& workbook) {
  return workbook.parent_path() / ("." + workbook.filename().string() + ".lock");
}

Workbook::Workbook(fs::path path, Cells cells, std::unique_ptr<FileLock> lock)
    : path_(std::move(path)), cells_(std::move(cells)), lock_(std::move(lock)) {}

std::unique_ptr<Workbook> Workbook::Open(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    throw Error("The workbook " + Quoted(path) + " does not exist.");
  }
  auto lock = std::make_unique<FileLock>(LockFileOf(path), Quoted(path));
  Cells cells = ReadXlsx(path);
  return std::unique_ptr<Workbook>(new Workbook(path, std::move(cells), std::move(lock)));
}

void Workbook::CreateEmpty(const fs::path& path) {
  FileLock lock(LockFileOf(path), Quoted(path));
  SaveAtomically(path, {});
}

void Workbook::Write(CellRef cell, CellValue value) {
  if (IsResultCell(cell)) {
    throw Error("The cell " + CellName(cell) + " holds a result and cannot be written.");
  }
  if (std::holds_alternative<std::monostate>(value)) {
    cells_.erase(cell);
  } else {
    cells_[cell] = std::move(value);
  }
}

CellValue Workbook::Value(CellRef cell) const {
  if (IsResultCell(cell)) return EvaluateResultCell(cells_, cell);
  const auto it = cells_.find(cell);
  return it == cells_.end() ? CellValue{} : it->second;
}

std::string Workbook::Text(CellRef cell, const format::FormatSettings& settings) const {
  return VariantToText(Value(cell), settings);
}

void Workbook::Close(bool saveChanges) {
  if (!lock_) throw Error("The workbook \"" + path_.string() + "\" is closed already.");
  if (saveChanges) SaveAtomically(path_, cells_);
  lock_.reset();
}

}  // namespace chromalyst::spreadsheet
