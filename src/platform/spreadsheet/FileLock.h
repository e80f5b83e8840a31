#pragma once

#include <filesystem>
#include <string>

namespace chromalyst::spreadsheet {

// An advisory, exclusive lock on a lock file (flock): held while the object
// lives, released by the system when the holder dies. Two holders conflict
// whether they are two programs or two objects in one program.
class FileLock {
 public:
  // Takes the lock without waiting; throws files::FileError naming the file
  // `what` when another holder has it. A folder that takes no lock file
  // (read-only) leaves the file to the record lock of its holder.
  FileLock(const std::filesystem::path& lockFile, const std::string& what);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace chromalyst::spreadsheet
