#include "shell/Application.h"

#include <QWidget>

#include "shell/Dialogs.h"

namespace chromalyst::shell {

ChromalystApplication::ChromalystApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Not the display name: Qt would append it to every window caption, and the
  // captions are given whole.
  setApplicationName(ApplicationTitle);
  setApplicationVersion(QStringLiteral("3.0"));
  setDesktopFileName(QStringLiteral("chromalyst"));
}

bool ChromalystApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const QString text = ExceptionText(std::current_exception());
    QtDialogs fallback;
    ShowErrorReport(dialogs_ != nullptr ? *dialogs_ : fallback, activeWindow(), text);
    return true;
  }
}

}  // namespace chromalyst::shell
