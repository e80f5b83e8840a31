#pragma once

#include <string>
#include <string_view>

namespace chromalyst::exporting {

// Writes `bytes` to `path` so that the file holds either its old content or
// the whole new content, never a part: the bytes go to a temporary file in
// the same folder, which is then renamed over `path`. An existing file keeps
// its permissions; a link is written through to the file it names. A path
// that names something other than a regular file (a device, a pipe) is
// written directly. Throws chromalyst::Error with a text
// for the user when the file cannot be created or written; the temporary file
// is removed then.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// The temporary file a write of `path` uses: created in the folder of `path`
// with a unique name. The caller fills it and hands it to Commit, or it is
// removed when the object ends. For writers that insist on a file name
// (libraries that open the file themselves).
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

}  // namespace chromalyst::exporting
