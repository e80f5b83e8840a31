#include "platform/spreadsheet/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Error.h"

namespace chromalyst::spreadsheet {

FileLock::FileLock(const std::filesystem::path& lockFile, const std::string& what) {
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    throw Error("The file " + what + " cannot be locked: " + std::strerror(errno) + ".");
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
      throw Error("The file " + what + " is in use by another program.");
    }
    throw Error("The file " + what + " cannot be locked: " + std::strerror(error) + ".");
  }
}

FileLock::~FileLock() {
  // The lock file stays: removing it would let a third holder lock a new file while
  // a second one waits on the old.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace chromalyst::spreadsheet
