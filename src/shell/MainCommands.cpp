#include "shell/MainCommands.h"

#include <Qt>

namespace chromalyst::shell {

std::optional<MainCommand> MainCommands::ForFunctionKey(int key) {
  if (key >= Qt::Key_F1 && key <= Qt::Key_F9) return static_cast<MainCommand>(key - Qt::Key_F1);
  if (key == Qt::Key_F12) return MainCommand::Reference;
  return std::nullopt;
}

}  // namespace chromalyst::shell
