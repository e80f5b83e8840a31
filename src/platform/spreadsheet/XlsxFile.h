#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/spreadsheet/WorkbookFormulas.h"

namespace chromalyst::spreadsheet {

// No workbook of ours comes near these: a file larger than this is refused
// before it is read, and so is a part that unpacks to more.
inline constexpr std::uintmax_t kLargestWorkbookBytes = 16u << 20;
inline constexpr std::uintmax_t kLargestPartBytes = 32u << 20;

// The bytes of the workbook file (libxlsxwriter): the sheets with their
// styles, marked with `mark`. A number that is not finite leaves its cell
// empty. Throws chromalyst::Error when the file cannot be made.
std::string XlsxBytes(const std::vector<SavedSheet>& sheets, const WorkbookMark& mark);

// The stored cells of the first sheet of a workbook marked with `mark`
// (numbers come back as doubles). Throws files::FileError (WorkbookNotOurs)
// when the file is no spreadsheet, is damaged, unpacks to too much, or is not
// marked so.
Cells ReadXlsx(const std::filesystem::path& path, const WorkbookMark& mark);

}  // namespace chromalyst::spreadsheet
