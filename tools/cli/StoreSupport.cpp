#include "cli/StoreSupport.h"

#include <QCoreApplication>
#include <clocale>
#ifdef CHROMALYST_CLI_PLOT
#include <QGuiApplication>
#endif

namespace chromalyst::cli {

void EnsureQtApplication(bool gui) {
  static int argc = 1;
  static char name[] = "chromalyst-cli";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) {
#ifdef CHROMALYST_CLI_PLOT
    if (gui) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      new QGuiApplication(argc, argv);
    } else {
      new QCoreApplication(argc, argv);
    }
#else
    (void)gui;
    new QCoreApplication(argc, argv);
#endif
  }
  // Qt takes the user's locale for everything; the command line's numbers
  // stay in the C form.
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace chromalyst::cli
