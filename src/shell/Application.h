#pragma once

#include <QApplication>
#include <string>

namespace chromalyst::shell {

class IDialogs;

// The application object. It is the general error reporter of the handlers
// the program connects (platform/ErrorBoundary.h): they catch at their own
// boundary, so no error travels through Qt's event delivery, and the event
// loop goes on after the report.
class ChromalystApplication final : public QApplication {
 public:
  ChromalystApplication(int& argc, char** argv);
  ~ChromalystApplication() override;

  // The dialogs the error report uses; null means the default message boxes.
  void SetDialogs(IDialogs* dialogs) { dialogs_ = dialogs; }

 private:
  void ReportError(const std::string& what);

  IDialogs* dialogs_ = nullptr;
};

}  // namespace chromalyst::shell
