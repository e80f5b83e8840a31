#include "export/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Error.h"

namespace chromalyst::exporting {
namespace {

[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
  throw Error(std::string(what) + " \"" + path + "\". " + std::strerror(error));
}

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a newly created file gets from the user's umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write file", path, errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // close() reports write errors that a file system defers (NFS, quota).
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// A link is written through, to the file it names: renaming over the link
// itself would cut it (and could replace a link such as /dev/stdout).
std::string ThroughLinks(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

bool IsSomethingElse(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

void WriteDirectly(const std::string& path, std::string_view bytes) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (fd.Get() < 0) Fail("Cannot create file", path, errno);
  WriteAll(fd.Get(), bytes, path);
  if (fd.Close() != 0) Fail("Cannot write file", path, errno);
}

// The temporary file a write uses: made in the folder of the file it
// replaces, renamed over it by Commit, removed otherwise.
class AtomicFileTarget {
 public:
  explicit AtomicFileTarget(std::string path);
  ~AtomicFileTarget();
  AtomicFileTarget(const AtomicFileTarget&) = delete;
  AtomicFileTarget& operator=(const AtomicFileTarget&) = delete;

  const std::string& TemporaryPath() const { return temporaryPath_; }
  // Flushes the temporary file to disk and renames it over the target.
  void Commit();

 private:
  std::string path_;    // as the caller named it (for messages)
  std::string target_;  // the file it names, through links
  std::string temporaryPath_;
  bool committed_ = false;
};

AtomicFileTarget::AtomicFileTarget(std::string path) : path_(std::move(path)) {
  target_ = ThroughLinks(path_);
  std::string pattern = Folder(target_) + "/." + BaseName(target_) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) Fail("Cannot create file", path_, errno);
  temporaryPath_ = name.data();
  // The replacement keeps the permissions of the file it replaces.
  struct stat old {};
  const mode_t mode = ::stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
  ::fchmod(fd, mode);
  ::close(fd);
}

AtomicFileTarget::~AtomicFileTarget() {
  if (!committed_) ::unlink(temporaryPath_.c_str());
}

void AtomicFileTarget::Commit() {
  Descriptor fd(::open(temporaryPath_.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) Fail("Cannot write file", path_, errno);
  fd.Close();
  if (::rename(temporaryPath_.c_str(), target_.c_str()) != 0)
    Fail("Cannot create file", path_, errno);
  committed_ = true;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  if (IsSomethingElse(path)) {
    WriteDirectly(path, bytes);
    return;
  }
  AtomicFileTarget target(path);
  {
    Descriptor fd(::open(target.TemporaryPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (fd.Get() < 0) Fail("Cannot create file", path, errno);
    WriteAll(fd.Get(), bytes, path);
    if (fd.Close() != 0) Fail("Cannot write file", path, errno);
  }
  target.Commit();
}

}  // namespace chromalyst::exporting
