// chromalyst-cli log: every good frame of the instrument into the library.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

#include "CliCommands.h"
#include "cli/LogOptions.h"
#include "cli/MeasurementOutput.h"
#include "cli/MonitorOptions.h"
#include "cli/StoreSupport.h"
#include "link/CommPort.h"
#include "link/DeviceLink.h"
#include "link/EventLoop.h"
#include "platform/Error.h"
#include "platform/options/OptionParser.h"
#include "platform/process/StopSignals.h"
#include "platform/pty/SimLauncher.h"
#include "store/Recorder.h"
#include "store/TimeText.h"

namespace chromalyst::cli {
namespace {

constexpr const char* kProgram = "chromalyst-cli log";

// Prints each stored measurement as its line; ends the loop when recording fails.
class LogPrinter : public store::RecorderListener {
 public:
  // The loop is kept only so that a recording failure can end it.
  LogPrinter(std::FILE* out, bool text, EventLoop& loop) : out_(out), text_(text), loop_(loop) {}

  void OnStored(std::span<const store::Measurement> stored, const store::RecorderCounts&) override {
    // The lock serialises calls, so one batch's lines and the header flag are not interleaved with
    // another caller's.
    std::lock_guard lock(mutex_);
    for (const store::Measurement& m : stored) {
      // The header is printed once, just before the first stored row and only for the table; if
      // nothing is stored, no header appears.
      if (text_ && !headerShown_) {
        std::fprintf(out_, "%s\n", MeasurementTableHeader().c_str());
        headerShown_ = true;
      }
      const std::string line = text_ ? MeasurementTableRow(m) : MeasurementJson(m);
      std::fprintf(out_, "%s\n", line.c_str());
    }
    // A flush after each batch lets a reader on a pipe see each line as soon as it is stored.
    std::fflush(out_);
  }

  void OnServer(bool reachable, const std::string& text,
                const store::RecorderCounts& counts) override {
    if (reachable) {
      std::fprintf(stderr, "%s: the server is back; sending %llu waiting measurements\n", kProgram,
                   static_cast<unsigned long long>(counts.waiting));
    } else {
      std::fprintf(stderr, "%s: %s; frames wait in the local spool until it is back\n", kProgram,
                   text.c_str());
    }
  }

  void OnFailed(store::Failure, const std::string& text, const store::RecorderCounts&) override {
    std::fprintf(stderr, "%s: %s\n", kProgram, text.c_str());
    // failed_ is set before the loop quits, so RunLog reads it after Run returns and exits with 1.
    failed_ = true;
    loop_.Quit();
  }

  bool Failed() const { return failed_; }

 private:
  std::mutex mutex_;
  std::FILE* out_;
  bool text_;
  bool headerShown_ = false;
  EventLoop& loop_;
  std::atomic<bool> failed_{false};
};

// The link's window: every good, whole frame goes to the recorder.
class LogLink : public IDeviceLinkListener {
 public:
  LogLink(store::Recorder& recorder, const PortTable& ports, const LogOptions& options,
          EventLoop& loop)
      : recorder_(recorder), ports_(ports), options_(options), loop_(loop) {}

  void OnSearchStarted() override {}
  void OnStatus(LinkStatus, StatusColour) override {}
  void OnStatusColour(StatusColour) override {}
  void OnIndicator(Indicator) override {}
  // The port remembered here is reported when the search ends and is stored, as its path, with
  // each frame.
  void OnPortShown(int port) override { port_ = port; }
  void OnPortKnown(int) override {}
  void OnSearchFinished() override {
    std::fprintf(stderr, "%s: instrument on port %d (%s)\n", kProgram, port_,
                 ports_.PathOf(port_).c_str());
  }
  void OnReceiving() override {}
  RunDecision OnBeforeProcessing() override { return RunDecision::Continue; }
  // The frame is decoded only to judge it; the record is discarded, and the decode result is
  // returned whether or not the frame is stored.
  bool OnFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool complete) override {
    TMeasurement record;
    const bool good = DecodeFrameBody(body, true, record);
    // Only good, complete frames are recorded; once the frame count is reached, frames that still
    // arrive before the loop stops are ignored.
    if (!good || !complete || done_) return good;
    store::CapturedFrame frame;
    // The stored bytes are the frame marker followed by the body, in a buffer of FrameSize bytes.
    frame.bytes.resize(FrameSize);
    std::copy(FrameMarker.begin(), FrameMarker.end(), frame.bytes.begin());
    std::copy(body.begin(), body.end(), frame.bytes.begin() + FrameMarker.size());
    frame.takenAtMs = store::NowUtcMs();
    frame.sample = options_.sample;
    frame.note = options_.note;
    frame.port = ports_.PathOf(port_);
    // taken_ counts only frames that Add accepts: with --frames 3, the third accepted frame sets
    // done_ and quits the loop.
    if (recorder_.Add(std::move(frame)) && options_.frames && ++taken_ >= *options_.frames) {
      done_ = true;
      loop_.Quit();
    }
    return good;
  }
  void OnBodyTimedOut() override {}
  void OnGaveUp() override {}
  void OnPortOpenFailed(int port, const std::string& reason) override {
    // Failures are kept per port, so a search that repeats prints a reason only once, and again
    // only when the reason changes.
    auto& last = openErrors_[port];
    if (last == reason) return;
    last = reason;
    std::fprintf(stderr, "%s: port %d cannot be opened: %s\n", kProgram, port, reason.c_str());
  }
  void OnRunError(const std::string& what) override {
    std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str());
  }

