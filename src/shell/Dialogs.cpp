/*
 * Adapts the program's dialog interface to Qt: message boxes map the program's icon and button
 * choices to QMessageBox values and map the clicked button back, while the file dialogs and the
 * error report hand over to the desktop layer. It also turns an escaped exception into text and
 * runs handlers so that any exception ends in the general error report and goes no further.
 */
#include "shell/Dialogs.h"

#include "platform/format/ErrorReportText.h"

#include <QMessageBox>
#include <stdexcept>

namespace chromalyst::shell {

namespace {

// DialogIcon::None, and any value outside the listed ones, leaves the switch and gives NoIcon.
QMessageBox::Icon ToQt(DialogIcon icon) {
  switch (icon) {
    case DialogIcon::Information:
      return QMessageBox::Information;
    case DialogIcon::Warning:
      return QMessageBox::Warning;
    case DialogIcon::Error:
      return QMessageBox::Critical;
    case DialogIcon::Question:
      return QMessageBox::Question;
    case DialogIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// DialogButtons::Ok, and any unlisted value, gives a lone Ok button.
QMessageBox::StandardButtons ToQt(DialogButtons buttons) {
  switch (buttons) {
    case DialogButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case DialogButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case DialogButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case DialogButtons::Ok:
      break;
  }
  return QMessageBox::Ok;
}

// `button` is the StandardButton that exec() returned; a Cancel click also lands in default, so a
// YesNoCancel box gives Cancel for both the Cancel button and Escape, while an Ok-only box closed
// with Escape gives Ok.
DialogAnswer FromQt(int button, DialogButtons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return DialogAnswer::Ok;
    case QMessageBox::Yes:
      return DialogAnswer::Yes;
    case QMessageBox::No:
      return DialogAnswer::No;
    default:
      break;
  }
  // Escape or the close box: the answer that changes nothing.
  return buttons == DialogButtons::Ok ? DialogAnswer::Ok : DialogAnswer::Cancel;
}

}  // namespace

DialogAnswer QtDialogs::Message(QWidget* parent, const QString& title, const QString& text,
                                DialogIcon icon, DialogButtons buttons) {
  // A box on the stack, shown modally: exec() blocks until the user answers.
  QMessageBox box(ToQt(icon), title, text, ToQt(buttons), parent);
  return FromQt(box.exec(), buttons);
}

std::optional<QString> QtDialogs::SaveFileName(QWidget* parent,
                                               const desktop::SaveDialogOptions& options) {
  return desktop::RunSaveFileDialog(parent, options);
}

std::optional<QString> QtDialogs::OpenFileName(QWidget* parent,
                                               const desktop::OpenDialogOptions& options) {
  return desktop::RunOpenFileDialog(parent, options);
}

// The wording rule lives in the format layer; the text goes through std::string, which Qt 6
// converts as UTF-8 both ways.
QString ErrorReportText(const QString& errorText) {
  return QString::fromStdString(format::GeneralErrorReportText(errorText.toStdString()));
}

void ShowErrorReport(IDialogs& dialogs, QWidget* parent, const QString& errorText) {
  desktop::ShowErrorReport(dialogs, parent, errorText);
}

// Rethrowing lets the catch clauses sort the error: a std::exception gives its what() text,
// anything else a fixed text.
QString ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

// catch (...) also takes non-standard exceptions; the report is shown inside the handler, where
// std::current_exception() still holds the error.
bool RunReportingErrors(IDialogs& dialogs, QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (...) {
    ShowErrorReport(dialogs, parent, ExceptionText(std::current_exception()));
    return false;
  }
}

}  // namespace chromalyst::shell
