#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace chromalyst::testing {

// A program of the build tree run as a child process, its standard output
// and standard error read line by line. The output goes into a pipe or, for
// programs that behave differently at a terminal, into a pseudo-terminal.
class ChildProcess {
 public:
  enum class Output { Pipe, Terminal };

  // `program` is relative to the build directory ("tools/cli/chromalyst-cli").
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               Output output = Output::Pipe);
  ~ChildProcess();  // kills a child still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  static std::string BuildDir();

  // The first line that contains every one of `parts` within `limit`; ""
  // when none came. JSON keys are compared without the blank after their
  // colon. Every line read is kept in `seen`.
  std::string WaitFor(const std::vector<std::string>& parts, std::chrono::milliseconds limit);

  // Sends `signal` (none for 0) and waits for the end: the exit status, or
  // 128 + the signal that ended it; -1 when it has not ended within `limit`.
  int Wait(std::chrono::milliseconds limit, int signal = 0);

  pid_t Pid() const { return pid_; }

  std::vector<std::string> seen;

 private:
  bool NextLine(std::chrono::steady_clock::time_point end, std::string& line);

  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
};

// Lines appended to a file by another process, read as they come.
class FileFollower {
 public:
  explicit FileFollower(std::string path) : path_(std::move(path)) {}

  // As ChildProcess::WaitFor.
  std::string WaitFor(const std::vector<std::string>& parts, std::chrono::milliseconds limit);

  std::vector<std::string> seen;

 private:
  std::string path_;
  std::size_t offset_ = 0;
  std::string buffer_;
};

}  // namespace chromalyst::testing
