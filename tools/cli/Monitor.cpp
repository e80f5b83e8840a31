/*
 * Runs the monitor command: it parses the options, maps the ports (with an optional virtual
 * instrument), connects a DeviceLink to a MonitorPrinter, and runs the event loop until SIGINT or
 * SIGTERM ends it.
 */
#include <unistd.h>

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
#include "platform/process/StopSignals.h"
#include "platform/pty/SimLauncher.h"

namespace chromalyst::cli {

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
    process::StopSignals stopSignals;
    std::unique_ptr<pty::SimLauncher> demo;
    PortTable ports;
    for (const auto& entry : parsed.ports) ports.SetOverride(entry);
    if (parsed.demo) {
      demo = std::make_unique<pty::SimLauncher>(pty::SimLauncher::DemoArguments());
      // The demo's path enters the table before the port is built over it.
      ports.SetOverride({DemoPort, demo->PtyPath()});
      std::fprintf(stderr, "chromalyst-cli monitor: virtual instrument on %s as port %d\n",
                   demo->PtyPath().c_str(), DemoPort);
    }

    EventLoop loop;
    TCommPort port(&loop, ports);
    ApplyCOMPortSettings(port);
    // In automatic mode, a terminal on stdout gets text and anything else gets JSON lines.
    MonitorPrinter printer(stdout, options::ResolveOutputMode(parsed.output, STDOUT_FILENO) ==
                                       options::OutputMode::Text);
    DeviceLink link(port, loop, loop, printer);
    // Frames are printed as they are read (a consumer of data); every one
    // also sets the status colour, as no display needs pacing here.
    link.SetDropStaleFrames(false);
    // The printer is both the listener and a data consumer, so it gets link events and each whole
    // frame through OnFrame.
    link.Consumers().Add(printer);
    // The scanner lets the printer report how many body bytes an incomplete frame had.
    printer.SetScanner(&link.Scanner());
    link.SetManualPort(parsed.com);
    loop.WatchReadable(stopSignals.ReadFd(), [&] {
      stopSignals.Drain();
      loop.Quit();
    });
    loop.Run();
    link.Stop();  // closes the port before anything is torn down
    // Port open failures are only printed, so a run that ends by a signal returns 0.
    return 0;
  } catch (const Error& e) {
    std::fprintf(stderr, "chromalyst-cli monitor: %s\n", e.what());
    return 1;
  }
}

}  // namespace chromalyst::cli
