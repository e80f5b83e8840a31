// Who may use the port: the UUCP lock of another program, and the hint for
// missing rights.
#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/CommPort.h"
#include "link/UucpLock.h"

namespace chromalyst {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, named by purpose, process id and current test name, so parallel
// runs and separate tests never share lock or device files. It is created if missing.
fs::path TestDir(const char* what) {
  const fs::path dir =
      fs::temp_directory_path() / (std::string(what) + "-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::create_directories(dir);
  return dir;
}

// Pads the pid to ten columns and ends it with a newline, the form these tests write into and
// expect back from a lock file. For example, pid 4321 becomes six spaces, then "4321\n".
std::string PidLine(pid_t pid) {
  char text[16];
  std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
  return text;
}

TEST(CommPortAccess, AnotherProgramsLockRefusesTheOpenAndSaysWhoHoldsIt) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  char name[128] = {};
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 ||
      ptsname_r(master, name, sizeof name) != 0) {
    GTEST_SKIP() << "no pseudo-terminals here";
  }
  const std::string slave = name;
  const fs::path locks = TestDir("commport-locks");
  const fs::path lockFile = locks / UucpLock::FileName(slave);

  // Nothing is discovered under /dev, and the override alone maps number 1 to the
  // pseudo-terminal's slave.
  PortTable table("/dev", [] { return std::vector<std::string>{}; });
  table.SetOverride({1, slave});
  TCommPort port(nullptr, table);
  port.SetLockDirectory(locks.string());
  port.SetComNumber(1);

  // The parent is alive and is not this process, so its pid stands for another program still
  // holding the lock.
  const pid_t holder = getppid();
  std::ofstream(lockFile) << PidLine(holder);
  port.SetOpen(true);
  EXPECT_FALSE(port.Open());
  EXPECT_EQ(port.LastOpenError(),
            slave + ": Device or resource busy (in use by PID " + std::to_string(holder) + ")");
  EXPECT_FALSE(port.LastOpenFoundNoDevice());

  // Its owner died: the lock is ours now, for as long as the port is open.
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  std::ofstream(lockFile) << PidLine(dead);
  port.SetOpen(true);
  ASSERT_TRUE(port.Open()) << port.LastOpenError();
  std::stringstream held;
  held << std::ifstream(lockFile).rdbuf();
  EXPECT_EQ(held.str(), PidLine(getpid()));
  port.SetOpen(false);
  EXPECT_FALSE(fs::exists(lockFile));

  close(master);
  fs::remove_all(locks);
}

// A group the process is not in, other than root's; -1 when there is none.
gid_t ForeignGroup() {
  // Candidates are skipped when absent, when they are root's group (gid 0), or when they are the
  // effective group.
  for (const char* name : {"dialout", "uucp", "tty", "disk", "plugdev", "nogroup"}) {
    const group* g = getgrnam(name);
    if (g == nullptr || g->gr_gid == 0 || g->gr_gid == getegid()) continue;
    // getgroups(0, nullptr) returns the count, plus one spare slot. A failed call returns -1,
    // which is clamped to 0 below, so the search range is empty.
    std::vector<gid_t> mine(static_cast<std::size_t>(getgroups(0, nullptr)) + 1);
    const int n = getgroups(static_cast<int>(mine.size()), mine.data());
    if (std::find(mine.begin(), mine.begin() + std::max(n, 0), g->gr_gid) ==
        mine.begin() + std::max(n, 0)) {
      return g->gr_gid;
    }
  }
  return static_cast<gid_t>(-1);
}

TEST(CommPortAccess, PermissionHintNamesTheDevicesGroupOnlyWhereThatGroupWouldHelp) {
  const fs::path dir = TestDir("commport-rights");
  const fs::path device = dir / "ttyUSB3";
  std::ofstream(device).put('\n');
  const std::string denied = device.string() + ": Permission denied";

  const gid_t foreign = ForeignGroup();
  // Without the rights to give the file to that group, chown fails and the foreign-group checks
  // are skipped.
  if (foreign != static_cast<gid_t>(-1) &&
      chown(device.c_str(), static_cast<uid_t>(-1), foreign) == 0) {
    // With mode 0660 the group can read and write, so joining it would help and the hint names it.
    ASSERT_EQ(chmod(device.c_str(), 0660), 0);
    EXPECT_EQ(
        DescribeOpenError(device.string(), EACCES),
        denied + " (the user must be a member of the " + getgrgid(foreign)->gr_name + " group)");
    // The group may not read and write it: joining would not help.
    ASSERT_EQ(chmod(device.c_str(), 0600), 0);
    EXPECT_EQ(DescribeOpenError(device.string(), EACCES), denied);
  }
  // Already a member of the device's group: joining again would not help.
  ASSERT_EQ(chown(device.c_str(), static_cast<uid_t>(-1), getegid()), 0);
  ASSERT_EQ(chmod(device.c_str(), 0660), 0);
  EXPECT_EQ(DescribeOpenError(device.string(), EACCES), denied);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace chromalyst
