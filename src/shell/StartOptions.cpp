#include "shell/StartOptions.h"

#include "link/DeviceLink.h"
#include "platform/Error.h"

namespace chromalyst::shell {

StartOptions ParseStartOptions(const std::vector<std::string>& args) {
  StartOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--demo") {
      options.demo = true;
    } else if (arg == "--port") {
      if (i + 1 >= args.size()) throw Error("--port needs a value N=PATH");
      options.ports.push_back(ParsePortOverride(args[++i]));
    } else if (arg.starts_with("--port=")) {
      options.ports.push_back(ParsePortOverride(arg.substr(7)));
    } else {
      throw Error("unknown option '" + arg + "'");
    }
  }
  return options;
}

std::string StartUsage() {
  return "usage: chromalyst [--demo] [--port N=PATH]...\n"
         "\n"
         "  --demo          start the virtual instrument and show its frames\n"
         "  --port N=PATH   serial port number N is the device PATH (repeatable)\n"
         "  --help          show this text\n";
}

int DemoPortNumber(const PortTable& table) {
  for (int number = 1; number <= DeviceLink::ProbedPorts; ++number) {
    if (table.PathOf(number).empty()) return number;
  }
  return 1;
}

}  // namespace chromalyst::shell
