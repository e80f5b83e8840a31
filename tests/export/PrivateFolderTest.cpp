/*
 * Tests for MakePrivateFolder, which returns a folder only the current user may use. It uses
 * "chromalyst/" under the given runtime folder when that folder and the runtime folder are both
 * closed to others. Otherwise it makes a fresh "chromalyst-" folder under the given temporary
 * folder and sets madeForThisRun. Each test builds scratch folders, sets their modes with chmod,
 * and checks the returned path, the flag and the permission bits. The last test checks that the
 * export file lies in the process-wide private temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "export/ExportTestSupport.h"
#include "platform/desktop/PrivateFolder.h"

namespace chromalyst::desktop {
namespace {

using exporting::ScratchFolder;

// Uses lstat so that a symbolic link reports its own mode rather than its target's, which the
// symlink case below relies on.
mode_t Mode(const std::string& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode;
}

TEST(PrivateFolder, TakesAClosedRuntimeFolder) {
  ScratchFolder runtime;
  ::chmod(runtime.Path().c_str(), 0700);
  const PrivateFolder folder = MakePrivateFolder(runtime.Path(), "/nonexistent");
  EXPECT_EQ(folder.path, runtime.Path() + "/chromalyst/");
  EXPECT_FALSE(folder.madeForThisRun);
  // Masking with 07777 drops the file-type bits and keeps only permission, setuid, setgid and
  // sticky bits.
  EXPECT_EQ(Mode(folder.path) & 07777, 0700u);
  // The next run takes the same folder.
  EXPECT_EQ(MakePrivateFolder(runtime.Path(), "").path, folder.path);
}

TEST(PrivateFolder, NeverTakesAFolderOthersCouldPrepare) {
  ScratchFolder runtime;
  ScratchFolder tmp;
  ::chmod(runtime.Path().c_str(), 0700);
  // Another user's trick: a link in place of the folder, or an open folder.
  ScratchFolder elsewhere;
  // First case: a symbolic link named chromalyst is refused, even though it points at a real
  // directory.
  std::filesystem::create_directory_symlink(elsewhere.Path(), runtime.Path() + "/chromalyst");
  PrivateFolder folder = MakePrivateFolder(runtime.Path(), tmp.Path());
  EXPECT_TRUE(folder.madeForThisRun);
  // rfind with start position 0 acts as a starts-with check on the temporary-folder prefix.
  EXPECT_EQ(folder.path.rfind(tmp.Path() + "/chromalyst-", 0), 0u) << folder.path;
  EXPECT_EQ(Mode(folder.path) & 07777, 0700u);
  EXPECT_TRUE(S_ISDIR(Mode(folder.path)));

  // Second case: a real directory with mode 0777 is refused as well.
  std::filesystem::remove(runtime.Path() + "/chromalyst");
  std::filesystem::create_directory(runtime.Path() + "/chromalyst");
  ::chmod((runtime.Path() + "/chromalyst").c_str(), 0777);
  EXPECT_TRUE(MakePrivateFolder(runtime.Path(), tmp.Path()).madeForThisRun);

  // A runtime folder that others may enter is not used either.
  ::chmod(runtime.Path().c_str(), 0755);
  // Third case: with the runtime folder at 0755, nothing is created under it and the fallback goes
  // to tmp.
  std::filesystem::remove(runtime.Path() + "/chromalyst");
  EXPECT_TRUE(MakePrivateFolder(runtime.Path(), tmp.Path()).madeForThisRun);
  EXPECT_FALSE(std::filesystem::exists(runtime.Path() + "/chromalyst"));
}

TEST(PrivateFolder, NoRuntimeFolderMeansAFreshOneInTmp) {
  ScratchFolder tmp;
  // Empty and relative runtime paths both fall back to tmp, and two calls give distinct folders.
  // Each path ends in a slash so a file name can be appended directly.
  const PrivateFolder a = MakePrivateFolder("", tmp.Path());
  const PrivateFolder b = MakePrivateFolder("relative/path", tmp.Path());
  EXPECT_NE(a.path, b.path);
  EXPECT_EQ(a.path.back(), '/');
}

TEST(PrivateFolder, TheExportFileLiesInThePrivateFolder) {
  const std::string path = ExportFilePath();
  EXPECT_EQ(path, PrivateTempFolder() + "Chromalyst.xls");
  // Masking with 077 checks that group and others have no permission bits at all.
  EXPECT_EQ(Mode(PrivateTempFolder()) & 077, 0u);
}

}  // namespace
}  // namespace chromalyst::desktop
