#include "platform/spreadsheet/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/FileError.h"

namespace chromalyst::spreadsheet {

FileLock::FileLock(const std::filesystem::path& lockFile, const std::string& what) {
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) throw files::FileError(what, files::FileHolder{});
  }
}

FileLock::~FileLock() {
  // The lock file stays: removing it would let a third holder lock a new file while
  // a second one waits on the old.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace chromalyst::spreadsheet
