#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/Dialogs.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace chromalyst::testing {

using shell::DialogAnswer;
using shell::DialogButtons;
using shell::DialogIcon;

// Records every message box and answers from a script (Ok when it runs out).
class ScriptedDialogs final : public shell::IDialogs {
 public:
  struct Shown {
    QString title;
    QString text;
    DialogIcon icon;
    DialogButtons buttons;
  };

  DialogAnswer Message(QWidget*, const QString& title, const QString& text, DialogIcon icon,
                       DialogButtons buttons) override {
    shown.push_back({title, text, icon, buttons});
    if (answers.empty()) return DialogAnswer::Ok;
    const DialogAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  // Save dialogs: the options shown, answered with the next path (cancel when
  // the script runs out or holds nullopt).
  std::optional<QString> SaveFileName(QWidget*,
                                      const desktop::SaveDialogOptions& options) override {
    saveDialogs.push_back(options);
    if (paths.empty()) return std::nullopt;
    const bool confirmed = paths.front().has_value();
    const QString path = paths.front().value_or(QString());
    paths.pop_front();
    if (!confirmed) return std::nullopt;
    return path;
  }

  // Open dialogs: the options shown, answered with the next of `openPaths`
  // (cancel when the script runs out or holds nullopt).
  std::optional<QString> OpenFileName(QWidget*,
                                      const desktop::OpenDialogOptions& options) override {
    openDialogs.push_back(options);
    if (openPaths.empty()) return std::nullopt;
    const std::optional<QString> path = openPaths.front();
    openPaths.pop_front();
    return path;
  }

  std::vector<Shown> shown;
  std::deque<DialogAnswer> answers;
  std::vector<desktop::SaveDialogOptions> saveDialogs;
  std::deque<std::optional<QString>> paths;
  std::vector<desktop::OpenDialogOptions> openDialogs;
  std::deque<std::optional<QString>> openPaths;
};

}  // namespace chromalyst::testing
