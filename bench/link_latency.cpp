// Latency of the link over a real pseudo-terminal: from the moment the last
// byte of a frame has been written by the instrument side to the moment the
// frame reaches the window. Run by hand: link_latency [frames] [gap-ms].
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/CommPort.h"
#include "link/DeviceLink.h"
#include "link/EventLoop.h"
#include "link/FrameCodec.h"

namespace {

using namespace chromalyst;
using Clock = std::chrono::steady_clock;

// Frame n carries n in its X value.
class LatencyWindow : public IDeviceLinkListener {
 public:
  // The loop, the list of send times and its mutex are shared with main and the instrument thread
  // by reference, so they must outlive this listener.
  LatencyWindow(EventLoop& loop, std::size_t wanted, const std::vector<Clock::time_point>& sent,
                std::mutex& sentLock)
      : loop_(loop), wanted_(wanted), sent_(sent), sentLock_(sentLock) {}

  // latenciesUs holds microseconds; bad counts bodies that failed to decode.
  std::vector<double> latenciesUs;
  std::size_t bad = 0;

  void OnSearchStarted() override {}
  void OnStatus(LinkStatus, StatusColour) override {}
  void OnStatusColour(StatusColour) override {}
  void OnIndicator(Indicator) override {}
  void OnPortShown(int) override {}
  void OnPortKnown(int) override {}
  void OnSearchFinished() override {}
  void OnReceiving() override {
    // Only the first call sets the settling point, 100 ms after reception began. Frames sent
    // before it are not measured.
    if (!receiving_) settled_ = Clock::now() + std::chrono::milliseconds(100);
    receiving_ = true;
  }
  RunDecision OnBeforeProcessing() override { return RunDecision::Continue; }
  bool OnFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool) override {
    // The arrival time is taken before decoding, so decode cost counts toward the latency.
    const auto now = Clock::now();
    TMeasurement m;
    const bool good = DecodeFrameBody(body, false, m);
    if (!good) {
      ++bad;
      return false;
    }
    Clock::time_point sentAt;
    {
      std::lock_guard lock(sentLock_);
      // The instrument thread records a frame's send time only after writing the frame, so a frame
      // can arrive before its entry exists. Such a frame is skipped rather than read out of range.
      if (m.TristimulusX >= sent_.size()) return true;
      sentAt = sent_[m.TristimulusX];
    }
    // Frames written before the run opened the port waited in the terminal.
    if (sentAt < settled_) return true;
    latenciesUs.push_back(std::chrono::duration<double, std::micro>(now - sentAt).count());
    // Quitting the loop once enough latencies are collected returns loop.Run in main.
    if (latenciesUs.size() >= wanted_) loop_.Quit();
    return true;
  }
  void OnBodyTimedOut() override {}
  void OnGaveUp() override {}
  void OnPortOpenFailed(int, const std::string&) override {}
  void OnRunError(const std::string&) override {}

 private:
  EventLoop& loop_;
  std::size_t wanted_;
  const std::vector<Clock::time_point>& sent_;
  std::mutex& sentLock_;
  bool receiving_ = false;
  Clock::time_point settled_;
};

}  // namespace

int main(int argc, char** argv) {
  // stoul and stoi throw on arguments that are not numbers.
  const std::size_t frames = argc > 1 ? std::stoul(argv[1]) : 1000;
  const int gapMs = argc > 2 ? std::stoi(argv[2]) : 10;

  // The master end plays the instrument. The port opens the slave end by the path that ptsname
  // returns.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    std::perror("pseudo-terminal");
    return 1;
  }
  const std::string slave = ::ptsname(master);
  termios raw{};
  ::tcgetattr(master, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(master, TCSANOW, &raw);

  EventLoop loop;
  PortTable ports;
  // The port table is given the slave's path, which TCommPort then opens.
  ports.SetOverride({1, slave});
  TCommPort port(&loop, ports);
  ApplyCOMPortSettings(port);

  std::vector<Clock::time_point> sent;
  std::mutex sentLock;
  LatencyWindow window(loop, frames, sent, sentLock);
  DeviceLink link(port, loop, loop, window);

  std::atomic<bool> stop{false};
  std::thread instrument([&] {
    FrameFields fields;
    fields.cct = 6504;
    // Frame n carries n in X, and each pass pushes exactly one time, so sent[n] stays the send
    // time of frame n even when a write fails.
    for (std::uint32_t n = 0; !stop; ++n) {
      fields.x = n;
      const auto frame = EncodeFrame(fields);
      std::size_t done = 0;
      // A write may take only part of the frame, so writing repeats until the whole frame is out
      // or write returns an error.
      while (done < frame.size()) {
        const auto wrote = ::write(master, frame.data() + done, frame.size() - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
      }
      {
        std::lock_guard lock(sentLock);
        sent.push_back(Clock::now());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
    }
  });

  loop.Run();
  // The link is stopped before the writer is told to stop, and the writer is joined before the
  // master is closed.
  link.Stop();
  stop = true;
  instrument.join();
  ::close(master);

  auto& l = window.latenciesUs;
  if (l.empty()) {
    std::puts("no frames");
    return 1;
  }
  std::sort(l.begin(), l.end());
  // After sorting, the median is l[size/2] and p99 is l[size×99/100]; with 1000 latencies that is
  // index 990.
  std::printf(
      "frames %zu (bad %zu), gap %d ms: latency median %.0f us, p99 %.0f us, worst %.0f us\n",
      l.size(), window.bad, gapMs, l[l.size() / 2], l[l.size() * 99 / 100], l.back());
  return 0;
}
