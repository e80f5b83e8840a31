#include "shell/Application.h"

#include <QWidget>

#include "platform/ErrorBoundary.h"
#include "shell/Dialogs.h"

namespace chromalyst::shell {

ChromalystApplication::ChromalystApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Not the display name: Qt would append it to every window caption, and the
  // captions are given whole.
  setApplicationName(ApplicationTitle);
  setApplicationVersion(QStringLiteral("3.0"));
  setDesktopFileName(QStringLiteral("chromalyst"));
  // Each handler the program connects catches at its own boundary
  // (RunGuarded) and hands the error over here.
  GeneralErrorReporter() = [this](const std::string& what) { ReportError(what); };
}

ChromalystApplication::~ChromalystApplication() {
  GeneralErrorReporter() = nullptr;
}

void ChromalystApplication::ReportError(const std::string& what) {
  QtDialogs fallback;
  ShowErrorReport(dialogs_ != nullptr ? *dialogs_ : fallback, activeWindow(),
                  QString::fromStdString(what));
}

}  // namespace chromalyst::shell
