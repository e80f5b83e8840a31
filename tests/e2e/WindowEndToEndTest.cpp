// The program itself, offscreen, against the virtual instrument on a
// pseudo-terminal: what its window shows is read from its status log.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/ChildProcess.h"
#include "platform/pty/SimLauncher.h"

namespace chromalyst {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::FileFollower;
using Clock = std::chrono::steady_clock;

// The splash keeps the link paused for its first 6 s; a search, the 5 s
// silence and the 20 s hand-back come on top.
constexpr auto kLimit = std::chrono::seconds(45);

class WindowEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("chromalyst-window-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The splash stores the language on closing: keep the user's settings out.
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    log_ = (dir_ / "status.jsonl").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string log_;
};

void PointLink(const fs::path& link, const std::string& target) {
  const fs::path fresh = link.string() + ".new";
  fs::remove(fresh);
  fs::create_symlink(target, fresh);
  fs::rename(fresh, link);  // atomic: the program never sees no link
}

// Processes whose parent is `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...: the command name may hold blanks.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
      children.push_back(static_cast<pid_t>(std::stoi(name)));
  }
  return children;
}

bool Alive(pid_t pid) {
  return ::kill(pid, 0) == 0;
}

TEST_F(WindowEndToEnd, FramesReachTheWindowUnplugShowsWaitingAndReplugRecovers) {
  const fs::path port3 = dir_ / "port3";
  auto instrument = std::make_unique<pty::SimLauncher>(
      std::vector<std::string>{"--source", "A", "--value", "250"});
  PointLink(port3, instrument->PtyPath());

  ChildProcess program(
      "src/shell/chromalyst",
      {"--port", "1=" + (dir_ / "missing1").string(), "--port", "2=" + (dir_ / "missing2").string(),
       "--port=3=" + port3.string(), "--status-log", log_});
  FileFollower log(log_);
  ASSERT_NE(log.WaitFor({R"("status":"Search for devices...")", R"("colour":"blue")"}, kLimit), "");
  ASSERT_NE(
      log.WaitFor({R"("status":"Waiting data...")", R"("colour":"black")", R"("port":3)"}, kLimit),
      "");
  ASSERT_NE(log.WaitFor({R"("status":"Receiving data...")", R"("colour":"green")"}, kLimit), "");
  // Illuminant A at 250 cd/m2 as the window decoded it.
  const std::string frame =
      log.WaitFor({R"("checksum_ok":true)", R"("complete":true)", R"("Y":250)"}, kLimit);
  ASSERT_NE(frame, "");
  EXPECT_NE(frame.find(R"("x":0.44)"), std::string::npos) << frame;
  // The numbers panel shows them (with the decimal separator of the locale).
  EXPECT_NE(frame.find(R"("EdtLum":"250)"), std::string::npos) << frame;
  EXPECT_NE(frame.find(R"("EdtX":"0)"), std::string::npos) << frame;

  // Unplugged: after 5 s without data the window waits (blue), then searches.
  instrument.reset();
  ASSERT_NE(log.WaitFor({R"("status":"Waiting data...")", R"("colour":"blue")"}, kLimit), "");
  ASSERT_NE(log.WaitFor({R"("status":"Search for devices...")"}, kLimit), "");

  instrument = std::make_unique<pty::SimLauncher>(std::vector<std::string>{"--source", "D65"});
  PointLink(port3, instrument->PtyPath());
  ASSERT_NE(log.WaitFor({R"("status":"Receiving data...")", R"("port":3)"}, kLimit), "");
  ASSERT_NE(log.WaitFor({R"("checksum_ok":true)", R"("x":0.31)"}, kLimit), "");

  EXPECT_EQ(program.Wait(std::chrono::seconds(10), SIGTERM), 0);
}

// The numbers panel writes numbers with the decimal separator of the locale
// the program is started under (the environment, as the desktop sets
// it), whatever locale the test itself runs in.
TEST_F(WindowEndToEnd, TheStartingLocaleSetsTheDecimalSeparator) {
  const char* const before = std::getenv("LC_ALL");
  const std::string saved = before != nullptr ? before : "";
  const struct {
    const char* locale;
    const char* x;  // the start of the x field for the demo's D65-like light
  } cases[] = {{"C", R"("EdtX":"0.)"}, {"ru_RU.UTF-8", R"("EdtX":"0,)"}};
  for (const auto& c : cases) {
    ::setenv("LC_ALL", c.locale, 1);
    fs::remove(log_);
    ChildProcess program("src/shell/chromalyst", {"--demo", "--status-log", log_});
    FileFollower log(log_);
    const std::string frame = log.WaitFor({R"("checksum_ok":true)", R"("EdtX":)"}, kLimit);
    ASSERT_NE(frame, "") << c.locale;
    EXPECT_NE(frame.find(c.x), std::string::npos) << c.locale << ": " << frame;
    EXPECT_EQ(program.Wait(std::chrono::seconds(10), SIGTERM), 0) << c.locale;
  }
  if (before != nullptr)
    ::setenv("LC_ALL", saved.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
}

TEST_F(WindowEndToEnd, DemoRunsAndClosingTheWindowEndsProgramAndSimulator) {
  ChildProcess program("src/shell/chromalyst", {"--demo", "--status-log", log_});
  FileFollower log(log_);
  ASSERT_NE(log.WaitFor({R"("checksum_ok":true)"}, kLimit), "");
  const std::vector<pid_t> simulators = ChildrenOf(program.Pid());
  ASSERT_EQ(simulators.size(), 1u);
  ASSERT_TRUE(Alive(simulators[0]));

  // SIGTERM closes the main window as its close box does.
  const auto closed = Clock::now();
  EXPECT_EQ(program.Wait(std::chrono::seconds(10), SIGTERM), 0);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - closed);
  RecordProperty("close_ms", static_cast<int>(took.count()));
  // The program waits for its simulator before it exits.
  EXPECT_FALSE(Alive(simulators[0]));
}

// A file size limit does not end the program: the status log fills up to the
// limit (a write that crosses it is cut there, and writing the rest fails at
// once), and the window goes on and closes as usual.
TEST_F(WindowEndToEnd, AFileSizeLimitDoesNotEndTheProgram) {
  constexpr std::uintmax_t kSizeLimit = 2048;
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const rlimit limited{kSizeLimit, saved.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  ChildProcess program("src/shell/chromalyst", {"--demo", "--status-log", log_});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  const auto end = Clock::now() + kLimit;
  std::error_code error;
  while (fs::file_size(log_, error) != kSizeLimit && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(fs::file_size(log_, error), kSizeLimit);
  EXPECT_EQ(program.Wait(std::chrono::seconds(10), SIGTERM), 0);
}

}  // namespace
}  // namespace chromalyst
