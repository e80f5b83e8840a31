// chromalyst: the desktop program of the colour-measuring instrument.
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "export/ui/ExcelUnit.h"
#include "link/CommPort.h"
#include "link/PortTable.h"
#include "platform/desktop/PrivateFolder.h"
#include "platform/options/OptionParser.h"
#include "platform/process/FileSizeSignal.h"
#include "platform/pty/SimLauncher.h"
#include "shell/Application.h"
#include "shell/Dialogs.h"
#include "shell/MainUnit.h"
#include "shell/QtLinkPlatform.h"
#include "shell/StartOptions.h"
#include "shell/StatusLog.h"
#include "shell/TerminationSignals.h"
#include "shell/Unit3.h"
#include "shell/UnitForm_1.h"

using namespace chromalyst;
using namespace chromalyst::shell;

namespace {

// Help and plain usage errors are answered before the window system is
// reached, so they work without a display. Arguments in Qt's own style
// ("-platform xcb") are left for the application object to take first.
bool AnswerWithoutDisplay(int argc, char** argv, int& status) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool qtStyle = false;
  for (const std::string& a : args)
    qtStyle = qtStyle || (a.size() > 1 && a[0] == '-' && a[1] != '-');
  try {
    if (!ParseStartOptions(args).help) return false;
    std::fputs(StartUsage().c_str(), stdout);
    status = 0;
    return true;
  } catch (const options::UsageError& e) {
    if (qtStyle) return false;
    status = options::ReportUsageError(stderr, "chromalyst", e.what());
    return true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  process::IgnoreFileSizeSignal();
  if (int status = 0; AnswerWithoutDisplay(argc, argv, status)) return status;
  // Without a display the toolkit aborts with a core dump: say what to use
  // instead before it is reached.
  if (const auto complaint =
          NoDisplayComplaint(std::vector<std::string>(argv + 1, argv + argc), ::getenv)) {
    std::fprintf(stderr, "%s\n", complaint->c_str());
    return 1;
  }
  desktop::ProvideRuntimeFolder();
  ChromalystApplication app(argc, argv);

  StartOptions parsed;
  try {
    std::vector<std::string> args;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());
    parsed = ParseStartOptions(args);
  } catch (const options::UsageError& e) {
    return options::ReportUsageError(stderr, "chromalyst", e.what());
  }
  if (parsed.help) {
    std::fputs(StartUsage().c_str(), stdout);
    return 0;
  }

  QtDialogs dialogs;
  app.SetDialogs(&dialogs);
  QtClock clock;
  QtTimerService timers;
  QtDispatcher dispatcher;

  PortTable table;
  for (const PortOverride& entry : parsed.ports) table.SetOverride(entry);

  // Declared before the port so it outlives it.
  std::unique_ptr<pty::SimLauncher> simulator;
  if (parsed.demo) {
    try {
      simulator = std::make_unique<pty::SimLauncher>(pty::SimLauncher::DemoArguments());
      const std::string& pty = simulator->PtyPath();
      const int number = DemoPortNumber(table);
      table.SetOverride({number, pty});
      std::fprintf(stderr, "chromalyst: virtual instrument on port %d (%s)\n", number, pty.c_str());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "chromalyst: the virtual instrument did not start: %s\n", e.what());
      return 1;
    }
  }

  std::unique_ptr<StatusLog> statusLog;
  if (!parsed.statusLog.empty()) {
    try {
      statusLog = std::make_unique<StatusLog>(parsed.statusLog);
    } catch (const Error& e) {
      std::fprintf(stderr, "chromalyst: %s\n", e.what());
      return 1;
    }
  }

  auto comPort = std::make_unique<TCommPort>(&dispatcher, table);
  ApplyCOMPortSettings(*comPort);

  // The four windows, in this order, for the whole run.
  TMainForm mainForm(dialogs, std::move(comPort), clock, timers);
  TForm_1 manual;
  TLogo logo(mainForm);
  exporting::ui::TExcelForm workbook(
      &mainForm, dialogs, [] { return QString::fromStdString(desktop::ExportFilePath()); });
  mainForm.SetWindows(&manual, &logo, &workbook);
  mainForm.SetStatusLog(statusLog.get());
  TerminationSignals closeOnSignal(mainForm);

  mainForm.showMaximized();
  return app.exec();
}
