/*
 * Sets SIGXFSZ to be ignored for the whole process.
 */
#include "platform/process/FileSizeSignal.h"

#include <csignal>

namespace chromalyst::process {

void IgnoreFileSizeSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace chromalyst::process
