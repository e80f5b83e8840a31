#pragma once

class QPushButton;

namespace chromalyst::shell {

// The buttons at the bottom right of the main window.
struct MainButtons {
  QPushButton* BitBtn1 = nullptr;   // about window (705,549; 100 × 50)
  QPushButton* BtnPrtSc = nullptr;  // snapshot (705,606; 100 × 50)
  QPushButton* btnTable = nullptr;  // save table (815,545; 193 × 33)
  QPushButton* btnGraph = nullptr;  // save diagram (815,585), disabled at design
  QPushButton* btnExcel = nullptr;  // export (815,625)
};

}  // namespace chromalyst::shell
