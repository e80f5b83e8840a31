#pragma once

#include <functional>
#include <string>
#include <vector>

#include "store/Measurement.h"

namespace chromalyst::store {

// The measurements as a table: a header row, then one row a measurement:
// id, taken_at (ISO 8601, UTC), sample, note, operator, instrument, port,
// file, kind, unit, the quantities by their JSON keys, then the spectrum, a
// column a wavelength (the header names it in nm). The wavelengths are the
// first measurement's; a measurement on another grid is interpolated onto
// them (linearly, edge values held). Numbers in plain decimal notation with
// '.', as short as they can be and still read back exactly; an undefined
// value is an empty cell.
// Each row goes to the sink as it is made, so a large export need not be
// held twice.
class TableExport {
 public:
  using RowSink = std::function<void(std::vector<std::string>&& row)>;
  explicit TableExport(RowSink sink) : sink_(std::move(sink)) {}
  void Add(const Measurement& m);

 private:
  RowSink sink_;
  std::vector<float> grid_;
  bool gridFixed_ = false;
};

// A number as the table writes it ("0.3125", "2856", "0.000015").
std::string PlainNumber(double value);

// A row as RFC 4180 CSV (UTF-8 without a byte-order mark) with its CRLF; a
// cell with a comma, a quote or a line end is quoted.
std::string CsvLine(const std::vector<std::string>& row);

// The rows as an .xlsx workbook, written atomically; throws chromalyst::Error
// when the file cannot be written.
void WriteXlsx(const std::string& path, const std::vector<std::vector<std::string>>& rows);

}  // namespace chromalyst::store
