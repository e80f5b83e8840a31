#include <cstdio>

#include "CliCommands.h"

namespace chromalyst::cli {

int RunMonitor(const std::vector<std::string>&) {
  std::fputs("chromalyst-cli monitor: the serial link is not built yet\n", stderr);
  return 2;
}

}  // namespace chromalyst::cli
