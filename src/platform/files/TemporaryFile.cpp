/*
 * Creates, publishes and clears away scratch files whose names carry the writer's process number.
 * A TemporaryFile is made with mkostemp and flock-locked. Data goes in through WriteBytes, or a
 * library writes by path and Bytes reads it back. RenameOver then syncs, closes and renames it
 * onto the target. RemoveLeftTemporaryFiles parses names with IsTemporaryFileName and removes only
 * files whose process is gone and whose flock can be taken.
 */
#include "platform/files/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace chromalyst::files {
namespace {

constexpr std::string_view kPrefix = ".chromalyst.";
constexpr std::size_t kRandomLength = 6;

bool IsAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool ProcessIsGone(long process) {
  // Signal 0 only checks; EPERM means the process lives under another user, so only ESRCH counts
  // as gone.
  return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string ScratchFolder() {
  const std::string folder = std::filesystem::temp_directory_path().string();
  RemoveLeftTemporaryFiles(folder);
  return folder;
}

bool IsTemporaryFileName(std::string_view name, long* process) {
  if (!name.starts_with(kPrefix)) return false;
  name.remove_prefix(kPrefix.size());
  const std::size_t dot = name.find('.');
  // The process number needs one to ten digits: ".chromalyst.812.a1B2c3" passes with 812,
  // ".chromalyst..a1B2c3" does not.
  if (dot == 0 || dot == std::string_view::npos || dot > 10) return false;
  long number = 0;
  for (const char c : name.substr(0, dot)) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  const std::string_view random = name.substr(dot + 1);
  if (random.size() != kRandomLength) return false;
  for (const char c : random)
    if (!IsAlnum(c)) return false;
  if (process != nullptr) *process = number;
  return number > 0;
}

TemporaryFile::TemporaryFile(const std::string& folder) {
  std::string pattern = folder + "/" + std::string(kPrefix) + std::to_string(::getpid()) + "." +
                        std::string(kRandomLength, 'X');
  // mkostemp replaces the six X's in place and creates the file exclusively, so the name is
  // unique.
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category());
  path_ = pattern;
  // Held until the file is renamed or removed: a cleaner that can take it
  // knows the writer is gone.
  ::flock(fd_, LOCK_EX | LOCK_NB);
}

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) ::close(fd_);
  // Still set unless RenameOver succeeded, so a failed or abandoned write leaves no file behind.
  if (!path_.empty()) ::unlink(path_.c_str());
}

int WriteBytes(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int TemporaryFile::RenameOver(const std::string& target) {
  // On fsync failure the descriptor stays open; the destructor closes it and removes the file.
  if (::fsync(fd_) != 0) return errno;
  // The lock goes with the descriptor; the name stays ours until the rename,
  // and no cleaner removes it while this process lives.
  const int closed = ::close(fd_);
  fd_ = -1;
  // close() reports write errors that a file system defers (NFS, quota).
  if (closed != 0) return errno;
  if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
  path_.clear();
  return 0;
}

std::string TemporaryFile::Bytes() const {
  std::string bytes;
  // Reopened by path, so the writer's descriptor and offset are untouched; a failed open gives
  // empty text, and reading stops at end of file or the first error.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return bytes;
}

void RemoveLeftTemporaryFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  std::vector<std::string> left;
  // Names are gathered before anything is removed, so the folder is not changed while readdir
  // walks it; this process's own files are never candidates.
  while (const dirent* entry = ::readdir(dir)) {
    long process = 0;
    if (IsTemporaryFileName(entry->d_name, &process) && process != ::getpid() &&
        ProcessIsGone(process))
      left.emplace_back(entry->d_name);
  }
  for (const std::string& name : left) {
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dirFd, name.c_str(), 0);
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace chromalyst::files
