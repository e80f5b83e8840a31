/*
 * Writes the measurements a MeasurementSource hands to its callback, one at a time in a single
 * call: either all into one CSV or .xlsx table, or one TM-27 file apiece.
 */
#include "store/ExportFiles.h"

#include <vector>

#include "platform/files/AtomicFile.h"
#include "spectra/SpectrumFile.h"
#include "store/SpectrumFiles.h"
#include "store/TableExport.h"
#include "store/TimeText.h"

namespace chromalyst::store {

std::int64_t WriteTableFile(const std::string& path, TableFormat format,
                            const MeasurementSource& source) {
  // CSV is written as it is made; a workbook needs its cells at once.
  std::string csv;
  std::vector<std::vector<std::string>> cells;
  TableExport table([&](std::vector<std::string>&& row) {
    if (format == TableFormat::Csv) {
      csv += CsvLine(row);
    } else {
      cells.push_back(std::move(row));
    }
  });
  std::int64_t count = 0;
  source([&](const Measurement& m) {
    table.Add(m);
    ++count;
  });
  // With no measurements the function returns before any file is touched.
  if (count == 0) return 0;
  if (format == TableFormat::Csv) {
    files::WriteFileAtomically(path, csv);
  } else {
    WriteXlsx(path, cells);
  }
  return count;
}

std::int64_t WriteTm27Files(const std::string& folder, const MeasurementSource& source) {
  // One timestamp serves every file of the run; each file is written atomically on its own, so a
  // failure partway leaves the earlier files in place.
  const std::int64_t now = NowUtcMs();
  std::int64_t count = 0;
  source([&](const Measurement& m) {
    files::WriteFileAtomically(folder + "/" + Tm27FileName(m), spectra::WriteTm27(Tm27Of(m, now)));
    ++count;
  });
  return count;
}

}  // namespace chromalyst::store
