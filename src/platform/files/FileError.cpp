/*
 * Turns a file problem, or a program that holds the file, into a message in a chosen language. The
 * message pattern is looked up by problem and its %N marks are filled with the path and details.
 * Each FileError keeps its problem, path, details and holder, so it can render the text again in
 * another language. Its base Error text is always the English form. WriteFailure maps an errno
 * from a write to a problem, and ErrorText gives a FileError's own text for a language or what()
 * for any other exception.
 */
#include "platform/files/FileError.h"

#include <cerrno>
#include <cstring>

#include "platform/language/Texts.h"

namespace chromalyst::files {
namespace {

using language::Text;

// WorkbookNotOurs falls through to the shared return below, as does any value outside the listed
// ones.
Text TextOf(FileProblem problem) {
  switch (problem) {
    case FileProblem::ReadOnly:
      return Text::FileReadOnly;
    case FileProblem::InUse:
      return Text::FileInUse;
    case FileProblem::DiskFull:
      return Text::FileDiskFull;
    case FileProblem::TooLarge:
      return Text::FileTooLarge;
    case FileProblem::NotSaved:
      return Text::FileNotSaved;
    case FileProblem::InPlaceFailed:
      return Text::FileInPlaceFailed;
    case FileProblem::Missing:
      return Text::FileMissing;
    case FileProblem::IsPipe:
      return Text::FileIsPipe;
    case FileProblem::IsDevice:
      return Text::FileIsDevice;
    case FileProblem::IsFolder:
      return Text::FileIsFolder;
    case FileProblem::Unreadable:
      return Text::FileUnreadable;
    case FileProblem::WorkbookTooLarge:
      return Text::WorkbookTooLarge;
    case FileProblem::WorkbookNotOurs:
      break;
  }
  return Text::WorkbookNotOurs;
}

// "%1" is the path, "%2" onwards the details, each replaced once.
std::string Fill(std::string_view pattern, const std::string& path,
                 const std::vector<std::string>& details) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      // The digit after % picks the value: %1 is the path, %2 is details[0], %3 is details[1]; a
      // number past the end of the details inserts nothing, so "%1: %3" with one detail gives
      // "path: ".
      const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
      text += n == 0 ? path : (n - 1 < details.size() ? details[n - 1] : std::string());
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace

// For a program the name fills %1, the process id %2 and the user %3; for an office lock the user
// fills %1, then host, since and the lock file name.
std::string FileHolder::Text(language::Language language) const {
  switch (kind) {
    case Kind::Program:
      return Fill(language::Tr(Text::FileHolderProgram, language), program,
                  {std::to_string(process), user});
    case Kind::Office:
      return Fill(language::Tr(Text::FileHolderOffice, language), user, {host, since, lockFile});
    case Kind::Unknown:
      break;
  }
  return {};
}

namespace {

std::string Describe(FileProblem problem, const std::string& path,
                     const std::vector<std::string>& details,
                     const std::optional<FileHolder>& holder, language::Language language) {
  // A holder outranks the problem and the details, so an in-use error always reads as in use.
  if (holder) {
    if (holder->kind == FileHolder::Kind::Unknown)
      return Fill(language::Tr(Text::FileInUseUnknown, language), path, {});
    return Fill(language::Tr(Text::FileInUse, language), path, {holder->Text(language)});
  }
  return Fill(language::Tr(TextOf(problem), language), path, details);
}

}  // namespace

// The base message is fixed in English at construction, while Text can render the stored parts in
// any language later.
FileError::FileError(FileProblem problem, std::string path, std::vector<std::string> details)
    : Error(Describe(problem, path, details, std::nullopt, language::Language::English)),
      problem_(problem),
      path_(std::move(path)),
      details_(std::move(details)) {}

FileError::FileError(std::string path, FileHolder holder)
    : Error(Describe(FileProblem::InUse, path, {}, holder, language::Language::English)),
      problem_(FileProblem::InUse),
      path_(std::move(path)),
      holder_(std::move(holder)) {}

std::string FileError::Text(language::Language language) const {
  return Describe(problem_, path_, details_, holder_, language);
}

// A full disk and an exceeded quota give the same problem; EFBIG means the file would pass the
// size limit.
FileProblem WriteProblem(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return FileProblem::DiskFull;
    case EFBIG:
      return FileProblem::TooLarge;
    default:
      return FileProblem::NotSaved;
  }
}

FileError WriteFailure(const std::string& path, int error) {
  const FileProblem problem = WriteProblem(error);
  // Disk-full and too-large texts need no system detail; every other error carries strerror as %2.
  if (problem != FileProblem::NotSaved) return FileError(problem, path);
  return FileError(problem, path, {std::strerror(error)});
}

std::string ErrorText(const std::exception& error, language::Language language) {
  // Only a FileError can be translated; any other exception gives its what() text unchanged.
  if (const auto* file = dynamic_cast<const FileError*>(&error)) return file->Text(language);
  return error.what();
}

}  // namespace chromalyst::files
