/*
 * Runs a build-tree program as a child whose standard output and error share one pipe or
 * pseudo-terminal, and reads that output as lines until one holds every wanted part or a deadline
 * passes. The constructor forks and execs. WaitFor pulls lines through NextLine, which polls the
 * descriptor and keeps any partial line in buffer_ across calls. Wait reaps the child and clears
 * pid_, so the destructor kills only a child still running. FileFollower applies the same matching
 * to a file another process appends to, rereading from its last offset.
 */
#include "e2e/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace chromalyst::testing {

namespace {

using Clock = std::chrono::steady_clock;

std::string Compact(std::string line) {
  // Drops the blank after each quote-colon, so "a": 1 becomes "a":1. The search resumes at the
  // quote left behind, which no longer matches, so nothing is erased twice.
  for (auto at = line.find("\": "); at != std::string::npos; at = line.find("\": ", at)) {
    line.erase(at + 2, 1);
  }
  return line;
}

bool HasAll(const std::string& line, const std::vector<std::string>& parts) {
  for (const auto& part : parts) {
    // An empty list matches any line, so WaitFor({}) returns the first line that arrives.
    if (line.find(part) == std::string::npos) return false;
  }
  return true;
}

}  // namespace

std::string ChildProcess::BuildDir() {
  const char* dir = std::getenv("CHROMALYST_BUILD_DIR");
  // Without the variable, program paths resolve against the current directory.
  return dir != nullptr ? dir : ".";
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           Output output) {
  const std::string path = BuildDir() + "/" + program;
  int childSide = -1;
  if (output == Output::Pipe) {
    int fds[2];
    // Close-on-exec keeps these ends out of the exec'd program. dup2 in the child makes copies
    // without the flag, so only stdout and stderr survive execv.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    out_ = fds[0];
    childSide = fds[1];
  } else {
    out_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (out_ < 0 || ::grantpt(out_) != 0 || ::unlockpt(out_) != 0)
      throw std::runtime_error("pseudo-terminal");
    // The child's side is opened by the name ptsname gives. O_NOCTTY keeps it from becoming the
    // controlling terminal of this process.
    childSide = ::open(::ptsname(out_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (childSide < 0) throw std::runtime_error("pseudo-terminal");
  }
  std::vector<std::string> all{path};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of `all`, which must stay alive until execv.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_ = ::fork();
  // In the child, both output streams go to the one descriptor; status 127 reports an exec that
  // failed.
  if (pid_ == 0) {
    ::dup2(childSide, STDOUT_FILENO);
    ::dup2(childSide, STDERR_FILENO);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(childSide);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(out_);
}

std::string ChildProcess::WaitFor(const std::vector<std::string>& parts,
                                  std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  for (;;) {
    std::string line;
    if (!NextLine(end, line)) return {};
    // Lines are compacted before they are matched and stored, so `seen` and the result hold the
    // compacted form.
    line = Compact(line);
    seen.push_back(line);
    if (HasAll(line, parts)) return line;
  }
}

int ChildProcess::Wait(std::chrono::milliseconds limit, int signal) {
  if (pid_ <= 0) return -1;
  if (signal != 0) ::kill(pid_, signal);
  const auto end = Clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // Clearing pid_ keeps the destructor and later Waits away from a pid already reaped.
      pid_ = -1;
      // A child ended by a signal gives 128 plus its number, e.g. SIGINT (2) gives 130.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (Clock::now() >= end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool ChildProcess::NextLine(Clock::time_point end, std::string& line) {
  for (;;) {
    const auto newline = buffer_.find('\n');
    if (newline != std::string::npos) {
      line = buffer_.substr(0, newline);
      buffer_.erase(0, newline + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();  // a terminal's line end
      return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{out_, POLLIN, 0};
    // A timeout or an interrupted poll loops back to recompute the time left, and the next round
    // returns false once the deadline has passed.
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[4096];
    // A read of zero, the end of a pipe, also ends the wait; a partial line stays in buffer_.
    const auto got = ::read(out_, chunk, sizeof chunk);
    if (got <= 0) return false;  // a terminal reports its closing as an error
    buffer_.append(chunk, static_cast<std::size_t>(got));
  }
}

std::string FileFollower::WaitFor(const std::vector<std::string>& parts,
                                  std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  for (;;) {
    const auto newline = buffer_.find('\n');
    if (newline != std::string::npos) {
      const std::string line = Compact(buffer_.substr(0, newline));
      buffer_.erase(0, newline + 1);
      seen.push_back(line);
      if (HasAll(line, parts)) return line;
      continue;
    }
    if (Clock::now() >= end) return {};
    // The file is reopened each round and read from offset_, so it may appear or grow after the
    // follower starts. A last line without its newline waits in buffer_.
    std::ifstream in(path_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset_));
    std::string more((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    offset_ += more.size();
    buffer_ += more;
    // It sleeps only when nothing new came, then checks the deadline again.
    if (more.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace chromalyst::testing
