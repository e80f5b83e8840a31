// chromalyst-cli history compare, and the library behind compare's id:N and
// --id: stored measurements against a reference.
#include <unistd.h>

#include <cstdio>

#include "cli/CompareLibrary.h"
#include "cli/CompareOutput.h"
#include "cli/HistoryCommands.h"
#include "cli/StoreSupport.h"
#include "store/StoredLights.h"

namespace chromalyst::cli {

// Unlike HistoryCompare, which wraps a Store that is already open, this opens its own StoredLights
// from the location text, after EnsureQtApplication.
std::unique_ptr<compare::StoredMeasurements> LibraryLights(const std::string& db) {
  EnsureQtApplication();
  return std::make_unique<store::StoredLights>(store::ParseLocation(db));
}

int HistoryCompare(store::Store& library, const HistoryOptions& o) {
  const bool text =
      options::ResolveOutputMode(o.output, STDOUT_FILENO) == options::OutputMode::Text;
  // A reference given as a stored measurement is looked up in this same open library.
  store::StoredLights lights(library);
  std::optional<ComparisonPrinter> printer;
  // `printer` is optional only because it is built inside the try. A bad reference or tolerance
  // returns status 2 before any row is printed.
  try {
    compare::Reference reference = compare::ResolveReference(o.reference, &lights);
    compare::Tolerance tolerance = compare::ToleranceOf(o.maxDuv, o.standard, reference);
    printer.emplace(std::move(reference), std::move(tolerance), text);
  } catch (const compare::InputError& e) {
    return HistoryFail(o, e.what(), 2);
  }
  library.ForEach(o.filter, true, [&](const store::Measurement& m) {
    printer->Print(store::LightOfMeasurement(m), TestName{m.sample, 0, m.id});
  });
  // The tally closes the table; next to JSON lines it goes to standard error.
  const std::uint64_t compared = printer->Inside() + printer->Outside() + printer->Unjudged();
  std::string tally = std::to_string(compared) + (compared == 1 ? " measurement" : " measurements");
  // The within/outside split is added only when --max-duv or --standard asked for a tolerance.
  if (o.maxDuv || !o.standard.empty()) {
    tally += ": " + std::to_string(printer->Inside()) + " within tolerance, " +
             std::to_string(printer->Outside()) + " outside";
  }
  std::fprintf(text ? stdout : stderr, "%s\n", tally.c_str());
  // The exit status comes from the printer; the usage text gives 4 when one is outside.
  return printer->Status();
}

}  // namespace chromalyst::cli
