#pragma once

class QGroupBox;
class QWidget;

namespace chromalyst::shell {

// The numbers panel `GroupBoxInfo` with every field, caption and button at
// its design place (8,408; 1002 × 135 in the main window).
QGroupBox* BuildInfoPanel(QWidget* window);

// The PPFD group `GroupBoxPPFD` (8,370; 496 × 40), hidden at design.
QGroupBox* BuildPpfdGroup(QWidget* window);

}  // namespace chromalyst::shell
