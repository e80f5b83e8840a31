// The UUCP lock file convention, in a lock folder of the test's own.
#include "link/UucpLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace chromalyst {
namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The PID right-aligned in ten columns with a newline: 11 characters, which fit the 16-byte
// buffer.
std::string PidLine(pid_t pid) {
  char text[16];
  std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
  return text;
}

// A PID no process has: a child that has already been reaped.
pid_t DeadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

class UucpLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per process and test, so the locks of concurrent runs never meet.
    dir_ = fs::temp_directory_path() /
           ("uucp-lock-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The name FileName gives for device_.
  fs::path LockFile() const { return dir_ / "LCK..ttyUSB7"; }

  fs::path dir_;
  const std::string device_ = "/dev/ttyUSB7";
};

// The "/dev/" prefix is dropped and remaining slashes become '_'.
TEST_F(UucpLockTest, NamesTheDeviceBelowDevWithItsSlashesReplaced) {
  EXPECT_EQ(UucpLock::FileName("/dev/ttyUSB7"), "LCK..ttyUSB7");
  EXPECT_EQ(UucpLock::FileName("/dev/pts/999"), "LCK..pts_999");
  // A link is named by the device it leads to.
  fs::create_symlink("/dev/null", dir_ / "instrument");
  EXPECT_EQ(UucpLock::FileName((dir_ / "instrument").string()), "LCK..null");
}

TEST_F(UucpLockTest, TakesTheLockWithItsPidAndRemovesItOnRelease) {
  {
    UucpLock lock;
    ASSERT_EQ(lock.Acquire(dir_.string(), device_), UucpLock::Result::Taken);
    EXPECT_EQ(Read(LockFile()), PidLine(getpid()));
    // Only the lock file is left in the folder, so it is the first entry the iterator gives.
    EXPECT_EQ(fs::directory_iterator(dir_)->path(), LockFile());  // no temporary left
  }
  EXPECT_FALSE(fs::exists(LockFile()));
}

TEST_F(UucpLockTest, HonoursALiveOwnerAndReplacesADeadOnesLock) {
  // The parent process is certain to be alive while the test runs.
  const pid_t live = getppid();
  const struct {
    const char* name;
    std::string content;
    UucpLock::Result result;
    pid_t owner;
  } cases[] = {
      {"live owner", PidLine(live), UucpLock::Result::Busy, live},
      {"live owner, bare digits", std::to_string(live), UucpLock::Result::Busy, live},
      {"dead owner", PidLine(DeadPid()), UucpLock::Result::Taken, 0},
      {"being written", "", UucpLock::Result::Busy, 0},
  };
  for (const auto& c : cases) {
    // Each case writes the lock afresh and removes it at the end, so cases do not see each other's
    // files.
    std::ofstream(LockFile()) << c.content;
    UucpLock lock;
    EXPECT_EQ(lock.Acquire(dir_.string(), device_), c.result) << c.name;
    EXPECT_EQ(lock.Owner(), c.owner) << c.name;
    // A held lock is left as it was; a taken one holds our PID.
    const std::string expected =
        c.result == UucpLock::Result::Taken ? PidLine(getpid()) : c.content;
    EXPECT_EQ(Read(LockFile()), expected) << c.name;
    lock.Release();
    fs::remove(LockFile());
  }
}

TEST_F(UucpLockTest, AnUnreadableLockLeftLongAgoIsRemoved) {
  std::ofstream(LockFile()) << "garbage";
  // Both timestamps are set one billion seconds after the epoch, long before the test runs, so the
  // unreadable lock counts as stale.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, LockFile().c_str(), old, 0), 0);
  UucpLock lock;
  EXPECT_EQ(lock.Acquire(dir_.string(), device_), UucpLock::Result::Taken);
}

// A folder that does not exist yields NotTaken, not Busy.
TEST_F(UucpLockTest, AFolderThatCannotBeWrittenTakesNoLock) {
  UucpLock lock;
  EXPECT_EQ(lock.Acquire((dir_ / "missing").string(), device_), UucpLock::Result::NotTaken);
}

}  // namespace
}  // namespace chromalyst
