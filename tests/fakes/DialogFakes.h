#pragma once

#include <QString>
#include <deque>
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

  std::vector<Shown> shown;
  std::deque<DialogAnswer> answers;
};

}  // namespace chromalyst::testing
