#include "cli/StoreSupport.h"

#include <QCoreApplication>
#include <clocale>
#ifdef CHROMALYST_CLI_PLOT
#include <QGuiApplication>
#endif

namespace chromalyst::cli {
namespace {

QtMessageHandler previousHandler = nullptr;

// After a PostgreSQL server went away, Qt cannot free the statements it had
// prepared there and says so; the server freed them with the session, and
// the command tells the user what happened in its own words.
void QuietAboutLostStatements(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("Unable to free statement"))) {
    return;
  }
  if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

void EnsureQtApplication(bool gui) {
  static int argc = 1;
  static char name[] = "chromalyst-cli";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) {
    previousHandler = qInstallMessageHandler(QuietAboutLostStatements);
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
