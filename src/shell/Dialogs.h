#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace chromalyst::shell {

enum class DialogIcon { None, Information, Warning, Error, Question };
enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class DialogAnswer { Ok, Cancel, Yes, No };

// Every message box of the program goes through this interface, so widget
// tests replace it with scripted answers and never block on a modal box.
class IDialogs {
 public:
  virtual ~IDialogs() = default;
  virtual DialogAnswer Message(QWidget* parent, const QString& title, const QString& text,
                               DialogIcon icon, DialogButtons buttons) = 0;
};

// Modal QMessageBox.
class QtDialogs final : public IDialogs {
 public:
  DialogAnswer Message(QWidget* parent, const QString& title, const QString& text, DialogIcon icon,
                       DialogButtons buttons) override;
};

inline const QString ApplicationTitle = QStringLiteral("Chromalyst");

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
