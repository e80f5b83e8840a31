// chromalyst-cli history: the measurement library from the terminal.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>

#include "CliCommands.h"
#include "cli/HistoryCommands.h"
#include "cli/MeasurementOutput.h"
#include "cli/StoreSupport.h"
#include "platform/options/OptionParser.h"
#include "store/TimeText.h"

namespace chromalyst::cli {
namespace {

// Follows --text or --json when given. Left Automatic, ResolveOutputMode decides from standard
// output.
bool TextOutput(const HistoryOptions& o) {
  return options::ResolveOutputMode(o.output, STDOUT_FILENO) == options::OutputMode::Text;
}

// The prefix of every message, naming the subcommand, e.g. "chromalyst-cli history delete".
std::string Program(const HistoryOptions& o) {
  return "chromalyst-cli history " + o.command;
}

// Asks at the terminal; anything but y or yes is no.
bool Confirmed(const std::string& question) {
  // The question goes to standard error so standard output keeps only command output. The flush
  // shows it before getline blocks.
  std::fprintf(stderr, "%s [y/N] ", question.c_str());
  std::fflush(stderr);
  std::string answer;
  // End of input or a read failure counts as no, so a closed standard input never confirms a
  // delete.
  if (!std::getline(std::cin, answer)) return false;
  // The whole line is compared, so "YES", " y" or "yep" all mean no.
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}

}  // namespace

int HistoryFail(const HistoryOptions& o, const std::string& text, int status) {
  std::fprintf(stderr, "%s: %s\n", Program(o).c_str(), text.c_str());
  return status;
}

// Prints each chosen measurement as ForEach reaches it, with nothing gathered in memory.
int HistoryList(store::Store& library, const HistoryOptions& o) {
  const bool text = TextOutput(o);
  // The header and the closing count appear only in text mode, so JSON output is nothing but one
  // object per line.
  if (text) std::printf("%s\n", MeasurementTableHeader().c_str());
  std::int64_t count = 0;
  library.ForEach(o.filter, false, [&](const store::Measurement& m) {
    const std::string line = text ? MeasurementTableRow(m) : MeasurementJson(m);
    std::printf("%s\n", line.c_str());
    ++count;
  });
  // The count chooses singular or plural: 1 gives "1 measurement", 0 gives "0 measurements".
  if (text)
    std::printf("%lld measurement%s\n", static_cast<long long>(count), count == 1 ? "" : "s");
  return 0;
}

int HistoryShow(store::Store& library, const HistoryOptions& o) {
  std::int64_t id = 0;
  try {
    // ParseHistoryArgs has already required exactly one argument for show, so front() exists. Ids
    // below 1 are refused here.
    id = options::ParseWholeValue("id", o.arguments.front(), 1, INT64_MAX);
  } catch (const options::UsageError&) {
    return options::ReportUsageError(
        stderr, Program(o),
        "a measurement id is a whole number, not '" + o.arguments.front() + "'");
  }
  const std::optional<store::Measurement> m = library.Load(id);
  // Status 2 matches the usage text's "bad usage or nothing to do".
  if (!m) return HistoryFail(o, "there is no measurement " + std::to_string(id), 2);
  if (!TextOutput(o)) {
    std::printf("%s\n", MeasurementJson(*m, true).c_str());
    return 0;
  }
  std::printf("measurement  %lld\n", static_cast<long long>(m->id));
  std::printf("taken        %s (%s)\n", store::FormatLocal(m->takenAtMs).c_str(),
              store::FormatIsoUtc(m->takenAtMs).c_str());
  // Pointers into *m avoid copying the strings. Fields that are empty are left out of the listing.
  const std::pair<const char*, const std::string*> texts[] = {
      {"sample", &m->sample},         {"note", &m->note}, {"operator", &m->operatorName},
      {"instrument", &m->instrument}, {"port", &m->port}, {"file", &m->sourceFile}};
  for (const auto& [label, value] : texts) {
    if (!value->empty()) std::printf("%-12s %s\n", label, value->c_str());
  }
  if (m->head) std::printf("%-12s %d %s\n", "head", *m->head, m->unit.c_str());
  // Every quantity gets a line, and one with no value prints "-".
  for (const store::Quantity q : store::AllQuantities()) {
    const std::optional<double>& value = m->quantities[static_cast<std::size_t>(q)];
    std::printf("%-12s %s\n", std::string(store::QuantityKey(q)).c_str(),
                value ? NumberText(*value).c_str() : "-");
  }
  std::printf("spectrum     %zu points\n", m->spectrum.size());
  // Stops at the shorter of spectrum and wavelengths, so unequal lengths drop the extra points.
  // The line above still counts spectrum.size().
  for (std::size_t i = 0; i < m->spectrum.size() && i < m->wavelengths.size(); ++i) {
    std::printf("  %8.1f nm  %.4f\n", static_cast<double>(m->wavelengths[i]),
                static_cast<double>(m->spectrum[i]));
  }
  return 0;
}

int HistoryDelete(store::Store& library, const HistoryOptions& o) {
  // Counting first means an empty selection never asks a question and never calls Delete.
  const std::int64_t count = library.Count(o.filter);
  if (count == 0) {
    std::fprintf(stderr, "%s: no measurement is chosen; nothing deleted\n", Program(o).c_str());
    return 0;
  }
  if (!o.yes) {
    // Without --yes, both standard input (for the answer) and standard error (for the question)
    // must be terminals. Otherwise a scripted run fails with status 2 instead of waiting for
    // input.
    if (!::isatty(STDIN_FILENO) || !::isatty(STDERR_FILENO)) {
      const std::string many = std::to_string(count);
      return HistoryFail(
          o, "removing " + many + " measurements needs --yes or an answer at a terminal", 2);
    }
    std::ostringstream question;
    // With 3 measurements and no filter this reads "Delete 3 measurements (every one in the
    // library) from <location>?".
    question << "Delete " << count << (count == 1 ? " measurement" : " measurements")
             << (o.filtered ? "" : " (every one in the library)") << " from "
             << library.Where().Shown() << "?";
    if (!Confirmed(question.str())) {
      std::fprintf(stderr, "%s: nothing deleted\n", Program(o).c_str());
      return 0;
    }
  }
  // The report uses the number Delete returns, not the count taken before the question.
  const std::int64_t deleted = library.Delete(o.filter);
  std::fprintf(stderr, "%s: %lld measurement%s deleted\n", Program(o).c_str(),
               static_cast<long long>(deleted), deleted == 1 ? "" : "s");
  return 0;
}

int RunHistory(const std::vector<std::string>& args) {
  HistoryOptions o;
  try {
    // The clock is read once here, so every relative time in the arguments shares one anchor.
    o = ParseHistoryArgs(args, store::NowUtcMs());
  } catch (const options::UsageError& e) {
    return options::ReportUsageError(stderr, "chromalyst-cli history", e.what());
  }
  if (o.help) {
    std::fputs(HistoryUsage().c_str(), stdout);
    return 0;
  }
  try {
    EnsureQtApplication(o.command == "trend");
    // Looking never makes a library; storing does.
    const store::OpenMode mode =
        o.command == "import" ? store::OpenMode::CreateIfMissing : store::OpenMode::ExistingOnly;
    // Only import may create a missing library; every other command opens an existing one only.
    const std::unique_ptr<store::Store> library =
        store::Store::Open(store::ParseLocation(o.db), mode);
    if (o.command == "list") return HistoryList(*library, o);
    if (o.command == "show") return HistoryShow(*library, o);
    if (o.command == "stats") return HistoryStats(*library, o);
    if (o.command == "trend") return HistoryTrend(*library, o);
    if (o.command == "export") return HistoryExport(*library, o);
    if (o.command == "delete") return HistoryDelete(*library, o);
    if (o.command == "compare") return HistoryCompare(*library, o);
    // Reached only by import, since ParseHistoryArgs refuses unknown commands.
    return HistoryImport(*library, o);
  } catch (const Error& e) {
    // A library failure from opening or from any command ends with the default status 1.
    return HistoryFail(o, e.what());
  }
}

}  // namespace chromalyst::cli
