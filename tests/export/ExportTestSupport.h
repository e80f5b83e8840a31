/*
 * Helpers shared by the export tests: a temporary folder that removes itself, whole-file byte
 * reads and writes, a CR LF line splitter for reports, and a reader for one member of a zip
 * archive.
 */
#pragma once

#include <unzip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace chromalyst::exporting {

// A fresh folder of its own for one test, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "chromalyst-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder with owner-only access.
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // Owner permissions are restored first, because a test may leave the folder read-only (0555)
    // and remove_all could then not delete its contents. Errors are swallowed so the destructor
    // never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  // Copying is disabled so that only one object removes the folder.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The lines of a report, without their CR LF ends.
inline std::vector<std::string> ReportLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A piece after the last CR LF is dropped: "a\r\nb" gives only {"a"}. A lone LF stays inside its
  // line.
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

// One member of a zip file (an .xlsx workbook), or "" when it is missing.
inline std::string ZipMember(const std::string& zip, const char* member) {
  unzFile file = unzOpen(zip.c_str());
  // An archive that cannot be opened, a missing member and an empty member all return "". A read
  // error stops the loop and keeps the bytes read so far.
  if (file == nullptr) return {};
  std::string text;
  if (unzLocateFile(file, member, 0) == UNZ_OK && unzOpenCurrentFile(file) == UNZ_OK) {
    char buffer[4096];
    int n = 0;
    while ((n = unzReadCurrentFile(file, buffer, sizeof buffer)) > 0)
      text.append(buffer, static_cast<std::size_t>(n));
    unzCloseCurrentFile(file);
  }
  unzClose(file);
  return text;
}

}  // namespace chromalyst::exporting
