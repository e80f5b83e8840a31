/*
 * Finds or makes a folder that only this user can enter: "chromalyst" under a runtime folder that
 * passes the ownership check, otherwise a fresh mkdtemp folder under TMPDIR or /tmp. The first
 * call to PrivateTempFolder makes it and keeps it in a function-local static. A fresh folder is
 * removed with its content when that static is destroyed at exit. ProvideRuntimeFolder points
 * XDG_RUNTIME_DIR at the same folder when the session gives no usable one.
 */
#include "platform/desktop/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Error.h"

namespace chromalyst::desktop {
namespace {

// All the group and other permission bits; any of them set means the folder is not closed.
constexpr mode_t kOthersRights = S_IRWXG | S_IRWXO;

// A real folder (no link) of this user that nobody else may enter.
bool IsOwnClosedFolder(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a link to a folder fails the S_ISDIR test.
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & kOthersRights) == 0;
}

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Removes the folder made for this run when the program ends.
struct RunFolder {
  PrivateFolder folder;
  ~RunFolder() {
    // A "chromalyst" folder inside the runtime folder stays for later runs; only the mkdtemp kind
    // is removed.
    if (!folder.madeForThisRun) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder.path, ignored);
  }
};

const char* Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

PrivateFolder MakePrivateFolder(const std::string& runtimeDir, const std::string& tmpDir) {
  if (!runtimeDir.empty() && runtimeDir[0] == '/' && IsOwnClosedFolder(runtimeDir)) {
    const std::string folder = WithSlash(runtimeDir) + "chromalyst";
    // EEXIST still leads on to the check below, so an existing entry is used only if it is a real
    // folder of this user with no rights for others.
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
      if (IsOwnClosedFolder(folder)) return {WithSlash(folder), false};
    }
  }
  // A relative or empty TMPDIR falls back to /tmp.
  const std::string base = tmpDir.empty() || tmpDir[0] != '/' ? "/tmp" : tmpDir;
  std::string pattern = WithSlash(base) + "chromalyst-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp replaces the XXXXXX in place and makes the folder with mode 0700, so the vector needs
  // a writable, null-terminated copy.
  if (::mkdtemp(name.data()) == nullptr)
    throw Error("Cannot create a private folder in \"" + base + "\". " + std::strerror(errno));
  return {WithSlash(name.data()), true};
}

const std::string& PrivateTempFolder() {
  // Made once, on the first call; an exception from MakePrivateFolder propagates, and the next
  // call tries again.
  static const RunFolder folder{
      MakePrivateFolder(Environment("XDG_RUNTIME_DIR"), Environment("TMPDIR"))};
  return folder.folder.path;
}

std::string ExportFilePath() {
  return PrivateTempFolder() + "Chromalyst.xls";
}

void ProvideRuntimeFolder() {
  const std::string given = Environment("XDG_RUNTIME_DIR");
  // A usable runtime folder is left as it is.
  if (!given.empty() && given[0] == '/' && IsOwnClosedFolder(given)) return;
  std::string folder = PrivateTempFolder();
  // The stored path always ends in '/', and the variable is set without it.
  folder.pop_back();  // the trailing '/'
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

}  // namespace chromalyst::desktop
