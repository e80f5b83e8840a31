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

}  // namespace chromalyst::exporting
