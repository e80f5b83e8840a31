// orvex-sim: a virtual instrument streaming measurement frames.
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Error.h"
#include "platform/options/OptionParser.h"
#include "platform/process/FileSizeSignal.h"
#include "sim/FrameGenerator.h"
#include "sim/SimOptions.h"
#include "sim/SimOutput.h"
#include "sim/SourceSpectra.h"
#include "spectra/SpectrumFile.h"

namespace {

using namespace chromalyst;
using namespace chromalyst::sim;
using Clock = std::chrono::steady_clock;

// A launcher reads our first line through a pipe and keeps it open while it
// wants us; when it goes away (even by a crash) the pipe breaks and we stop.
bool StdoutGone() {
  pollfd p{STDOUT_FILENO, 0, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
}

// SIGUSR1 ends the stream after the frame being written and prints the tally
// on standard error, so a soak run can compare what was sent with what its
// receiver got.
volatile std::sig_atomic_t stopAndReport = 0;

extern "C" void OnReportSignal(int) {
  stopAndReport = 1;
}

// Frames wholly delivered, by fault; a frame any byte of which was dropped
// (no one had the line open) counts as not delivered.
struct Tally {
  std::uint64_t good = 0, badChecksum = 0, truncated = 0, notDelivered = 0;

  void Count(const SimStep& step, bool delivered) {
    if (!delivered) {
      ++notDelivered;
      return;
    }
    switch (step.fault) {
      case FrameFault::None:
        ++good;
        break;
      case FrameFault::BadChecksum:
        ++badChecksum;
        break;
      case FrameFault::Truncated:
        ++truncated;
        break;
    }
  }
  void Print(std::FILE* out) const {
    std::fprintf(
        out,
        "orvex-sim: delivered %llu good, %llu bad checksum, %llu cut short; %llu not "
        "delivered\n",
        static_cast<unsigned long long>(good), static_cast<unsigned long long>(badChecksum),
        static_cast<unsigned long long>(truncated), static_cast<unsigned long long>(notDelivered));
  }
};

int Stream(const SimOptions& options, FrameGenerator& generator, std::unique_ptr<ByteSink> sink) {
  LineRatePacer pacer;
  Tally tally;
  auto due = Clock::now();
  while (!generator.Done() && !stopAndReport) {
    const SimStep step = generator.Next();
    const std::uint64_t droppedBefore = sink->BytesDropped();
    const bool written =
        options.lineRate ? pacer.Write(*sink, step.bytes) : sink->Write(step.bytes);
    if (!written) return 0;  // the reader is gone: nothing left to do
    tally.Count(step, sink->BytesDropped() == droppedBefore);
    if (generator.Done() || stopAndReport) break;
    due += std::chrono::milliseconds(step.pauseAfterMs);
    const auto now = Clock::now();
    if (due < now) due = now;
    // Sleep in short slices so a departed launcher is noticed in a long silence.
    while (Clock::now() < due && !stopAndReport) {
      if (options.pty && StdoutGone()) return 0;
      sink->Idle();
      std::this_thread::sleep_until(std::min(due, Clock::now() + std::chrono::milliseconds(100)));
    }
    if (options.pty && StdoutGone()) return 0;
  }
  if (stopAndReport) tally.Print(stderr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe shows up as EPIPE from write, not as a fatal signal.
  std::signal(SIGPIPE, SIG_IGN);
  chromalyst::process::IgnoreFileSizeSignal();
  std::signal(SIGUSR1, OnReportSignal);
  SimOptions options;
  std::unique_ptr<FrameGenerator> generator;
  std::unique_ptr<ByteSink> sink;
  try {
    options = ParseSimArgs(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const chromalyst::options::UsageError& e) {
    return chromalyst::options::ReportUsageError(stderr, "orvex-sim", e.what());
  }
  try {
    if (options.help) {
      std::fputs(SimUsage().c_str(), stdout);
      return 0;
    }
    generator = std::make_unique<FrameGenerator>(
        options.spdFile.empty() ? SourceSpectrum(options.source)
                                : spectra::ReadSpectrumFile(options.spdFile).document.spectrum,
        options);
    if (options.pty) {
      auto pty = std::make_unique<PtySink>();
      std::printf("%s\n", pty->SlavePath().c_str());
      std::fflush(stdout);
      sink = std::move(pty);
    } else {
      sink = std::make_unique<FdSink>(options.output);
    }
  } catch (const Error& e) {
    std::fprintf(stderr, "orvex-sim: %s\nTry 'orvex-sim --help'.\n", e.what());
    return 2;
  }
  try {
    return Stream(options, *generator, std::move(sink));
  } catch (const Error& e) {
    std::fprintf(stderr, "orvex-sim: %s\n", e.what());
    return 1;
  }
}
