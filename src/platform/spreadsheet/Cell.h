#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/format/NumberFormat.h"

namespace chromalyst::spreadsheet {

// A cell of a sheet; rows and columns count from 1 (column 5 is E).
struct CellRef {
  int row = 1;
  int column = 1;
  auto operator<=>(const CellRef&) const = default;
};

// "E7" -> {7, 5}. Throws chromalyst::Error for a text that names no cell.
CellRef ParseCellName(std::string_view name);
// {7, 5} -> "E7".
std::string CellName(CellRef cell);

// What a cell holds, with the kind it was written as: empty, text, double,
// 32-bit integer or single.
using CellValue = std::variant<std::monostate, std::string, double, std::int32_t, float>;

// The cells of a sheet that hold something.
using Cells = std::map<CellRef, CellValue>;

// The variant-to-text rule: a number in general format with up to 15
// significant digits (a single with the 7 it carries) and the locale's
// decimal separator (85 -> "85", 85.4 -> "85,4" under a Russian locale); an
// empty cell gives the empty text.
std::string VariantToText(const CellValue& value, const format::FormatSettings& settings);

// The number a cell holds, of any numeric kind; nothing for text and empty.
bool CellNumber(const CellValue& value, double& number);

}  // namespace chromalyst::spreadsheet
