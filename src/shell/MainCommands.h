#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

namespace chromalyst::shell {

// The main window's commands that have both a button and a function key,
// in the order of the keys F1 to F12.
enum class MainCommand {
  Help,          // F1, BtnHelp: BtnHelpClick
  About,         // F2, BitBtn1: BitBtn1Click
  OpenWorkbook,  // F3, btnOpen: btnOpenClick
  Export,        // F4, btnExcel: btnExcelClick
  SaveTable,     // F5, btnTable: btnTableClick (also Ctrl+S)
  SaveDiagram,   // F6, btnGraph: btnGraphClick
  Snapshot,      // F7, BtnPrtSc: BtnPrtScClick
  Cri,           // F8, btnCRI: btnCRIClck
  LightQuality,  // F9, btnQuality: the Light quality window
  Reference,     // F10, btnReference: the Reference dialog
  Capture,       // F11, btnCapture: the frame shown into the measurement library
  Library,       // F12, btnLibrary: the measurement library window
};
inline constexpr std::size_t kMainCommandCount = 12;

// One handler slot per command, filled by the folder that owns the command.
// A key runs its slot whatever the state of the button; a slot left empty
// does nothing.
class MainCommands {
 public:
  using Handler = std::function<void()>;

  void Set(MainCommand command, Handler handler) { slots_[Index(command)] = std::move(handler); }
  void Run(MainCommand command) const {
    if (const Handler& handler = slots_[Index(command)]) handler();
  }

  // The command of a function key (Qt::Key_F1 .. Qt::Key_F12), if it has one.
  static std::optional<MainCommand> ForFunctionKey(int key);

 private:
  static constexpr std::size_t Index(MainCommand command) {
    return static_cast<std::size_t>(command);
  }
  std::array<Handler, kMainCommandCount> slots_;
};

}  // namespace chromalyst::shell
