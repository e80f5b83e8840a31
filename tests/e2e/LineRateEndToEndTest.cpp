// Every frame sent at the line rate reaches every consumer of data: the
// window's status log and the monitor's output. Only the window's display
// is paced. The test is the instrument here: it writes numbered frames into
// a pseudo-terminal, gap-free at 115200 bit/s, and counts them on the other
// side.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "e2e/ChildProcess.h"
#include "link/FrameCodec.h"

namespace chromalyst {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::FileFollower;

constexpr auto kLimit = std::chrono::seconds(45);
// 279 bytes of 10 bits at 115200 bit/s.
constexpr auto kFrameTime = std::chrono::microseconds(FrameSize * 10 * 1000000 / 115200);
constexpr std::uint32_t kWarmUpY = 7;
constexpr std::uint32_t kFirstY = 1000;
constexpr int kCounted = 200;  // about 5 s of frames

std::vector<std::uint8_t> FrameWithY(std::uint32_t y) {
  FrameFields f;
  f.y = y;
  f.photometricTenths = y * 10;
  f.chromaX = 3127;
  f.chromaY = 3290;
  f.cct = 6504;
  const auto frame = EncodeFrame(f);
  return {frame.begin(), frame.end()};
}

// The instrument's end of a pseudo-terminal. Until Burst(), a frame every
// 100 ms (Y = 7) so the receiver finds it; Burst() sends kCounted frames
// gap-free at the line rate, Y = 1000, 1001, ...
class LineRateInstrument {
 public:
  LineRateInstrument() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    termios raw{};
    ::tcgetattr(master_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(master_, TCSANOW, &raw);
    slave_ = ::ptsname(master_);
    warmUp_ = std::thread([this] {
      while (!stop_) {
        Write(FrameWithY(kWarmUpY));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
  }
  ~LineRateInstrument() {
    stop_ = true;
    if (warmUp_.joinable()) warmUp_.join();
    if (master_ >= 0) ::close(master_);
  }

  const std::string& SlavePath() const { return slave_; }

  void Burst() {
    stop_ = true;
    warmUp_.join();
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < kCounted; ++i) {
      Write(FrameWithY(kFirstY + static_cast<std::uint32_t>(i)));
      next += kFrameTime;
      std::this_thread::sleep_until(next);
    }
  }

 private:
  // A reader that stops taking bytes for 2 s, or a line no one has open,
  // loses the rest of the frame: the count then shows it.
  void Write(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      pollfd room{master_, POLLOUT, 0};
      if (::poll(&room, 1, 2000) <= 0 || (room.revents & POLLOUT) == 0) return;
      const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EAGAIN) continue;
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  int master_ = -1;
  std::string slave_;
  std::atomic<bool> stop_{false};
  std::thread warmUp_;
};

// How often each counted Y appears among `lines` as a good, whole frame.
std::map<std::uint32_t, int> CountedFrames(const std::vector<std::string>& lines) {
  std::map<std::uint32_t, int> seen;
  for (const std::string& line : lines) {
    if (line.find(R"("checksum_ok":true)") == std::string::npos &&
        line.find(R"("checksum_ok": true)") == std::string::npos)
      continue;
    const std::size_t at = line.find("\"Y\":");
    if (at == std::string::npos) continue;
    const auto y = static_cast<std::uint32_t>(std::strtoul(line.c_str() + at + 4, nullptr, 10));
    if (y >= kFirstY) ++seen[y];
  }
  return seen;
}

void ExpectEveryFrameOnce(const std::map<std::uint32_t, int>& seen) {
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kCounted));
  for (int i = 0; i < kCounted; ++i) {
    const auto it = seen.find(kFirstY + static_cast<std::uint32_t>(i));
    EXPECT_TRUE(it != seen.end() && it->second == 1) << "frame Y = " << kFirstY + i;
  }
}

const std::string kLastFrame = "\"Y\":" + std::to_string(kFirstY + kCounted - 1);

TEST(LineRateEndToEnd, TheWindowsStatusLogGetsEveryFrame) {
  const fs::path dir =
      fs::temp_directory_path() / ("chromalyst-rate-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string log = (dir / "status.jsonl").string();
  LineRateInstrument instrument;
  ASSERT_FALSE(instrument.SlavePath().empty());
  {
    ChildProcess program("src/shell/chromalyst",
                         {"--port", "1=" + instrument.SlavePath(), "--status-log", log});
    FileFollower follower(log);
    ASSERT_NE(follower.WaitFor({R"("checksum_ok":true)", R"("Y":7)"}, kLimit), "");
    instrument.Burst();
    ASSERT_NE(follower.WaitFor({kLastFrame}, kLimit), "");
    ExpectEveryFrameOnce(CountedFrames(follower.seen));
    EXPECT_EQ(program.Wait(std::chrono::seconds(10), SIGTERM), 0);
  }
  fs::remove_all(dir);
}

TEST(LineRateEndToEnd, TheMonitorPrintsEveryFrame) {
  LineRateInstrument instrument;
  ASSERT_FALSE(instrument.SlavePath().empty());
  ChildProcess monitor("tools/cli/chromalyst-cli",
                       {"monitor", "--port", "1=" + instrument.SlavePath(), "--json"});
  ASSERT_NE(monitor.WaitFor({R"("checksum_ok":true)", R"("Y":7)"}, kLimit), "");
  // Its output is read while the frames go out, or a full pipe would stop it.
  std::thread burst([&instrument] { instrument.Burst(); });
  const std::string last = monitor.WaitFor({kLastFrame}, kLimit);
  burst.join();
  ASSERT_NE(last, "");
  ExpectEveryFrameOnce(CountedFrames(monitor.seen));
  EXPECT_EQ(monitor.Wait(std::chrono::seconds(10), SIGTERM), 0);
}

}  // namespace
}  // namespace chromalyst
