#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files/FileError.h"
#include "platform/files/FileHolder.h"
#include "platform/files/PathParts.h"
#include "platform/files/TemporaryFile.h"

namespace chromalyst::files {
namespace {

constexpr int kMostLinks = 40;  // as the system follows them

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// The mode a newly created file gets from the user's umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file a chain of links ends at, existing or not: renaming over the link
// itself would cut it (and could replace a link such as /dev/stdout).
std::string ThroughLinks(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < kMostLinks; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    std::vector<char> text(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4095) + 1);
    const ssize_t n = ::readlink(at.c_str(), text.data(), text.size());
    if (n < 0 || static_cast<std::size_t>(n) >= text.size()) return at;
    const std::string next(text.data(), static_cast<std::size_t>(n));
    at = next.starts_with('/') ? next : FolderOf(at) + "/" + next;
  }
  throw FileError(FileProblem::NotSaved, path, {std::strerror(ELOOP)});
}

// Read-only as the user set it: no write access, or for the superuser (who
// passes every check) no write permission for anyone.
bool MadeReadOnly(const std::string& file, const struct stat& info) {
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0)
    return errno == EACCES || errno == EPERM || errno == EROFS;
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void RefuseWhatMustStay(const std::string& path, const std::string& file, const struct stat& info) {
  if (MadeReadOnly(file, info)) throw FileError(FileProblem::ReadOnly, path);
  if (std::optional<FileHolder> holder = FindFileHolder(file))
    throw FileError(path, std::move(*holder));
}

void WriteDirectly(const std::string& path, std::string_view bytes) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) throw WriteFailure(path, errno);
  if (const int error = WriteBytes(fd.Get(), bytes)) throw WriteFailure(path, error);
  if (fd.Close() != 0) throw WriteFailure(path, errno);
}

// The folder takes no new file, the file itself is writable: it is written
// over. Space is reserved first, so a full disk or the size limit stops the
// write before the old content is touched.
void WriteInPlace(const std::string& path, const std::string& file, std::string_view bytes,
                  int noTemporary) {
  const auto fail = [&](int error) {
    return FileError(FileProblem::InPlaceFailed, path,
                     {std::strerror(noTemporary), std::strerror(error)});
  };
  Descriptor fd(::open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) throw fail(errno);
  const auto size = static_cast<off_t>(bytes.size());
  if (size > 0) {
    const int reserved = ::posix_fallocate(fd.Get(), 0, size);
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) throw fail(reserved);
  }
  if (const int error = WriteBytes(fd.Get(), bytes)) throw fail(error);
  if (::ftruncate(fd.Get(), size) != 0 || ::fsync(fd.Get()) != 0 || fd.Close() != 0)
    throw fail(errno);
}

void SyncFolder(const std::string& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() >= 0) ::fsync(fd.Get());
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string file = ThroughLinks(path);
  struct stat old {};
  const bool exists = ::stat(file.c_str(), &old) == 0;
  if (exists) {
    if (S_ISDIR(old.st_mode)) throw FileError(FileProblem::IsFolder, path);
    if (!S_ISREG(old.st_mode)) {
      WriteDirectly(file, bytes);
      return;
    }
    RefuseWhatMustStay(path, file, old);
  }
  const std::string folder = FolderOf(file);
  RemoveLeftTemporaryFiles(folder);
  std::optional<TemporaryFile> temporary;
  try {
    temporary.emplace(folder);
  } catch (const std::system_error& e) {
    const int error = e.code().value();
    if (exists && (error == EACCES || error == EPERM)) {
      WriteInPlace(path, file, bytes, error);
      return;
    }
    throw WriteFailure(path, error);
  }
  // The replacement keeps the mode and group (and, for the superuser, the
  // owner) of the file it replaces; where the group cannot be kept the
  // system's choice stands.
  if (exists) {
    const uid_t owner = ::geteuid() == 0 ? old.st_uid : static_cast<uid_t>(-1);
    [[maybe_unused]] const int kept = ::fchown(temporary->Fd(), owner, old.st_gid);
  }
  ::fchmod(temporary->Fd(), exists ? (old.st_mode & 07777) : NewFileMode());
  if (const int error = WriteBytes(temporary->Fd(), bytes)) throw WriteFailure(path, error);
  if (const int error = temporary->RenameOver(file)) throw WriteFailure(path, error);
  SyncFolder(folder);
}

void CheckReplaceable(const std::string& path) {
  const std::string file = ThroughLinks(path);
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode))
    RefuseWhatMustStay(path, file, info);
}

}  // namespace chromalyst::files
