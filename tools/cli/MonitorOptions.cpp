/*
 * Parses the monitor command's arguments into MonitorOptions and supplies its help text. Each
 * option's callback writes into the local struct, and the range helpers throw UsageError on a bad
 * value. No option is required: without --port, --com or --demo, the defaults stand.
 */
#include "MonitorOptions.h"

#include "platform/options/OptionParser.h"

namespace chromalyst::cli {

MonitorOptions ParseMonitorArgs(const std::vector<std::string>& args) {
  MonitorOptions o;
  options::OptionParser()
      .Flag("--help", o.help)
      .Alias("-h", "--help")
      .Value("--port",
             [&](const std::string& value) {
               // Repeatable; each --port entry is appended in order.
               o.ports.push_back(options::ReadValue([&] { return ParsePortOverride(value); }));
             })
      .Value("--com",
             [&](const std::string& value) {
               // Limited to 1..MaxPort; the default 0 leaves the port to the search.
               o.com = static_cast<int>(
                   options::ParseWholeValue("--com", value, 1, PortTable::MaxPort));
             })
      .Flag("--demo", o.demo)
      .Flag("--text", [&] { o.output = options::OutputMode::Text; })
      .Flag("--json", [&] { o.output = options::OutputMode::Json; })
      .Parse(args);
  // Unlike log, there is no check for a source here: with none given, the link searches.
  return o;
}

std::string MonitorUsage() {
  return "usage: chromalyst-cli monitor [--port N=PATH ...] [--com N] [--demo] [--text|--json]\n"
         "\n"
         "Searches serial ports 1 to 8 for the instrument, then prints its link status\n"
         "and every frame until interrupted (Ctrl-C): a readable table on a terminal,\n"
         "JSON lines (one object a line) into a pipe or a file.\n"
         "\n"
         "  --port N=PATH  port number N is the device at PATH (repeatable); other\n"
         "                 numbers follow the serial devices present\n"
         "  --com N        take port N (1-32) instead of searching; port 1 is still\n"
         "                 probed once first\n"
         "  --demo         start the virtual instrument and map it to port 1\n"
         "  --text         readable lines, wherever the output goes\n"
         "  --json         JSON lines, wherever the output goes\n"
         "  --help         show this help\n"
         "\n"
         "Exit status: 0 done, 1 the link could not start, 2 bad usage.\n";
}

}  // namespace chromalyst::cli
