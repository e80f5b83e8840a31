#pragma once

#include <string>
#include <vector>

#include "link/PortTable.h"
#include "platform/options/OutputMode.h"

namespace chromalyst::cli {

struct MonitorOptions {
  std::vector<PortOverride> ports;  // --port N=PATH
  int com = 0;                      // --com N: the manual port, 0 automatic
  bool demo = false;
  options::OutputMode output = options::OutputMode::Automatic;  // --text, --json
  bool help = false;
};

// The port the virtual instrument of --demo is mapped to: port 1, so the
// first search finds it at once.
inline constexpr int DemoPort = 1;

// Throws options::UsageError with a one-line explanation on a bad option or
// value.
MonitorOptions ParseMonitorArgs(const std::vector<std::string>& args);

std::string MonitorUsage();

}  // namespace chromalyst::cli
