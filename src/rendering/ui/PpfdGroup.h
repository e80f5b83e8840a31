#pragma once

#include <functional>

class QGroupBox;
class QLineEdit;
class QWidget;

namespace chromalyst::rendering::ui {

struct PpfdFields {
  QLineEdit* EdtPPFDB = nullptr;
  QLineEdit* EdtPPFDG = nullptr;
  QLineEdit* EdtPPFDR = nullptr;
  QLineEdit* EdtPPFDPAR = nullptr;
};

// Fills the PPFD group box: its title "µmol/s/m^2" in navy, the hint
// ">>> click CRI", and in a row each caption left of its field: "PPFD(B)"
// blue, "PPFD(G)" green, "PPFD(R)" red and "PPFD" / "(PAR)" black, the fields
// starting at "0" with the same hint.
PpfdFields FillPpfdGroup(QGroupBox& box);

// Runs `onClick` for a left click on `widget` itself: its frame and free area,
// not the labels and fields inside it.
void ConnectOwnClick(QWidget& widget, std::function<void()> onClick);

}  // namespace chromalyst::rendering::ui
