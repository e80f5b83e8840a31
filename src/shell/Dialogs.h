#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "platform/desktop/ui/Dialogs.h"

class QWidget;

namespace chromalyst::shell {

using DialogIcon = desktop::DialogIcon;
using DialogButtons = desktop::DialogButtons;
using DialogAnswer = desktop::DialogAnswer;

// Every message box and file dialog of the program goes through this
// interface (declared with the desktop services, so that windows below the
// shell share it), and widget tests replace it with scripted answers.
class IDialogs : public desktop::IDialogs {};

// Modal QMessageBox, the save and the open dialog.
class QtDialogs final : public IDialogs {
 public:
  DialogAnswer Message(QWidget* parent, const QString& title, const QString& text, DialogIcon icon,
                       DialogButtons buttons) override;
  std::optional<QString> SaveFileName(QWidget* parent,
                                      const desktop::SaveDialogOptions& options) override;
  std::optional<QString> OpenFileName(QWidget* parent,
                                      const desktop::OpenDialogOptions& options) override;
};

using desktop::ApplicationTitle;

// The text of the general error report: a '.' is appended when the text is
// not empty and its last character sorts after '.' (letters, digits, ':').
QString ErrorReportText(const QString& errorText);

// The general error report: the error's text in a box titled with the
// application title, OK button, error icon.
void ShowErrorReport(IDialogs& dialogs, QWidget* parent, const QString& errorText);

// Runs a handler; an exception that escapes it ends the handler there and is
// shown in the general error report. Returns false when that happened.
bool RunReportingErrors(IDialogs& dialogs, QWidget* parent, const std::function<void()>& handler);

// The user-facing text of an escaped exception.
QString ExceptionText(const std::exception_ptr& error);

}  // namespace chromalyst::shell
