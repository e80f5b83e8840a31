#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "CliCommands.h"
#include "MonitorOptions.h"
#include "MonitorPrinter.h"
#include "link/CommPort.h"
#include "link/DeviceLink.h"
#include "link/EventLoop.h"
#include "platform/Error.h"
#include "platform/options/OptionParser.h"
#include "platform/options/OutputMode.h"
#include "platform/pty/SimLauncher.h"

namespace chromalyst::cli {

namespace {

// The write end of the self-pipe; the handler may do nothing else.
volatile sig_atomic_t signalPipe = -1;

extern "C" void OnStopSignal(int) {
  const int saved = errno;
  const char byte = 's';
  [[maybe_unused]] const auto written = ::write(signalPipe, &byte, 1);
  errno = saved;
}

// SIGINT and SIGTERM become a readable pipe for the event loop, for as long
// as this object lives.
class StopSignals {
 public:
  StopSignals() {
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) throw Error("cannot create a pipe");
    signalPipe = fds_[1];
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &oldInt_);
    ::sigaction(SIGTERM, &action, &oldTerm_);
  }
  ~StopSignals() {
    ::sigaction(SIGINT, &oldInt_, nullptr);
    ::sigaction(SIGTERM, &oldTerm_, nullptr);
    signalPipe = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  int ReadFd() const { return fds_[0]; }
  void Drain() const {
    char buffer[16];
    while (::read(fds_[0], buffer, sizeof buffer) > 0) {
    }
  }

 private:
  int fds_[2] = {-1, -1};
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};

}  // namespace

int RunMonitor(const std::vector<std::string>& args) {
  MonitorOptions parsed;
  try {
    parsed = ParseMonitorArgs(args);
  } catch (const options::UsageError& e) {
    return options::ReportUsageError(stderr, "chromalyst-cli monitor", e.what());
  }
  if (parsed.help) {
    std::fputs(MonitorUsage().c_str(), stdout);
    return 0;
  }
  try {
    StopSignals signals;
    std::unique_ptr<pty::SimLauncher> demo;
    PortTable ports;
    for (const auto& entry : parsed.ports) ports.SetOverride(entry);
    if (parsed.demo) {
      demo = std::make_unique<pty::SimLauncher>(pty::SimLauncher::DemoArguments());
      ports.SetOverride({DemoPort, demo->PtyPath()});
      std::fprintf(stderr, "chromalyst-cli monitor: virtual instrument on %s as port %d\n",
                   demo->PtyPath().c_str(), DemoPort);
    }

    EventLoop loop;
    TCommPort port(&loop, ports);
    ApplyCOMPortSettings(port);
    MonitorPrinter printer(stdout, options::ResolveOutputMode(parsed.output, STDOUT_FILENO) ==
                                       options::OutputMode::Text);
    DeviceLink link(port, loop, loop, printer);
    printer.SetScanner(&link.Scanner());
    link.SetManualPort(parsed.com);
    loop.WatchReadable(signals.ReadFd(), [&] {
      signals.Drain();
      loop.Quit();
    });
    loop.Run();
    link.Stop();  // closes the port before anything is torn down
    return 0;
  } catch (const Error& e) {
    std::fprintf(stderr, "chromalyst-cli monitor: %s\n", e.what());
    return 1;
  }
}

}  // namespace chromalyst::cli