 private:
  store::Recorder& recorder_;
  const PortTable& ports_;
  const LogOptions& options_;
  EventLoop& loop_;
  int port_ = 0;
  std::uint64_t taken_ = 0;
  bool done_ = false;
  std::map<int, std::string> openErrors_;
};

}  // namespace

// Exit status is ReportUsageError's result on bad usage, 0 for help or a clean end, and 1 when an
// Error is thrown or the recorder reports a failure.
int RunLog(const std::vector<std::string>& args) {
  LogOptions parsed;
  try {
    parsed = ParseLogArgs(args);
  } catch (const options::UsageError& e) {
    return options::ReportUsageError(stderr, kProgram, e.what());
  }
  if (parsed.help) {
    std::fputs(LogUsage().c_str(), stdout);
    return 0;
  }
  try {
    EnsureQtApplication();
    // Created before the loop, so that SIGINT or SIGTERM ends Run normally and the shutdown below
    // still stores what has come.
    process::StopSignals stopSignals;
    const store::Location where = store::ParseLocation(parsed.db);
    EventLoop loop;
    // In automatic mode, stdout decides: a table on a terminal, JSON lines otherwise.
    const bool text =
        options::ResolveOutputMode(parsed.output, STDOUT_FILENO) == options::OutputMode::Text;
    LogPrinter printer(stdout, text, loop);
    store::RecorderOptions recording;
    recording.where = where;
    recording.everyMs = parsed.everyMs;
    // The printer is declared before the recorder and so is destroyed after it; the recorder holds
    // it as its listener.
    store::Recorder recorder(recording, printer);
    std::fprintf(stderr, "%s: storing into %s\n", kProgram, where.Shown().c_str());

    std::unique_ptr<pty::SimLauncher> demo;
    PortTable ports;
    for (const auto& entry : parsed.ports) ports.SetOverride(entry);
    if (parsed.demo) {
      demo = std::make_unique<pty::SimLauncher>(pty::SimLauncher::DemoArguments());
      // Set after the --port entries, so the demo's path replaces any override for the same
      // number.
      ports.SetOverride({DemoPort, demo->PtyPath()});
    }
    TCommPort port(&loop, ports);
    ApplyCOMPortSettings(port);
    LogLink listener(recorder, ports, parsed, loop);
    DeviceLink link(port, loop, loop, listener);
    link.SetDropStaleFrames(false);  // every frame is kept, not only the latest
    link.SetManualPort(parsed.com);
    loop.WatchReadable(stopSignals.ReadFd(), [&] {
      stopSignals.Drain();
      loop.Quit();
    });
    std::unique_ptr<ITimer> deadline;
    if (parsed.secondsMs) {
      // The timer takes 32 bits of milliseconds, so long runs are cut to 2147483647 ms: --seconds
      // 1e9 gives 1e12 ms, which becomes about 24.8 days.
      deadline = loop.CreateTimer(
          static_cast<std::uint32_t>(std::min<std::int64_t>(*parsed.secondsMs, 0x7FFFFFFF)),
          [&] { loop.Quit(); });
      deadline->SetEnabled(true);
    }
    loop.Run();
    link.Stop();  // closes the port before anything is torn down
    // The link is stopped first, so no frame reaches the recorder while it is being stopped; Stop
    // returns the final counts.
    const store::RecorderCounts counts = recorder.Stop();
    std::fprintf(stderr, "%s: %llu measurement%s stored in %s\n", kProgram,
                 static_cast<unsigned long long>(counts.stored), counts.stored == 1 ? "" : "s",
                 where.Shown().c_str());
    if (counts.waiting > 0) {
      std::fprintf(stderr,
                   "%s: %llu wait in the spool %s for the server; the next 'log' into this "
                   "database sends them\n",
                   kProgram, static_cast<unsigned long long>(counts.waiting),
                   recorder.SpoolPath().c_str());
    }
    // A recording failure still prints the counts above, but the exit status is 1.
    return printer.Failed() ? 1 : 0;
  } catch (const Error& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return 1;
  }
}

}  // namespace chromalyst::cli
