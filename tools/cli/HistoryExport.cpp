// chromalyst-cli history export: CSV, xlsx or one TM-27 file a measurement.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/HistoryCommands.h"
#include "store/ExportFiles.h"

namespace chromalyst::cli {
namespace {

int Written(std::int64_t count, const std::string& where) {
  std::fprintf(stderr, "chromalyst-cli history export: %lld measurement%s written to %s\n",
               static_cast<long long>(count), count == 1 ? "" : "s", where.c_str());
  return 0;
}

int ExportTm27(store::Store& library, const HistoryOptions& o) {
  if (::mkdir(o.out.c_str(), 0755) != 0 && errno != EEXIST) {
    return HistoryFail(o, "cannot make the folder " + o.out + ": " + std::strerror(errno));
  }
  struct stat info {};
  if (::stat(o.out.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return HistoryFail(o, o.out + " is no folder; tm27 writes one file a measurement into a folder",
                       2);
  }
  const std::int64_t count = store::WriteTm27Files(
      o.out, [&](const auto& take) { library.ForEach(o.filter, true, take); });
  if (count == 0) return HistoryFail(o, "no measurement is chosen; nothing written", 2);
  return Written(count, o.out);
}

}  // namespace

int HistoryExport(store::Store& library, const HistoryOptions& o) {
  if (o.format == "tm27") return ExportTm27(library, o);
  const std::int64_t count = store::WriteTableFile(
      o.out, o.format == "csv" ? store::TableFormat::Csv : store::TableFormat::Xlsx,
      [&](const auto& take) { library.ForEach(o.filter, true, take); });
  if (count == 0) return HistoryFail(o, "no measurement is chosen; nothing written", 2);
  return Written(count, o.out);
}

}  // namespace chromalyst::cli
