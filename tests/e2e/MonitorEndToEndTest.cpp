#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/ChildProcess.h"
#include "platform/pty/SimLauncher.h"

namespace chromalyst {
namespace {

namespace fs = std::filesystem;

using testing::ChildProcess;

// chromalyst-cli monitor; its output goes into a pipe, so it prints JSON lines.
ChildProcess Monitor(std::vector<std::string> args) {
  args.insert(args.begin(), "monitor");
  return ChildProcess("tools/cli/chromalyst-cli", args);
}

void PointLink(const fs::path& link, const std::string& target) {
  const fs::path fresh = link.string() + ".new";
  fs::remove(fresh);
  fs::create_symlink(target, fresh);
  fs::rename(fresh, link);  // atomic: the monitor never sees no link
}

// The instrument on port 3 behind a symbolic link, ports 1 and 2 missing. The
// monitor finds it, loses it when it stops (waiting state, then the search
// after 20 s) and gets frames again once it is back behind the link.
TEST(MonitorEndToEndTest, FindsTheInstrumentLosesItAndReconnects) {
  const fs::path dir = fs::temp_directory_path() / ("chromalyst-e2e-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct RemoveDir {
    fs::path dir;
    ~RemoveDir() { fs::remove_all(dir); }
  } removeDir{dir};
  const fs::path port3 = dir / "port3";
  auto instrument = std::make_unique<pty::SimLauncher>(std::vector<std::string>{});
  PointLink(port3, instrument->PtyPath());

  ChildProcess monitor =
      Monitor({"--port", "1=" + (dir / "missing1").string(), "--port",
               "2=" + (dir / "missing2").string(), "--port", "3=" + port3.string()});
  const auto limit = std::chrono::seconds(40);
  ASSERT_NE(monitor.WaitFor({R"("status":"Waiting data...")", R"("colour":"black")", R"("port":3)"},
                            limit),
            "");
  ASSERT_NE(monitor.WaitFor({R"("checksum_ok":true)", R"("complete":true)"}, limit), "");

  instrument.reset();
  ASSERT_NE(monitor.WaitFor({R"("status":"Waiting data...")", R"("colour":"blue")"}, limit), "");
  ASSERT_NE(monitor.WaitFor({R"("status":"Search for devices...")", R"("port":3)"}, limit), "");
  for (const auto& line : monitor.seen) {
    EXPECT_EQ(line.find("open_error"), std::string::npos) << line;
  }

  instrument = std::make_unique<pty::SimLauncher>(std::vector<std::string>{});
  PointLink(port3, instrument->PtyPath());
  ASSERT_NE(monitor.WaitFor({R"("checksum_ok":true)"}, limit), "");

  EXPECT_EQ(monitor.Wait(std::chrono::seconds(10), SIGINT), 0);
}

TEST(MonitorEndToEndTest, BadOptionsExitWithStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},     {"--com"},       {"--com", "0"},           {"--com", "33"},
      {"--com", "3x"}, {"--port", "1"}, {"--port", "0=/dev/null"}};
  for (const auto& args : cases) {
    ChildProcess monitor = Monitor(args);
    EXPECT_EQ(monitor.Wait(std::chrono::seconds(10)), 2) << args.back();
  }
  ChildProcess help = Monitor({"--help"});
  EXPECT_NE(help.WaitFor({"--com N"}, std::chrono::seconds(10)), "");
  EXPECT_EQ(help.Wait(std::chrono::seconds(10)), 0);
}

}  // namespace
}  // namespace chromalyst
