// chromalyst-cli history export: CSV, xlsx or one TM-27 file a measurement.
#include <cstdio>

#include "cli/HistoryCommands.h"
#include "store/TableExport.h"

namespace chromalyst::cli {

int HistoryExport(store::Store& library, const HistoryOptions& o) {
  if (o.format == "tm27") return HistoryFail(o, "TM-27 export is not available yet", 2);
  store::TableExport table;
  std::int64_t count = 0;
  library.ForEach(o.filter, true, [&](const store::Measurement& m) {
    table.Add(m);
    ++count;
  });
  if (count == 0) return HistoryFail(o, "no measurement is chosen; nothing written", 2);
  if (o.format == "csv") {
    store::WriteCsv(o.out, table.Rows());
  } else {
    store::WriteXlsx(o.out, table.Rows());
  }
  std::fprintf(stderr, "chromalyst-cli history export: %lld measurement%s written to %s\n",
               static_cast<long long>(count), count == 1 ? "" : "s", o.out.c_str());
  return 0;
}

int HistoryImport(store::Store&, const HistoryOptions& o) {
  return HistoryFail(o, "import is not available yet", 2);
}

}  // namespace chromalyst::cli
