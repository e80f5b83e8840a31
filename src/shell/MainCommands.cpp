#include "shell/MainCommands.h"

#include <Qt>

namespace chromalyst::shell {

std::optional<MainCommand> MainCommands::ForFunctionKey(int key) {
  if (key < Qt::Key_F1 || key > Qt::Key_F8) return std::nullopt;
  return static_cast<MainCommand>(key - Qt::Key_F1);
}

}  // namespace chromalyst::shell
