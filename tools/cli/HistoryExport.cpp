// chromalyst-cli history export: CSV, xlsx or one TM-27 file a measurement.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/HistoryCommands.h"
#include "platform/files/AtomicFile.h"
#include "spectra/SpectrumFile.h"
#include "store/SpectrumFiles.h"
#include "store/TableExport.h"
#include "store/TimeText.h"

namespace chromalyst::cli {
namespace {

// The summary goes to standard error, keeping standard output free; it always returns 0.
int Written(std::int64_t count, const std::string& where) {
  std::fprintf(stderr, "chromalyst-cli history export: %lld measurement%s written to %s\n",
               static_cast<long long>(count), count == 1 ? "" : "s", where.c_str());
  return 0;
}

int ExportTm27(store::Store& library, const HistoryOptions& o) {
  // EEXIST is accepted so an existing folder is reused. The stat below then refuses an existing
  // path that is not a folder.
  if (::mkdir(o.out.c_str(), 0755) != 0 && errno != EEXIST) {
    return HistoryFail(o, "cannot make the folder " + o.out + ": " + std::strerror(errno));
  }
  struct stat info {};
  if (::stat(o.out.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return HistoryFail(o, o.out + " is no folder; tm27 writes one file a measurement into a folder",
                       2);
  }
  // One timestamp is taken before the loop, and every Tm27Of call in the run gets the same value.
  const std::int64_t now = store::NowUtcMs();
  std::int64_t count = 0;
  library.ForEach(o.filter, true, [&](const store::Measurement& m) {
    // Each measurement goes into its own file, named by Tm27FileName and written atomically.
    files::WriteFileAtomically(o.out + "/" + store::Tm27FileName(m),
                               spectra::WriteTm27(store::Tm27Of(m, now)));
    ++count;
  });
  // The folder has already been made, so it stays even when nothing is written.
  if (count == 0) return HistoryFail(o, "no measurement is chosen; nothing written", 2);
  return Written(count, o.out);
}

}  // namespace

int HistoryExport(store::Store& library, const HistoryOptions& o) {
  if (o.format == "tm27") return ExportTm27(library, o);
  // CSV is written as it is made; a workbook needs its cells at once.
  std::string csv;
  std::vector<std::vector<std::string>> cells;
  // TableExport hands each row to this callback. For csv it becomes a line at once; for xlsx the
  // whole row is kept for WriteXlsx.
  store::TableExport table([&](std::vector<std::string>&& row) {
    if (o.format == "csv") {
      csv += store::CsvLine(row);
    } else {
      cells.push_back(std::move(row));
    }
  });
  std::int64_t count = 0;
  library.ForEach(o.filter, true, [&](const store::Measurement& m) {
    table.Add(m);
    ++count;
  });
  // An empty selection leaves --out untouched and returns status 2.
  if (count == 0) return HistoryFail(o, "no measurement is chosen; nothing written", 2);
  if (o.format == "csv") {
    files::WriteFileAtomically(o.out, csv);
  } else {
    store::WriteXlsx(o.out, cells);
  }
  return Written(count, o.out);
}

}  // namespace chromalyst::cli
