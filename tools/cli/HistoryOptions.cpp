/*
 * Turns the words after "history" into one HistoryOptions. The first word must name a known
 * command or be --help/-h. The other words go through one OptionParser whose callbacks fill the
 * fields. Each filter option also sets `filtered`, which delete uses to word its question. After
 * parsing, checks for each command refuse combinations that command cannot use, and every failure
 * is thrown as options::UsageError. Times such as "2h" are measured back from the `nowMs` the
 * caller passes, so the same arguments always give the same filter.
 */
#include "cli/HistoryOptions.h"

#include <algorithm>
#include <cmath>

#include "platform/options/OptionParser.h"
#include "store/TimeText.h"

namespace chromalyst::cli {
namespace {

// Built once on first use. Its order is the order RunHistory tries the commands in, with import
// last.
const std::vector<std::string>& Commands() {
  static const std::vector<std::string> commands{"list",   "show",   "stats",  "trend",
                                                 "export", "delete", "import", "compare"};
  return commands;
}

// ParseMoment returns nothing for text it cannot read, which becomes a usage error here.
// `endOfDay` is true only for --until, so a date given alone there reaches to the end of that day.
std::int64_t Moment(const std::string& option, const std::string& text, std::int64_t nowMs,
                    bool endOfDay) {
  const std::optional<std::int64_t> ms = store::ParseMoment(text, nowMs, endOfDay);
  if (!ms) {
    throw options::UsageError("option " + option +
                              " needs a date and time such as 2024-03-05, '2024-03-05 14:07', "
                              "2024-03-05T14:07:09Z or a time ago such as 2h, not '" +
                              text + "'");
  }
  return *ms;
}

// On an unknown key the message lists every key from AllQuantities, joined by ", ", so the user
// sees what is accepted.
store::Quantity QuantityValue(const std::string& key) {
  const std::optional<store::Quantity> q = store::QuantityOfKey(key);
  if (q) return *q;
  std::string known;
  for (const store::Quantity each : store::AllQuantities()) {
    known += (known.empty() ? "" : ", ") + std::string(store::QuantityKey(each));
  }
  throw options::UsageError("unknown quantity '" + key + "' (known: " + known + ")");
}

}  // namespace

HistoryOptions ParseHistoryArgs(const std::vector<std::string>& args, std::int64_t nowMs) {
  HistoryOptions o;
  // An empty argument list is refused before front() is read.
  if (args.empty())
    throw options::UsageError(
        "give a command: list, show, stats, trend, export, delete, import or compare");
  o.command = args.front();
  // Help is checked before the command is checked, so "history --help" works without a command. A
  // --help after a command is caught by the parser and by the early return further down.
  if (o.command == "--help" || o.command == "-h") {
    o.help = true;
    return o;
  }
  // Only names in Commands() get past this check. That is why RunHistory can treat any command it
  // did not match as import.
  if (std::find(Commands().begin(), Commands().end(), o.command) == Commands().end()) {
    throw options::UsageError("unknown history command '" + o.command + "'");
  }
  // Everything after the command word, options and positionals in any order.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  options::OptionParser()
      .Flag("--help", o.help)
      .Alias("-h", "--help")
      .Value("--db", o.db)
      .Value("--sample",
             [&](const std::string& v) {
               // --sample does two jobs. It is a case-blind glob filter for list, stats and the
               // others. It is also the name import stores and the title suffix trend uses.
               o.filter.sample = v;
               o.sample = v;
               o.filtered = true;
             })
      .Value("--since",
             [&](const std::string& v) {
               o.filter.sinceMs = Moment("--since", v, nowMs, false);
               o.filtered = true;
             })
      .Value("--until",
             [&](const std::string& v) {
               o.filter.untilMs = Moment("--until", v, nowMs, true);
               o.filtered = true;
             })
      .Value("--last",
             [&](const std::string& v) {
               // The upper bound of 2^62 keeps the unsigned count inside int64 when it is cast.
               o.filter.last = static_cast<std::int64_t>(
                   options::ParseCountValue("--last", v, 1, std::uint64_t{1} << 62));
               o.filtered = true;
             })
      .Value("--quantity", [&](const std::string& v) { o.quantities.push_back(QuantityValue(v)); })
      .Value("--out", o.out)
      .Value("--format", o.format)
      .Value("--size", o.size)
      .Value("--note", o.note)
      .Flag("--yes", o.yes)
      .Value("--reference", o.reference)
      .Value(
          "--max-duv",
          [&](const std::string& v) { o.maxDuv = options::ParseNumberValue("--max-duv", v, 0, 1); })
      .Value("--standard", o.standard)
      .Flag("--stability", o.stability)
      .Value("--count",
             [&](const std::string& v) {
               // At least 2 readings, since one reading alone has nothing to vary against.
               o.settings.count = static_cast<int>(options::ParseWholeValue("--count", v, 2, 1000));
             })
      .Value("--interval",
             [&](const std::string& v) {
               // --interval is given in minutes and stored in milliseconds: 15 becomes 900000, and
               // the smallest, 0.001, becomes 60. llround rounds to the nearest millisecond.
               o.settings.intervalMs = static_cast<std::int64_t>(
                   std::llround(options::ParseNumberValue("--interval", v, 0.001, 1e7) * 60000.0));
             })
      .Value("--limit",
             [&](const std::string& v) {
               // The limit must be above zero, up to 100 percent.
               o.settings.limitPercent = options::ParseNumberValue("--limit", v, 1e-9, 100);
             })
      .Flag("--text", [&] { o.output = options::OutputMode::Text; })
      .Flag("--json", [&] { o.output = options::OutputMode::Json; })
      .Positional([&](const std::string& v) { o.arguments.push_back(v); })
      .Parse(rest);
  // With --help after a command, the checks below are skipped, so "show --help" needs no id.
  if (o.help) return o;

  // Only show and import take positional arguments. Any stray word given to another command is a
  // usage error.
  const bool takesArguments = o.command == "show" || o.command == "import";
  if (!takesArguments && !o.arguments.empty()) {
    throw options::UsageError("unexpected argument '" + o.arguments.front() + "'");
  }
  if (o.command == "show" && o.arguments.size() != 1) {
    throw options::UsageError("show takes one measurement id");
  }
  if (o.command == "import" && o.arguments.empty()) {
    throw options::UsageError("import takes one or more spectrum files");
  }
  // --sample is allowed for import because it names the stored measurements. The time and count
  // filters have no meaning there.
  if (o.command == "import" && (o.filter.sinceMs || o.filter.untilMs || o.filter.last)) {
    throw options::UsageError("import takes no --since, --until or --last");
  }
  // HistoryTrend reads quantities.front() and writes to out, both without further checks, so both
  // are required here.
  if (o.command == "trend") {
    if (o.quantities.size() != 1) throw options::UsageError("trend takes one --quantity");
    if (o.out.empty()) throw options::UsageError("trend needs --out FILE.png or FILE.svg");
  }
  if (o.command == "compare" && o.reference.empty()) {
    throw options::UsageError("compare needs --reference REF");
  }
  if (o.command == "export") {
    // The format is matched exactly, so "CSV" is refused.
    if (o.format != "csv" && o.format != "tm27" && o.format != "xlsx") {
      throw options::UsageError("export needs --format csv, tm27 or xlsx");
    }
    if (o.out.empty()) throw options::UsageError("export needs --out FILE (a folder for tm27)");
  }
  return o;
}

// The help text printed for --help; it is printed as it stands.
std::string HistoryUsage() {
  return "usage: chromalyst-cli history COMMAND [FILTERS] [--db FILE|URL] [OPTIONS]\n"
         "\n"
         "commands:\n"
         "  list                    the chosen measurements, oldest first\n"
         "  show ID                 one measurement with its spectrum\n"
         "  stats [--quantity Q]... count, mean, standard deviation (n-1), minimum and\n"
         "                          maximum (default: value, x, y, u, v, cct, duv, ra)\n"
         "        [--stability [--quantity Q] [--count N] [--interval MIN] [--limit PCT]]\n"
         "                          whether the source has settled, in the manner of IES\n"
         "                          LM-79: N readings (3) INTERVAL minutes apart (15) vary\n"
         "                          by less than PCT percent (0.5) of their mean\n"
         "  trend --quantity Q --out FILE.png|FILE.svg [--size WxH]\n"
         "                          a plot of Q over time\n"
         "  export --format csv|tm27|xlsx --out FILE|DIR\n"
         "                          csv: one row a measurement, the spectrum as columns;\n"
         "                          tm27: one IES TM-27-14 .spdx file a measurement into DIR;\n"
         "                          xlsx: the csv's cells as a workbook\n"
         "  delete [--yes]          deletes the chosen measurements, after asking at a\n"
         "                          terminal (--yes: without asking)\n"
         "  compare --reference REF [--max-duv D] [--standard NAME]\n"
         "                          each measurement against REF, one row each, then how\n"
         "                          many are within tolerance and outside (see\n"
         "                          chromalyst-cli compare --help); exit 4 when one is\n"
         "                          outside\n"
         "  import FILE... [--sample NAME] [--note TEXT]\n"
         "                          stores spectrum files (CSV, TM-27 XML, handheld\n"
         "                          exports) as measurements; sample name from --sample,\n"
         "                          else the file's title, else its name\n"
         "\n"
         "filters (none: every measurement):\n"
         "  --sample GLOB   the sample name; * any run of characters, ? one; case-blind\n"
         "  --since T       taken at T or later\n"
         "  --until T       taken at T or earlier (a date alone: to its end)\n"
         "  --last N        only the N most recent of those\n"
         "                  T: 2024-03-05, '2024-03-05 14:07', 2024-03-05T14:07:09Z (local\n"
         "                  time unless a zone is given), or a time ago: 90s, 30min, 2h, 7d\n"
         "\n"
         "  --db FILE|URL   the library (default $XDG_DATA_HOME/Chromalyst/measurements.sqlite;\n"
         "                  postgresql://user@host/db or any libpq connection string)\n"
         "  --text, --json  a table, or JSON lines (list, show, stats); the default is\n"
         "                  the table on a terminal, JSON into a pipe or a file\n"
         "\n"
         "Quantities (Q), as JSON keys: value, X, Y, Z, x, y, u, v, cct, duv, wavelength,\n"
         "wavelength_kind, purity, ra, r9, rf, rg, mel_edi.\n"
         "\n"
         "Exit status: 0 done, 1 the library failed, 2 bad usage or nothing to do.\n";
}

}  // namespace chromalyst::cli
