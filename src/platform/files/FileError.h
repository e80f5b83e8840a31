#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/language/Language.h"

namespace chromalyst::files {

// Who holds a file open for writing, as far as its lock says.
struct FileHolder {
  enum class Kind { Unknown, Program, Office };
  Kind kind = Kind::Unknown;
  std::string program;   // Program: the command name
  long process = 0;      // Program: its process number
  std::string user;      // Program, Office: the user's name
  std::string host;      // Office: the computer
  std::string since;     // Office: when it opened the file, as its lock file says
  std::string lockFile;  // Office: the lock file beside the file

  // "the program soffice.bin (process 812, user anna)"; empty for Unknown.
  std::string Text(language::Language language) const;
};

// What went wrong with a file the user named, each with its own text.
enum class FileProblem {
  ReadOnly,       // the user made it read-only
  InUse,          // another program holds it (the holder)
  DiskFull,       // ENOSPC, EDQUOT
  TooLarge,       // EFBIG: past the file size limit
  NotSaved,       // any other failure; details: the reason
  InPlaceFailed,  // details: why no new file, why writing in place failed
  Missing,
  IsPipe,
  IsDevice,
  IsFolder,
  Unreadable,        // details: the reason
  WorkbookTooLarge,  // details: its size and the largest, in MB
  WorkbookNotOurs,   // details: the reason
};

// An error with a file, told in either language; what() is the English text.
class FileError : public Error {
 public:
  FileError(FileProblem problem, std::string path, std::vector<std::string> details = {});
  FileError(std::string path, FileHolder holder);

  FileProblem Problem() const { return problem_; }
  const std::string& Path() const { return path_; }
  const std::optional<FileHolder>& Holder() const { return holder_; }
  std::string Text(language::Language language) const;

 private:
  FileProblem problem_;
  std::string path_;
  std::vector<std::string> details_;
  std::optional<FileHolder> holder_;
};

// The problem a failed write's errno means.
FileProblem WriteProblem(int error);
// A FileError for a failed write of `path`: the disk full, the size limit,
// or the system's reason.
FileError WriteFailure(const std::string& path, int error);

// The text of an error for the user: a FileError's in `language`, any
// other's own.
std::string ErrorText(const std::exception& error, language::Language language);

}  // namespace chromalyst::files
