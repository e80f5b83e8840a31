#include "shell/MainCommands.h"

#include <Qt>

namespace chromalyst::shell {

namespace {

// The key of each command, in the order of the commands.
constexpr int kCommandKeys[kMainCommandCount] = {
    Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5,
    Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10,
};

}  // namespace

std::optional<MainCommand> MainCommands::ForFunctionKey(int key) {
  for (std::size_t i = 0; i < kMainCommandCount; ++i) {
    if (kCommandKeys[i] == key) return static_cast<MainCommand>(i);
  }
  return std::nullopt;
}

}  // namespace chromalyst::shell
