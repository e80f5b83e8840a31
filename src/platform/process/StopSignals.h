#pragma once

#include <signal.h>

namespace chromalyst::process {

// SIGINT and SIGTERM become a readable pipe for an event loop, for as long
// as this object lives (one at a time); the handler only writes to the pipe,
// so whatever the program does about the signal runs in its own loop.
class StopSignals {
 public:
  // Throws chromalyst::Error when the pipe cannot be made.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Readable once a signal has come.
  int ReadFd() const { return fds_[0]; }
  // Empties the pipe after the loop has seen it readable.
  void Drain() const;

 private:
  int fds_[2] = {-1, -1};
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};

}  // namespace chromalyst::process
