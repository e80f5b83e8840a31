/*
 * Checks WriteFileAtomically in a scratch folder. A successful write must leave exactly the new
 * bytes, the old permissions and no extra directory entry. Each failure must throw Error with a
 * fixed message and keep the old file. Failures that need a lower privilege or a file size limit
 * run in a forked child, so the limit never reaches the test process, and the child reports
 * through its exit status.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "export/AtomicFile.h"
#include "export/ExportTestSupport.h"
#include "platform/Error.h"

namespace chromalyst::exporting {
namespace {

const std::string kOld = "old report\r\n";

// Counts every entry except . and .., hidden ones included, so a temporary file left beside the
// target raises the count above one.
std::size_t EntriesIn(const std::string& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

// Runs the write in a child process that `limitChild` has limited first (a
// user, a file size); true when the write failed there with an error.
bool WriteFailsInChild(const std::function<void()>& limitChild, const std::string& path,
                       const std::string& bytes) {
  // The child changes only its own limits and never returns into the test runner: exit 0 means the
  // write threw Error, and exit 1 means it succeeded.
  const pid_t child = ::fork();
  if (child == 0) {
    limitChild();
    try {
      WriteFileAtomically(path, bytes);
    } catch (const Error&) {
      ::_exit(0);
    }
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Only a normal exit with status 0 counts as true. A child killed by a signal, one that exits 2
  // from limitChild, or a failed fork (child -1) all give false.
  return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  ScratchFolder folder;
  const std::string path = folder.File("report.txt");
  // Three copies of the old text are replaced by three new bytes, so a write that did not truncate
  // would leave old bytes behind.
  WriteBytes(path, kOld + kOld + kOld);
  ::chmod(path.c_str(), 0640);
  WriteFileAtomically(path, "new");
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);  // the replaced file's permissions
}

TEST(AtomicFile, ALinkIsWrittenThroughAndStaysALink) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.File("real"));
  const std::string file = folder.File("real/report.txt");
  WriteBytes(file, kOld);
  std::filesystem::create_symlink(file, folder.File("link.txt"));
  WriteFileAtomically(folder.File("link.txt"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.txt")));
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(EntriesIn(folder.File("real")), 1u);
}

TEST(AtomicFile, AMissingFolderFailsWithTheFileName) {
  ScratchFolder folder;
  const std::string path = folder.File("missing/report.txt");
  try {
    WriteFileAtomically(path, "new");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot create file \"" + path + "\". No such file or directory");
  }
}

TEST(AtomicFile, AReadOnlyFolderKeepsTheOldFile) {
  ScratchFolder folder;
  const std::string path = folder.File("report.txt");
  WriteBytes(path, kOld);
  ::chmod(folder.Path().c_str(), 0555);
  // The superuser writes anywhere: the child is the unprivileged user
  // "nobody" then.
  const auto unprivileged = [] {
    // setgid comes before setuid because a process that has dropped to an unprivileged user can no
    // longer change its group. If either call fails, the child exits with status 2, which makes
    // the EXPECT_TRUE fail.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
  };
  EXPECT_TRUE(WriteFailsInChild(unprivileged, path, "new"));
  EXPECT_EQ(ReadBytes(path), kOld);
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFile, AFullDeviceReportsTheFailure) {
  try {
    WriteFileAtomically("/dev/full", std::string(100000, 'x'));
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot write file \"/dev/full\". No space left on device");
  }
}

// A disk that fills up during the write: the file size limit of a child
// process stops the write half way, as a full disk would.
TEST(AtomicFile, AWriteThatRunsOutOfSpaceKeepsTheOldFileByteForByte) {
  ScratchFolder folder;
  const std::string path = folder.File("report.txt");
  const std::string old = kOld + std::string(5000, 'o');
  WriteBytes(path, old);
  const auto smallFiles = [] {
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which kills the process by default. With the signal
    // ignored, the write call fails instead, and WriteFileAtomically gets the chance to throw.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fileSize{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &fileSize);
  };
  EXPECT_TRUE(WriteFailsInChild(smallFiles, path, std::string(100000, 'n')));
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

}  // namespace
}  // namespace chromalyst::exporting
