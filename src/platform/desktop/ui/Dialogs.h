#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace chromalyst::desktop {

// What a save dialog shows and asks. Every save dialog of the program asks
// before overwriting an existing file and before creating a new one, and
// wants an existing folder.
struct SaveDialogOptions {
  QString name;           // the dialog's element name ("SaveDialog", "SavePicDialog")
  QString title;          // "Save as..."
  QStringList filters;    // "Текстовый файл (*.txt)", "Все файлы (*.*)"
  QString defaultSuffix;  // added to a name typed without one: "txt"
  QString fileName;       // the name offered; a bare name lies in the current folder
  bool picturePreview = false;
};

// What an open dialog shows: it offers existing files only.
struct OpenDialogOptions {
  QString name;  // the dialog's element name
  QString title;
  QStringList filters;  // "Spectrum files (*.csv *.spdx)", "All files (*)"
};

enum class DialogIcon { None, Information, Warning, Error, Question };
enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class DialogAnswer { Ok, Cancel, Yes, No };

// Every message box and file dialog of the program goes through this
// interface, so widget tests replace it with scripted answers and never block
// on a modal box.
class IDialogs {
 public:
  virtual ~IDialogs() = default;
  virtual DialogAnswer Message(QWidget* parent, const QString& title, const QString& text,
                               DialogIcon icon, DialogButtons buttons) = 0;
  // The full path the user confirmed, or nothing when the dialog was cancelled.
  virtual std::optional<QString> SaveFileName(QWidget* parent,
                                              const SaveDialogOptions& options) = 0;
  // The existing file the user chose, or nothing when cancelled.
  virtual std::optional<QString> OpenFileName(QWidget* parent,
                                              const OpenDialogOptions& options) = 0;
};

inline const QString ApplicationTitle = QStringLiteral("Chromalyst");

// The general error report: the error's text (with the point rule of the
// report) in a box titled with the application title, OK button, error icon.
void ShowErrorReport(IDialogs& dialogs, QWidget* parent, const QString& errorText);

// The real dialog (Qt's own, so that both questions are asked the same way on
// every desktop), opened in the current folder.
std::optional<QString> RunSaveFileDialog(QWidget* parent, const SaveDialogOptions& options);

// The real open dialog (Qt's own), in the current folder.
std::optional<QString> RunOpenFileDialog(QWidget* parent, const OpenDialogOptions& options);

// After a confirmed dialog the process's current folder is the folder the
// user chose: later bare file names (the snapshot) land there.
void FollowChosenFolder(const QString& chosenPath);

}  // namespace chromalyst::desktop
