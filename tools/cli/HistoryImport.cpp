// chromalyst-cli history import: spectrum files stored as measurements.
#include <unistd.h>

#include <cstdio>

#include "cli/HistoryCommands.h"
#include "cli/MeasurementOutput.h"
#include "spectra/SpectrumFile.h"
#include "store/SpectrumFiles.h"
#include "store/TimeText.h"

namespace chromalyst::cli {

// A file that cannot be read or converted is reported and counted. The files that could be read
// are still stored.
int HistoryImport(store::Store& library, const HistoryOptions& o) {
  store::Deriver deriver;
  const std::int64_t now = store::NowUtcMs();
  std::vector<store::Measurement> batch;
  int refused = 0;
  for (const std::string& path : o.arguments) {
    try {
      store::Measurement m =
          store::MeasurementOfFile(spectra::ReadSpectrumFile(path), path, deriver, now);
      // --sample and --note replace the file's own values only when they are given.
      if (!o.sample.empty()) m.sample = o.sample;
      if (!o.note.empty()) m.note = o.note;
      batch.push_back(std::move(m));
    } catch (const Error& e) {
      std::fprintf(stderr, "chromalyst-cli history import: %s\n", e.what());
      ++refused;
    }
  }
  // The whole batch goes in with one Insert, after every file has been read. It is called even
  // when the batch is empty.
  library.Insert(batch);
  const bool text =
      options::ResolveOutputMode(o.output, STDOUT_FILENO) == options::OutputMode::Text;
  // The header is printed only when at least one row follows.
  if (text && !batch.empty()) std::printf("%s\n", MeasurementTableHeader().c_str());
  for (const store::Measurement& m : batch) {
    std::printf("%s\n", (text ? MeasurementTableRow(m) : MeasurementJson(m)).c_str());
  }
  std::fprintf(stderr, "chromalyst-cli history import: %zu measurement%s stored in %s",
               batch.size(), batch.size() == 1 ? "" : "s", library.Where().Shown().c_str());
  if (refused > 0) std::fprintf(stderr, "; %d file%s refused", refused, refused == 1 ? "" : "s");
  std::fprintf(stderr, "\n");
  // Any refused file gives status 1, even though the other files were stored.
  return refused > 0 ? 1 : 0;
}

}  // namespace chromalyst::cli
