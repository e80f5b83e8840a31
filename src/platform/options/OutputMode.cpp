/*
 * Settles Automatic into Text for a terminal descriptor and Json otherwise; an explicit choice
 * passes through unchanged.
 */
#include "platform/options/OutputMode.h"

#include <unistd.h>

namespace chromalyst::options {

OutputMode ResolveOutputMode(OutputMode chosen, int fd) {
  if (chosen != OutputMode::Automatic) return chosen;
  return ::isatty(fd) == 1 ? OutputMode::Text : OutputMode::Json;
}

}  // namespace chromalyst::options
