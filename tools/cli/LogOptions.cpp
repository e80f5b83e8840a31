/*
 * Parses the log command's arguments into LogOptions and supplies its help text. Each option is
 * registered on an OptionParser whose callbacks write straight into the local struct; the parser
 * helpers check ranges and throw UsageError on a bad value. After parsing, one more check requires
 * a way to reach the instrument unless help was asked for.
 */
#include "cli/LogOptions.h"

#include <cmath>

#include "platform/options/OptionParser.h"

namespace chromalyst::cli {
namespace {

// Times are capped at 1e9 seconds, so the millisecond value of at most 1e12 fits an int64 easily.
constexpr double kMaxSeconds = 1e9;  // some thirty years
constexpr std::uint64_t kMaxFrames = 1'000'000'000'000;

std::int64_t Milliseconds(double seconds) {
  // Rounds to the nearest millisecond: 2.5 s gives 2500 ms and 0.0004 s gives 0.
  return static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}

}  // namespace

LogOptions ParseLogArgs(const std::vector<std::string>& args) {
  LogOptions o;
  options::OptionParser()
      .Flag("--help", o.help)
      .Alias("-h", "--help")
      .Value("--port",
             [&](const std::string& value) {
               // --port is repeatable; each entry is appended, and the later one for a number
               // applies when the table is filled.
               o.ports.push_back(options::ReadValue([&] { return ParsePortOverride(value); }));
             })
      .Value("--com",
             [&](const std::string& value) {
               // The range starts at 1, so the default 0 still means that no manual port was
               // given.
               o.com = static_cast<int>(
                   options::ParseWholeValue("--com", value, 1, PortTable::MaxPort));
             })
      .Flag("--demo", o.demo)
      .Value("--db", o.db)
      .Value("--sample", o.sample)
      .Value("--note", o.note)
      .Value("--every",
             [&](const std::string& value) {
               // --every may be 0, the default, and LogUsage describes it as storing every frame.
               o.everyMs =
                   Milliseconds(options::ParseNumberValue("--every", value, 0, kMaxSeconds));
             })
      .Value("--frames",
             [&](const std::string& value) {
               o.frames = options::ParseCountValue("--frames", value, 1, kMaxFrames);
             })
      .Value("--seconds",
             [&](const std::string& value) {
               // The minimum of 0.001 s becomes 1 ms, so a given --seconds never makes a
               // zero-length deadline.
               o.secondsMs =
                   Milliseconds(options::ParseNumberValue("--seconds", value, 0.001, kMaxSeconds));
             })
      .Flag("--text", [&] { o.output = options::OutputMode::Text; })
      .Flag("--json", [&] { o.output = options::OutputMode::Json; })
      .Parse(args);
  // --help skips the check, so help works alone; any one of --demo, --port or --com satisfies it.
  if (!o.help && !o.demo && o.ports.empty() && o.com == 0) {
    throw options::UsageError("give the instrument: --demo, --port N=PATH or --com N");
  }
  return o;
}

std::string LogUsage() {
  return "usage: chromalyst-cli log (--demo | --port N=PATH | --com N) [--db FILE|URL]\n"
         "                          [--sample NAME] [--note TEXT] [--every SECONDS]\n"
         "                          [--frames N] [--seconds S] [--text|--json]\n"
         "\n"
         "Finds the instrument as 'monitor' does and stores every good frame in the\n"
         "measurement library, printing one line for each frame once it is stored: a\n"
         "readable table on a terminal, one JSON object a line (the keys of 'history list\n"
         "--json') into a pipe or a file. Ctrl-C (SIGINT) or SIGTERM stores what has come\n"
         "and ends; the count goes to standard error.\n"
         "\n"
         "  --demo          start the virtual instrument and map it to port 1\n"
         "  --port N=PATH   port number N is the device at PATH (repeatable)\n"
         "  --com N         take port N (1-32) instead of searching\n"
         "  --db FILE|URL   the library: a SQLite file, or a PostgreSQL database as\n"
         "                  postgresql://user@host/db or any libpq connection string\n"
         "                  (the password from ~/.pgpass, PGPASSFILE or a service file);\n"
         "                  default $XDG_DATA_HOME/Chromalyst/measurements.sqlite\n"
         "  --sample NAME   the sample name stored with each frame\n"
         "  --note TEXT     a note stored with each frame\n"
         "  --every S       store one frame every S seconds (default: every frame)\n"
         "  --frames N      end after N frames are stored\n"
         "  --seconds S     end after S seconds\n"
         "  --text, --json  the table or JSON lines, wherever the output goes\n"
         "  --help          show this help\n"
         "\n"
         "While a PostgreSQL server is out of reach, frames wait in a local spool and\n"
         "are sent, each once, when it is back (or by the next 'log' into it).\n"
         "\n"
         "Exit status: 0 done, 1 the library or the link failed, 2 bad usage.\n";
}

}  // namespace chromalyst::cli
