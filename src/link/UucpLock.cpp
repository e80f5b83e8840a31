#include "link/UucpLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace chromalyst {
namespace {

// A lock file without a readable PID is taken for one being written until it
// is this old; then it counts as left behind.
constexpr auto UnreadableGrace = std::chrono::seconds(10);

std::string PidText(pid_t pid) {
  char text[16];
  std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
  return text;
}

// The PID in a lock file: ASCII, blanks around it allowed. 0 when unreadable.
pid_t ReadOwner(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return 0;
  char text[32] = {};
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return 0;
  long pid = 0;
  int used = 0;
  if (std::sscanf(text, " %ld %n", &pid, &used) != 1 || used != n || pid <= 0 || pid > 0x3FFFFFFF) {
    return 0;
  }
  return static_cast<pid_t>(pid);
}

bool Alive(pid_t pid) {
  return kill(pid, 0) == 0 || errno == EPERM;
}

bool OldEnough(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return true;
  const auto modified = std::chrono::system_clock::from_time_t(st.st_mtime);
  return std::chrono::system_clock::now() - modified > UnreadableGrace;
}

}  // namespace

std::string UucpLock::FileName(const std::string& devicePath) {
  std::error_code ec;
  std::filesystem::path real = std::filesystem::canonical(devicePath, ec);
  if (ec) real = devicePath;
  std::string name = real.lexically_relative("/dev").string();
  if (name.empty() || name.starts_with("..")) name = real.filename().string();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return "LCK.." + name;
}

UucpLock::Result UucpLock::Acquire(const std::string& directory, const std::string& devicePath) {
  // The open reports errno to its handler; the lock's own misses are no error.
  const int savedErrno = errno;
  const Result result = TryAcquire(directory, devicePath);
  errno = savedErrno;
  return result;
}

UucpLock::Result UucpLock::TryAcquire(const std::string& directory, const std::string& devicePath) {
  Release();
  owner_ = 0;
  const std::string lockPath = directory + "/" + FileName(devicePath);
  const pid_t self = getpid();
  // Written whole under a private name, then linked in: no one ever reads a
  // half-written lock of ours.
  const std::string temp = directory + "/LTMP." + std::to_string(self);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const pid_t holder = ReadOwner(lockPath);
    if (holder != 0 && holder != self && Alive(holder)) {
      owner_ = holder;
      return Result::Busy;
    }
    if (holder == 0 && access(lockPath.c_str(), F_OK) == 0 && !OldEnough(lockPath)) {
      return Result::Busy;  // someone is writing it right now
    }
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Result::NotTaken;
    const std::string text = PidText(self);
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!written) {
      unlink(temp.c_str());
      return Result::NotTaken;
    }
    const int linked = link(temp.c_str(), lockPath.c_str());
    const int linkError = errno;
    unlink(temp.c_str());
    if (linked == 0) {
      path_ = lockPath;
      return Result::Taken;
    }
    if (linkError != EEXIST) return Result::NotTaken;
    // Held: by the living (next look says Busy) or left behind by the dead.
    const pid_t now = ReadOwner(lockPath);
    if (now != 0 && Alive(now) && now != self) continue;
    if (now != 0 || OldEnough(lockPath)) unlink(lockPath.c_str());
  }
  return Result::NotTaken;
}

void UucpLock::Release() {
  if (path_.empty()) return;
  if (ReadOwner(path_) == getpid()) unlink(path_.c_str());
  path_.clear();
}

}  // namespace chromalyst
