/*
 * Starts the simulator as a child process with its standard output on a pipe, reads the first line
 * it writes as the pseudo-terminal path, and ends the child on Stop or on destruction.
 * FindSimExecutable picks the program when none is given, and ReadFirstLine bounds the wait for
 * the path. Running reaps a child that has exited; Stop sends SIGTERM, waits a grace period and
 * then sends SIGKILL.
 */
#include "platform/pty/SimLauncher.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/Error.h"

extern char** environ;

namespace chromalyst::pty {

namespace {

constexpr const char* kSimName = "orvex-sim";
constexpr int kStartTimeoutMs = 10000;
constexpr auto kStopGrace = std::chrono::seconds(3);

bool IsExecutableFile(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// Reads one byte at a time, so nothing past the newline is taken from the pipe, until it meets a
// newline, end of file or the ten-second deadline; EINTR retries, and a poll timeout loops back to
// the deadline check.
std::string ReadFirstLine(int fd) {
  std::string line;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw Error(std::string(kSimName) + " gave no device path in time");
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char c = 0;
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw Error(std::string(kSimName) + " ended before giving its device path");
    if (c == '\n') return line;
    line += c;
  }
}

}  // namespace

std::string SimLauncher::FindSimExecutable() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto dir = self.parent_path();
    for (const auto& candidate : {dir / kSimName, dir / ".." / "sim" / kSimName,
                                  dir / ".." / ".." / "tools" / "sim" / kSimName}) {
      if (IsExecutableFile(candidate)) return candidate.lexically_normal().string();
    }
  }
  // Walks the PATH entries split at ':', skipping empty ones, and returns the first executable
  // regular file with the simulator's name.
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest(path);
    while (true) {
      const auto colon = rest.find(':');
      const std::string_view dir = rest.substr(0, colon);
      if (!dir.empty()) {
        const auto candidate = std::filesystem::path(dir) / kSimName;
        if (IsExecutableFile(candidate)) return candidate.string();
      }
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  throw Error(std::string("cannot find the ") + kSimName + " program beside this one or on PATH");
}

SimLauncher::SimLauncher(const std::vector<std::string>& args, std::string executable) {
  if (executable.empty()) executable = FindSimExecutable();
  std::vector<std::string> argStrings{executable};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  argStrings.push_back("--pty");
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  // Close-on-exec keeps the parent's read end out of the child; the dup2 onto standard output
  // gives the child a copy without that flag.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    throw Error(std::string("cannot start ") + kSimName + ": " + std::strerror(errno));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const int rc = ::posix_spawn(&pid_, executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  // The parent's write end is closed just above, so reading meets end of file once the child exits
  // instead of waiting out the deadline.
  stdoutFd_ = pipeFds[0];
  if (rc != 0) {
    pid_ = -1;
    ::close(stdoutFd_);
    stdoutFd_ = -1;
    throw Error(std::string("cannot start ") + executable + ": " + std::strerror(rc));
  }
  try {
    ptyPath_ = ReadFirstLine(stdoutFd_);
  } catch (...) {
    // A child that never gave its path is stopped and its pipe closed before the error goes on,
    // since the destructor does not run for a throwing constructor.
    Stop();
    throw;
  }
}

SimLauncher::~SimLauncher() {
  Stop();
}

bool SimLauncher::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // Reaping marks the child as gone, so later calls and Stop do not signal it.
  if (::waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
  return pid_ > 0;
}

void SimLauncher::Stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    int status = 0;
    // Polls every 10 ms for up to three seconds after SIGTERM, then kills the child and waits for
    // it without a limit.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
  }
  if (stdoutFd_ >= 0) {
    ::close(stdoutFd_);
    stdoutFd_ = -1;
  }
}

}  // namespace chromalyst::pty
