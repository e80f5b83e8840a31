#pragma once

#include <string>
#include <vector>

#include "link/PortTable.h"

namespace chromalyst::shell {

// The command line of the program.
struct StartOptions {
  bool help = false;
  bool demo = false;                // start the virtual instrument
  std::vector<PortOverride> ports;  // --port N=PATH, in order
  std::string statusLog;            // --status-log FILE: status and frames as JSON lines
};

// Parses the arguments after the program name. Throws options::UsageError
// with a one-line text on an unknown option or a bad port entry.
StartOptions ParseStartOptions(const std::vector<std::string>& args);

std::string StartUsage();

// The port number the virtual instrument gets: the first of the searched
// ports 1..8 that has no device and no override, so real instruments stay
// where they are; 1 when all are taken.
int DemoPortNumber(const PortTable& table);

}  // namespace chromalyst::shell
