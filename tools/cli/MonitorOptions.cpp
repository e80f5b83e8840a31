#include "MonitorOptions.h"

#include <charconv>

#include "platform/Error.h"

namespace chromalyst::cli {

namespace {

int ParsePortNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 1 || value > PortTable::MaxPort) {
    throw Error("--com needs a port number from 1 to " + std::to_string(PortTable::MaxPort) +
                ", not '" + text + "'");
  }
  return value;
}

}  // namespace

MonitorOptions ParseMonitorArgs(const std::vector<std::string>& args) {
  MonitorOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw Error(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--port") {
      options.ports.push_back(ParsePortOverride(value()));
    } else if (arg.starts_with("--port=")) {
      options.ports.push_back(ParsePortOverride(arg.substr(7)));
    } else if (arg == "--com") {
      options.com = ParsePortNumber(value());
    } else if (arg.starts_with("--com=")) {
      options.com = ParsePortNumber(arg.substr(6));
    } else if (arg == "--demo") {
      options.demo = true;
    } else if (arg == "--text") {
      options.text = true;
    } else {
      throw Error("unknown option '" + arg + "'");
    }
  }
  return options;
}

std::string MonitorUsage() {
  return "usage: chromalyst-cli monitor [--port N=PATH ...] [--com N] [--demo] [--text]\n"
         "\n"
         "Searches serial ports 1 to 8 for the instrument, then prints its link status\n"
         "and every frame as JSON lines until interrupted (Ctrl-C).\n"
         "\n"
         "  --port N=PATH  port number N is the device at PATH (repeatable); other\n"
         "                 numbers follow the serial devices present\n"
         "  --com N        take port N (1-32) instead of searching; port 1 is still\n"
         "                 probed once first\n"
         "  --demo         start the virtual instrument and map it to port 1\n"
         "  --text         print readable lines instead of JSON\n"
         "  --help         show this help\n";
}

}  // namespace chromalyst::cli
