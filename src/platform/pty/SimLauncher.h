#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace chromalyst::pty {

// Runs the orvex-sim executable on a pseudo-terminal for a demonstration or a
// test: starts it with the given arguments and --pty, waits for the device
// path it prints, and stops it (SIGTERM, then wait) when destroyed.
class SimLauncher {
 public:
  // `executable` empty: FindSimExecutable(). Throws Error when the simulator
  // cannot be found or started or gives no device path.
  // What --demo shows: daylight whose value and colour wander slowly, so the
  // display is seen to be live.
  static std::vector<std::string> DemoArguments() { return {"--source", "D65", "--drift"}; }

  explicit SimLauncher(const std::vector<std::string>& args, std::string executable = {});
  ~SimLauncher();
  SimLauncher(const SimLauncher&) = delete;
  SimLauncher& operator=(const SimLauncher&) = delete;

  const std::string& PtyPath() const { return ptyPath_; }
  pid_t Pid() const { return pid_; }
  bool Running();
  void Stop();

  // Beside the calling executable, then in the build tree next to it
  // (../sim, ../../tools/sim), then on PATH. Throws Error when not found.
  static std::string FindSimExecutable();

 private:
  pid_t pid_ = -1;
  int stdoutFd_ = -1;  // kept open: the simulator stops when it breaks
  std::string ptyPath_;
};

}  // namespace chromalyst::pty
