#pragma once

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
class TableExport {
 public:
  void Add(const Measurement& m);
  const std::vector<std::vector<std::string>>& Rows() const { return rows_; }

 private:
  std::vector<float> grid_;
  bool gridFixed_ = false;
  std::vector<std::vector<std::string>> rows_;
};

// A number as the table writes it ("0.3125", "2856", "0.000015").
std::string PlainNumber(double value);

// RFC 4180 CSV in UTF-8 without a byte-order mark, CRLF line ends; a cell
// with a comma, a quote or a line end is quoted.
std::string CsvText(const std::vector<std::vector<std::string>>& rows);

// Written atomically; throw chromalyst::Error when the file cannot be written.
void WriteCsv(const std::string& path, const std::vector<std::vector<std::string>>& rows);
void WriteXlsx(const std::string& path, const std::vector<std::vector<std::string>>& rows);

}  // namespace chromalyst::store
