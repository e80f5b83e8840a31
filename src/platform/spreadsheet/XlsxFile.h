#pragma once

#include <filesystem>

#include "platform/spreadsheet/CriFormulas.h"

namespace chromalyst::spreadsheet {

// The custom document property that marks a workbook as ours.
inline constexpr const char* kWorkbookMarkName = "ChromalystWorkbook";
inline constexpr const char* kWorkbookMarkValue = "CRI 1";

// Writes the workbook file (libxlsxwriter): the first sheet "CRI" with the
// stored cells, the evaluated result cells and their headings, the second
// sheet "Report". Writes `path` itself; the caller renames it into place.
// Throws chromalyst::Error when the file cannot be written.
void WriteXlsx(const std::filesystem::path& path, const Cells& cells);

// The stored cells of the first sheet of a workbook of ours (numbers come back
// as doubles). Throws chromalyst::Error when the file is unreadable, no
// spreadsheet, or not marked as ours.
Cells ReadXlsx(const std::filesystem::path& path);

}  // namespace chromalyst::spreadsheet
