// chromalyst: the desktop program of the colour-measuring instrument.
#include <QStringList>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "link/CommPort.h"
#include "link/PortTable.h"
#include "shell/Application.h"
#include "shell/Dialogs.h"
#include "shell/ExcelUnit.h"
#include "shell/MainUnit.h"
#include "shell/QtLinkPlatform.h"
#include "shell/StartOptions.h"
#include "shell/Unit3.h"
#include "shell/UnitForm_1.h"
#include "sim/SimLauncher.h"

using namespace chromalyst;
using namespace chromalyst::shell;

int main(int argc, char** argv) {
  ChromalystApplication app(argc, argv);

  StartOptions options;
  try {
    std::vector<std::string> args;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());
    options = ParseStartOptions(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "chromalyst: %s\n%s", e.what(), StartUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(StartUsage().c_str(), stdout);
    return 0;
  }

  QtDialogs dialogs;
  app.SetDialogs(&dialogs);
  QtClock clock;
  QtTimerService timers;
  QtDispatcher dispatcher;

  PortTable table;
  for (const PortOverride& entry : options.ports) table.SetOverride(entry);

  // Declared before the port so it outlives it.
  std::unique_ptr<sim::SimLauncher> simulator;
  if (options.demo) {
    try {
      simulator = std::make_unique<sim::SimLauncher>(sim::SimLauncher::DemoArguments());
      const std::string& pty = simulator->PtyPath();
      const int number = DemoPortNumber(table);
      table.SetOverride({number, pty});
      std::fprintf(stderr, "chromalyst: virtual instrument on port %d (%s)\n", number, pty.c_str());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "chromalyst: the virtual instrument did not start: %s\n", e.what());
      return 1;
    }
  }

  auto comPort = std::make_unique<TCommPort>(&dispatcher, table);
  ApplyCOMPortSettings(*comPort);

  // The four windows, in this order, for the whole run.
  TMainForm mainForm(dialogs, std::move(comPort), clock, timers);
  TForm_1 manual;
  TLogo logo(mainForm);
  TExcelForm workbook(&mainForm);
  mainForm.SetWindows(&manual, &logo, &workbook);

  mainForm.showMaximized();
  return app.exec();
}
