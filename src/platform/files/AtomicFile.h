#pragma once

#include <string>
#include <string_view>

namespace chromalyst::files {

// The one writer of the files the user names (reports, workbooks, sheets,
// pictures): `path` holds either its old content or the whole new content,
// never a part.
//
// The bytes go to a short-named temporary file in the folder of the file
// they replace, which is then renamed over it; temporary files that killed
// writers left in that folder are removed first. A replaced file keeps its
// mode and group; a symbolic link (a dangling one too) is written through to
// the file it names, in that file's folder. A file the user made read-only,
// or that another program holds (a record lock, an office lock file), is
// left alone. When its folder takes no new file, a writable file is written
// over in place (space reserved first, then flushed). A pipe or a device is
// written directly.
//
// Throws FileError (platform/files/FileError.h) naming `path` and the cause;
// no temporary file is left then.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Throws FileError when the existing file `path` (followed through links)
// must be left alone: the user made it read-only, or another program holds
// it. Nothing for a file that is not there.
void CheckReplaceable(const std::string& path);

}  // namespace chromalyst::files
