#pragma once

// Runs the project's command-line programs through the shell, as a user
// would (pipes, redirections), for the tests of those programs.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace chromalyst::testing {

// The build tree: CHROMALYST_BUILD_DIR when set, else the one the test was
// built in.
inline std::string BuildDir() {
  const char* dir = std::getenv("CHROMALYST_BUILD_DIR");
  return dir != nullptr ? dir : CHROMALYST_BUILD_DIR_PATH;
}
inline std::string CliPath() {
  return BuildDir() + "/tools/cli/chromalyst-cli";
}
inline std::string SimPath() {
  return BuildDir() + "/tools/sim/orvex-sim";
}

struct ShellResult {
  int status = -1;  // the exit status; -1 when the command did not exit
  std::string out;
  std::vector<std::string> lines;
};

enum class ErrorOutput { Drop, Merge, Pass };

// Runs `command` with /bin/sh and collects its standard output; standard
// error is dropped, merged into the output, or left to the test's own.
inline ShellResult RunShell(const std::string& command, ErrorOutput errors = ErrorOutput::Drop) {
  const std::string redirect = errors == ErrorOutput::Drop    ? " 2>/dev/null"
                               : errors == ErrorOutput::Merge ? " 2>&1"
                                                              : "";
  ShellResult r;
  std::FILE* pipe = ::popen((command + redirect).c_str(), "r");
  if (pipe == nullptr) return r;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  const int raw = ::pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  return r;
}

}  // namespace chromalyst::testing
