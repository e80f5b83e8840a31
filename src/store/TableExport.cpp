/*
 * Turns measurements into table rows. The first Add fixes the wavelength grid from that
 * measurement and emits the header. Every Add then emits one row: the text fields, the quantities,
 * and the spectrum resampled onto that grid. PlainNumber formats each number, and CsvLine and
 * WriteXlsx turn the rows into files.
 */
#include "store/TableExport.h"

#include <charconv>
#include <cmath>

#include "colorimetry/Colorimetry.h"
#include "export/Sheet.h"
#include "platform/files/AtomicFile.h"
#include "store/TimeText.h"

namespace chromalyst::store {
namespace {

// The header has ten fixed columns, then one per quantity, then one per grid wavelength written by
// PlainNumber.
std::vector<std::string> Header(const std::vector<float>& grid) {
  std::vector<std::string> header{"id",         "taken_at", "sample", "note", "operator",
                                  "instrument", "port",     "file",   "kind", "unit"};
  for (const Quantity q : AllQuantities()) header.emplace_back(QuantityKey(q));
  for (const float nm : grid) header.push_back(PlainNumber(nm));
  return header;
}

// The measurement's spectrum on the table's grid.
std::vector<double> OnGrid(const Measurement& m, const std::vector<float>& grid) {
  // The same grid is copied unchanged. Otherwise only strictly rising wavelengths are kept: 380,
  // 385, 385, 390 drops the second 385. Unequal lengths are cut to the shorter one.
  if (m.wavelengths == grid) return {m.spectrum.begin(), m.spectrum.end()};
  colorimetry::Spectrum s;
  for (std::size_t i = 0; i < m.wavelengths.size() && i < m.spectrum.size(); ++i) {
    if (!s.wavelengths.empty() && m.wavelengths[i] <= s.wavelengths.back()) continue;
    s.wavelengths.push_back(m.wavelengths[i]);
    s.values.push_back(m.spectrum[i]);
  }
  std::vector<double> values;
  // No usable points gives an empty vector, which Add writes as empty cells.
  if (s.size() == 0) return values;
  for (const float nm : grid) values.push_back(s.At(nm));
  return values;
}

}  // namespace

std::string PlainNumber(double value) {
  if (!std::isfinite(value)) return {};
  char text[400];
  // A value that is exactly a float is written as that float, so its shortest digits are float
  // digits. A float 0.1 widened to double prints "0.1", not a long double expansion.
  const auto single = static_cast<float>(value);
  const auto result =
      static_cast<double>(single) == value
          ? std::to_chars(text, text + sizeof text, single, std::chars_format::fixed)
          : std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

void TableExport::Add(const Measurement& m) {
  // The first measurement fixes the grid even if its wavelengths are empty; then no row gets
  // spectrum columns.
  if (!gridFixed_) {
    grid_ = m.wavelengths;
    gridFixed_ = true;
    sink_(Header(grid_));
  }
  std::vector<std::string> row{std::to_string(m.id),
                               FormatIsoUtc(m.takenAtMs),
                               m.sample,
                               m.note,
                               m.operatorName,
                               m.instrument,
                               m.port,
                               m.sourceFile,
                               m.head ? std::to_string(*m.head) : std::string(),
                               m.unit};
  for (const Quantity q : AllQuantities()) row.push_back(m[q] ? PlainNumber(*m[q]) : std::string());
  const std::vector<double> spectrum = OnGrid(m, grid_);
  for (std::size_t i = 0; i < grid_.size(); ++i) {
    // A spectrum shorter than the grid leaves the remaining cells empty.
    row.push_back(i < spectrum.size() ? PlainNumber(spectrum[i]) : std::string());
  }
  sink_(std::move(row));
}

std::string CsvLine(const std::vector<std::string>& row) {
  std::string text;
  for (std::size_t c = 0; c < row.size(); ++c) {
    if (c != 0) text += ',';
    const std::string& cell = row[c];
    // A cell without a comma, quote, CR or LF is written as is. Otherwise it is quoted, with each
    // inner quote doubled: a"b becomes "a""b".
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
      text += cell;
      continue;
    }
    text += '"';
    for (const char ch : cell) {
      if (ch == '"') text += '"';
      text += ch;
    }
    text += '"';
  }
  return text + "\r\n";
}

void WriteXlsx(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
  format::FormatSettings settings;
  // The separator is '.' whatever FormatSettings would otherwise give.
  settings.decimalSeparator = '.';
  exporting::WriteXlsx(path, rows, settings);
}

}  // namespace chromalyst::store
