#pragma once

#include <QApplication>

namespace chromalyst::shell {

class IDialogs;

// The application object: routes exceptions that escape any event handler
// into the general error report and lets the event loop continue.
class ChromalystApplication final : public QApplication {
 public:
  ChromalystApplication(int& argc, char** argv);

  // The dialogs the error report uses; null means the default message boxes.
  void SetDialogs(IDialogs* dialogs) { dialogs_ = dialogs; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  IDialogs* dialogs_ = nullptr;
};

}  // namespace chromalyst::shell
