#include "shell/StartOptions.h"

#include "link/DeviceLink.h"
#include "platform/options/OptionParser.h"

namespace chromalyst::shell {

StartOptions ParseStartOptions(const std::vector<std::string>& args) {
  StartOptions options;
  options::OptionParser()
      .Flag("--help", options.help)
      .Alias("-h", "--help")
      .Flag("--demo", options.demo)
      .Value(
          "--port",
          [&](const std::string& value) {
            options.ports.push_back(options::ReadValue([&] { return ParsePortOverride(value); }));
          })
      .Value("--status-log",
             [&](const std::string& value) {
               if (value.empty())
                 throw options::UsageError("option --status-log needs a file name");
               options.statusLog = value;
             })
      .Parse(args);
  return options;
}

std::string StartUsage() {
  return "usage: chromalyst [--demo] [--port N=PATH]... [--status-log FILE]\n"
         "\n"
         "  --demo             start the virtual instrument and show its frames\n"
         "  --port N=PATH      serial port number N is the device PATH (repeatable)\n"
         "  --status-log FILE  write every change of the link status and every frame\n"
         "                     received to FILE, one JSON object a line\n"
         "  --help             show this text\n"
         "\n"
         "Exit status: 0 done, 1 could not start, 2 bad usage.\n";
}

int DemoPortNumber(const PortTable& table) {
  for (int number = 1; number <= DeviceLink::ProbedPorts; ++number) {
    if (table.PathOf(number).empty()) return number;
  }
  return 1;
}

}  // namespace chromalyst::shell
