/*
 * Finds who holds a file open for writing, and locks files against other writers. FindFileHolder
 * first asks the kernel for a conflicting fcntl lock and names its process through /proc and the
 * password database. When there is no such lock, it falls back to an office lock file beside the
 * file. RecordLock holds an open file description write lock for its lifetime and, when refused,
 * throws a FileError naming the holder found the same way.
 */
#include "platform/files/FileHolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/files/PathParts.h"

namespace chromalyst::files {
namespace {

constexpr std::size_t kLargestLockFile = 4096;

std::string UserName(uid_t uid) {
  std::vector<char> buffer(4096);
  passwd entry{};
  passwd* found = nullptr;
  // A uid with no entry, a failed lookup or an entry too long for the buffer all fall back to the
  // number, so uid 1000 reads "1000".
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return found->pw_name;
  return std::to_string(uid);
}

FileHolder ProgramHolder(pid_t pid) {
  FileHolder holder;
  if (pid <= 0) return holder;  // an open file description lock says not whose
  holder.kind = FileHolder::Kind::Program;
  holder.process = pid;
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream comm(proc + "/comm");
  std::getline(comm, holder.program);
  // A process that ends before /proc is read leaves an empty comm and a failed stat, so both
  // fields read "?".
  if (holder.program.empty()) holder.program = "?";
  struct stat info {};
  holder.user = ::stat(proc.c_str(), &info) == 0 ? UserName(info.st_uid) : "?";
  return holder;
}

// The lock of another process on the file, looked at without taking one.
std::optional<FileHolder> RecordLockHolder(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  struct flock lock {};
  // Start and length are left zero, so the probe covers the whole file; a write lock conflicts
  // with any lock, and with none l_type comes back F_UNLCK.
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  const bool locked = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                      ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  ::close(fd);
  if (!locked) return std::nullopt;
  return ProgramHolder(lock.l_pid);
}

// The fields of an office lock file: "Name,login,host,DD.MM.YYYY HH:MM,url;",
// where a backslash escapes the next character.
std::vector<std::string> LockFileFields(const std::string& text) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A backslash escapes the byte after it, and a trailing one is kept as text: "X\,
    // Y,xy,pc,05.03.2024 14:07,u;" gives "X, Y", "xy", "pc", "05.03.2024 14:07" and "u".
    if (c == '\\' && i + 1 < text.size()) {
      fields.back() += text[++i];
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == ';' || c == '\n') {
      break;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::optional<FileHolder> OfficeHolder(const std::string& path) {
  const std::string lockFile = OfficeLockFileOf(path);
  struct stat info {};
  // A lock file that is not a regular file is ignored; an empty one still names a holder, with
  // every field "?".
  if (::stat(lockFile.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  FileHolder holder;
  holder.kind = FileHolder::Kind::Office;
  holder.lockFile = lockFile;
  std::ifstream in(lockFile, std::ios::binary);
  std::string text(kLargestLockFile, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  const std::vector<std::string> fields = LockFileFields(text);
  const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
  holder.user = field(0).empty() ? field(1) : field(0);
  holder.host = field(2);
  holder.since = field(3);
  for (std::string* s : {&holder.user, &holder.host, &holder.since})
    if (s->empty()) *s = "?";
  return holder;
}

}  // namespace

std::string OfficeLockFileOf(const std::string& path) {
  // "/home/u/report.ods" gives "/home/u/.~lock.report.ods#", and a bare "report.ods" gives
  // "./.~lock.report.ods#".
  return FolderOf(path) + "/.~lock." + NameOf(path) + "#";
}

std::optional<FileHolder> FindFileHolder(const std::string& path) {
  if (auto holder = RecordLockHolder(path)) return holder;
  return OfficeHolder(path);
}

RecordLock::RecordLock(const std::string& path) {
  // A write lock needs a descriptor open for writing, so a file the user cannot write is reported
  // here as ReadOnly.
  fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    if (error == EACCES || error == EROFS || error == EPERM)
      throw FileError(FileProblem::ReadOnly, path);
    throw FileError(FileProblem::Unreadable, path, {std::strerror(error)});
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // Non-blocking: fails at once with EAGAIN or EACCES when another open file description holds a
  // conflicting lock.
  if (::fcntl(fd_, F_OFD_SETLK, &lock) == 0) return;
  const int error = errno;
  ::close(fd_);
  fd_ = -1;
  // A file system without record locks leaves the other locks to guard the file.
  if (error != EAGAIN && error != EACCES) return;
  // The holder is looked up afresh; if that lock is already gone, the error carries an Unknown
  // holder.
  throw FileError(path, RecordLockHolder(path).value_or(FileHolder{}));
}

RecordLock::~RecordLock() {
  // Closing the descriptor drops the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace chromalyst::files
