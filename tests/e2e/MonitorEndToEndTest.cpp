#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sim/SimLauncher.h"

namespace chromalyst {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// chromalyst-cli monitor as a child process whose output is read line by line.
class MonitorProcess {
 public:
  explicit MonitorProcess(const std::vector<std::string>& args) {
    const char* buildDir = std::getenv("CHROMALYST_BUILD_DIR");
    const std::string program =
        std::string(buildDir != nullptr ? buildDir : ".") + "/tools/cli/chromalyst-cli";
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      std::vector<std::string> all{program, "monitor"};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~MonitorProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
  }

  // The first line that contains every one of `parts`, read within `limit`;
  // "" when none came. Every line read is kept in `seen`.
  std::string WaitFor(const std::vector<std::string>& parts, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    for (;;) {
      std::string line;
      if (!NextLine(end, line)) return {};
      // Compared without the blank after a key's colon.
      for (auto at = line.find("\": "); at != std::string::npos; at = line.find("\": ", at)) {
        line.erase(at + 2, 1);
      }
      seen.push_back(line);
      bool all = true;
      for (const auto& part : parts) all = all && line.find(part) != std::string::npos;
      if (all) return line;
    }
  }

  // SIGINT, then the exit status.
  int Interrupt() {
    ::kill(pid_, SIGINT);
    return Wait();
  }

  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::vector<std::string> seen;

 private:
  bool NextLine(Clock::time_point end, std::string& line) {
    for (;;) {
      const auto newline = buffer_.find('\n');
      if (newline != std::string::npos) {
        line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return true;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char chunk[4096];
      const auto got = ::read(out_, chunk, sizeof chunk);
      if (got <= 0) return false;
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
};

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
  auto instrument = std::make_unique<sim::SimLauncher>(std::vector<std::string>{});
  PointLink(port3, instrument->PtyPath());

  MonitorProcess monitor({"--port", "1=" + (dir / "missing1").string(), "--port",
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

  instrument = std::make_unique<sim::SimLauncher>(std::vector<std::string>{});
  PointLink(port3, instrument->PtyPath());
  ASSERT_NE(monitor.WaitFor({R"("checksum_ok":true)"}, limit), "");

  EXPECT_EQ(monitor.Interrupt(), 0);
}

TEST(MonitorEndToEndTest, BadOptionsExitWithStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},     {"--com"},       {"--com", "0"},           {"--com", "33"},
      {"--com", "3x"}, {"--port", "1"}, {"--port", "0=/dev/null"}};
  for (const auto& args : cases) {
    MonitorProcess monitor(args);
    EXPECT_EQ(monitor.Wait(), 2) << args.back();
  }
  MonitorProcess help({"--help"});
  EXPECT_NE(help.WaitFor({"--com N"}, std::chrono::seconds(10)), "");
  EXPECT_EQ(help.Wait(), 0);
}

}  // namespace
}  // namespace chromalyst
