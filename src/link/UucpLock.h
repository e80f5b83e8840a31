#pragma once

#include <sys/types.h>

#include <string>

namespace chromalyst {

// The lock file serial programs agree on: LCK..<device> in the lock folder
// (/run/lock), holding the owner's PID as ten ASCII digits and a newline.
// Where the folder cannot be written the lock is only honoured, not taken; a
// lock whose owner has died is removed.
class UucpLock {
 public:
  static constexpr const char* DefaultDirectory = "/run/lock";

  enum class Result { Taken, Busy, NotTaken };

  UucpLock() = default;
  ~UucpLock() { Release(); }
  UucpLock(const UucpLock&) = delete;
  UucpLock& operator=(const UucpLock&) = delete;

  // "LCK..ttyUSB0" for /dev/ttyUSB0; a device below a sub-folder of /dev
  // gets its '/' as '_' ("LCK..pts_3"). Links are followed first, so every
  // name of one device locks the same file.
  static std::string FileName(const std::string& devicePath);

  // Busy: a live process holds the device (Owner() says which). NotTaken: the
  // folder is missing or not writable, or the file system refuses; the open
  // goes on unlocked.
  Result Acquire(const std::string& directory, const std::string& devicePath);
  pid_t Owner() const { return owner_; }
  // Removes the lock if it is still ours.
  void Release();

 private:
  Result TryAcquire(const std::string& directory, const std::string& devicePath);

  std::string path_;  // the lock file we hold, "" when none
  pid_t owner_ = 0;
};

}  // namespace chromalyst
