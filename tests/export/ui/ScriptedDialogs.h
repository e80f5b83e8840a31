#pragma once

#include <QDir>
#include <deque>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/desktop/ui/Dialogs.h"

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace chromalyst::exporting::ui::testing {

// Records every message box and save dialog and answers from scripts: Ok for
// a box, cancel for a dialog when the script runs out.
class ScriptedDialogs final : public desktop::IDialogs {
 public:
  struct Shown {
    QString title;
    QString text;
    desktop::DialogIcon icon;
    desktop::DialogButtons buttons;
  };

  desktop::DialogAnswer Message(QWidget*, const QString& title, const QString& text,
                                desktop::DialogIcon icon, desktop::DialogButtons buttons) override {
    shown.push_back({title, text, icon, buttons});
    if (answers.empty()) return desktop::DialogAnswer::Ok;
    const desktop::DialogAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::optional<QString> SaveFileName(QWidget*, const desktop::SaveDialogSpec& spec) override {
    dialogs.push_back(spec);
    if (paths.empty()) return std::nullopt;
    const bool confirmed = paths.front().has_value();
    const QString path = paths.front().value_or(QString());
    paths.pop_front();
    if (!confirmed) return std::nullopt;
    return path;
  }

  std::vector<Shown> shown;
  std::deque<desktop::DialogAnswer> answers;
  std::vector<desktop::SaveDialogSpec> dialogs;
  std::deque<std::optional<QString>> paths;  // nullopt: the user cancels
};

// Restores the process's current folder after a test moved it.
class CurrentFolderGuard {
 public:
  CurrentFolderGuard() : saved_(QDir::currentPath()) {}
  ~CurrentFolderGuard() { QDir::setCurrent(saved_); }

 private:
  QString saved_;
};

}  // namespace chromalyst::exporting::ui::testing
