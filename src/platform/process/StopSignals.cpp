/*
 * Turns SIGINT and SIGTERM into a byte on a non-blocking pipe: the constructor installs the
 * handler and keeps the old actions, the loop polls ReadFd and calls Drain, and the destructor
 * restores the old actions.
 */
#include "platform/process/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Error.h"

namespace chromalyst::process {

namespace {

// The write end of the pipe; the handler may do nothing else.
volatile sig_atomic_t signalPipe = -1;

extern "C" void OnStopSignal(int) {
  const int saved = errno;
  const char byte = 's';
  [[maybe_unused]] const auto written = ::write(signalPipe, &byte, 1);
  errno = saved;
}

}  // namespace

StopSignals::StopSignals() {
  if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) throw Error("cannot create a pipe");
  signalPipe = fds_[1];
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, &oldInt_);
  ::sigaction(SIGTERM, &action, &oldTerm_);
}

// The old handlers come back before the pipe is forgotten and closed, so the handler never writes
// to a closed or reused descriptor.
StopSignals::~StopSignals() {
  ::sigaction(SIGINT, &oldInt_, nullptr);
  ::sigaction(SIGTERM, &oldTerm_, nullptr);
  signalPipe = -1;
  ::close(fds_[0]);
  ::close(fds_[1]);
}

void StopSignals::Drain() const {
  char buffer[16];
  while (::read(fds_[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace chromalyst::process
