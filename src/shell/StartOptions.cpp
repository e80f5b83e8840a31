/*
 * Reads the command line into StartOptions and gives the usage text. It decides, before any window
 * is made, whether a display can be reached, and picks a free port number for the virtual
 * instrument. The display check follows the toolkit's order: a command-line platform, then
 * QT_QPA_PLATFORM, then X11 and Wayland.
 */
#include "shell/StartOptions.h"

#include <algorithm>

#include "link/DeviceLink.h"
#include "platform/options/OptionParser.h"

namespace chromalyst::shell {
namespace {

// Empty pieces are dropped, so "a;;b;" gives {"a","b"} and an empty text gives none. The loop runs
// while start <= size so that the last piece is taken; capping end at the size moves start past it
// and ends the loop.
std::vector<std::string> SplitList(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The platforms the toolkit will try, in order: "-platform NAME" on the
// command line, else QT_QPA_PLATFORM ("xcb;wayland", each with optional
// ":options"), else its own choice between X11 and Wayland.
std::vector<std::string> WindowPlatforms(const std::vector<std::string>& args,
                                         const EnvironmentReader& environment) {
  std::string chosen;
  // The last -platform wins. A -platform at the very end, with no value after it, is ignored
  // because i + 1 must stay below the size.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "-platform" || args[i] == "--platform") chosen = args[i + 1];
  }
  if (chosen.empty()) {
    const char* variable = environment("QT_QPA_PLATFORM");
    if (variable != nullptr) chosen = variable;
  }
  std::vector<std::string> platforms;
  for (const std::string& entry : SplitList(chosen, ';')) {
    // Options after ':' are dropped: "wayland:opt" gives "wayland".
    platforms.push_back(entry.substr(0, entry.find(':')));
  }
  // This also applies when the variable is set but empty, or holds only separators.
  if (platforms.empty()) platforms = {"xcb", "wayland"};
  return platforms;
}

bool IsSet(const EnvironmentReader& environment, const char* name) {
  const char* value = environment(name);
  // A variable set to an empty string counts as not set.
  return value != nullptr && value[0] != '\0';
}

}  // namespace

StartOptions ParseStartOptions(const std::vector<std::string>& args) {
  StartOptions options;
  options::OptionParser()
      .Flag("--help", options.help)
      .Alias("-h", "--help")
      .Flag("--demo", options.demo)
      .Value(
          "--port",
          [&](const std::string& value) {
            // Each --port appends, so several overrides keep their command-line order.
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

std::optional<std::string> NoDisplayComplaint(const std::vector<std::string>& args,
                                              const EnvironmentReader& environment) {
  for (const std::string& platform : WindowPlatforms(args, environment)) {
    if (platform == "xcb") {
      if (IsSet(environment, "DISPLAY")) return std::nullopt;
    } else if (platform.rfind("wayland", 0) == 0) {
      if (IsSet(environment, "WAYLAND_DISPLAY")) return std::nullopt;
    } else {
      // The first platform in the list that is neither X11 nor Wayland ends the check.
      // "xcb;offscreen" without DISPLAY skips xcb, reaches offscreen and gives no complaint.
      return std::nullopt;  // needs no display, or one we cannot tell
    }
  }
  // Reached only when every platform tried is X11 or Wayland and its display variable is unset or
  // empty.
  return std::string(
      "chromalyst: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so no "
      "window can open; 'chromalyst-cli monitor' shows the instrument in this terminal "
      "('chromalyst-cli monitor --demo' the virtual one)");
}

int DemoPortNumber(const PortTable& table) {
  // The first number with no path in the table. With ports 1 and 2 taken, the result is 3.
  for (int number = 1; number <= DeviceLink::ProbedPorts; ++number) {
    if (table.PathOf(number).empty()) return number;
  }
  return 1;
}

}  // namespace chromalyst::shell
