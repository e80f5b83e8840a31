#pragma once

#include <string>
#include <string_view>

namespace chromalyst::files {

// A new file of this process in a folder, named ".chromalyst.PID.XXXXXX":
// short, whatever the length of the name it stands in for, and telling whose
// it is. Its writer holds a lock on it while it lives, so a file of a writer
// that was killed is told apart from one being written (see
// RemoveLeftTemporaryFiles). Removed when the object goes, unless renamed.
class TemporaryFile {
 public:
  // Throws std::system_error with the system's error when no file can be made.
  explicit TemporaryFile(const std::string& folder);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  // Flushes the file to disk and closes it; then renames it over `target`.
  // Returns 0, or the errno of the failure (the file is removed then).
  int RenameOver(const std::string& target);
  // The whole content, read back (for files a library wrote by name).
  std::string Bytes() const;

 private:
  int fd_ = -1;
  std::string path_;
};

// Writes all of `bytes` at the descriptor's offset; 0, or the errno of the
// failure.
int WriteBytes(int fd, std::string_view bytes);

// Removes the temporary files that writers killed in the middle of a write
// left in `folder`: files of this user named as TemporaryFile names them,
// whose process is gone and whose lock is free. Anything else stays.
void RemoveLeftTemporaryFiles(const std::string& folder);

// The system's temporary folder, for a scratch file that a library writes by
// name; the files killed writers left there are removed first.
std::string ScratchFolder();

// Whether `name` is a name TemporaryFile gives; its writer's process number.
bool IsTemporaryFileName(std::string_view name, long* process = nullptr);

}  // namespace chromalyst::files
