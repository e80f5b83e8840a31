#pragma once

#include <functional>
#include <optional>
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

// Reads one environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

// The line to print instead of starting the window when none of the window
// platforms it would try can reach a display (no DISPLAY for X11, no
// WAYLAND_DISPLAY for Wayland): the toolkit would abort. A platform chosen
// with QT_QPA_PLATFORM or "-platform" that needs no display (offscreen,
// minimal, vnc, a frame buffer) is left to the toolkit.
std::optional<std::string> NoDisplayComplaint(const std::vector<std::string>& args,
                                              const EnvironmentReader& environment);

}  // namespace chromalyst::shell
