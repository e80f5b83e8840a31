/*
 * Converts between cell names and row-column pairs, and reads cell values as text or as numbers.
 */
#include "platform/spreadsheet/Cell.h"

#include "platform/Error.h"

namespace chromalyst::spreadsheet {

CellRef ParseCellName(std::string_view name) {
  std::size_t i = 0;
  long column = 0;
  // The letters form a base-26 number with no zero digit ("AB" is 1*26+2 = 28); both loops stop
  // growing past the sheet limits of column 16384 and row 1048576, so the values cannot overflow,
  // and the check below rejects them.
  while (i < name.size() && name[i] >= 'A' && name[i] <= 'Z' && column <= 16384) {
    column = column * 26 + (name[i] - 'A' + 1);
    ++i;
  }
  long row = 0;
  const std::size_t digits = i;
  while (i < name.size() && name[i] >= '0' && name[i] <= '9' && row <= 1048576) {
    row = row * 10 + (name[i] - '0');
    ++i;
  }
  // No letters, no digits, trailing characters or row 0 all fail: "7E", "E", "E7x" and "E0" are
  // refused.
  if (digits == 0 || i == digits || i != name.size() || row < 1 || row > 1048576 ||
      column > 16384) {
    throw Error("'" + std::string(name) + "' is not a cell name.");
  }
  return {static_cast<int>(row), static_cast<int>(column)};
}

std::string CellName(CellRef cell) {
  std::string letters;
  // Peels letters off from the right: for 28, 27 % 26 gives 'B', then 27 / 26 = 1 gives 'A', so
  // the result is "AB".
  for (int c = cell.column; c > 0; c = (c - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  }
  return letters + std::to_string(cell.row);
}

std::string VariantToText(const CellValue& value, const format::FormatSettings& settings) {
  struct Visitor {
    const format::FormatSettings& settings;
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(double number) const {
      return format::FormatGeneral(number, 15, settings);
    }
    std::string operator()(std::int32_t number) const { return format::FormatWhole(number); }
    std::string operator()(float number) const {
      return format::FormatGeneral(static_cast<double>(number), 7, settings);
    }
  };
  return std::visit(Visitor{settings}, value);
}

bool CellNumber(const CellValue& value, double& number) {
  if (const auto* d = std::get_if<double>(&value)) {
    number = *d;
  } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
    number = *i;
  } else if (const auto* f = std::get_if<float>(&value)) {
    number = *f;
  } else {
    return false;
  }
  return true;
}

}  // namespace chromalyst::spreadsheet
