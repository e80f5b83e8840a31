#pragma once

#include <optional>
#include <string>

#include "platform/files/FileError.h"

namespace chromalyst::files {

// Who holds `path` open for writing: another process's record lock on the
// file (fcntl, as office programs and editors take), or an office program's
// lock file ".~lock.NAME#" beside it. Nothing when neither says so, or when
// the file cannot be looked at.
std::optional<FileHolder> FindFileHolder(const std::string& path);

// The name of an office program's lock file for `path`.
std::string OfficeLockFileOf(const std::string& path);

// A write lock on a whole file, held while the object lives (an open file
// description lock: it conflicts with other processes' fcntl locks and is not
// dropped when another descriptor of the file is closed).
class RecordLock {
 public:
  // Throws FileError: ReadOnly when the file cannot be opened for writing,
  // InUse (with the holder) when another program locks it.
  explicit RecordLock(const std::string& path);
  ~RecordLock();
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace chromalyst::files
