#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;
class QStyle;

namespace chromalyst::measurement::ui {

// The numbers panel `GroupBoxInfo` (8,408; 1002 × 135 in the main window)
// with every field, caption and button at its design place. Each element
// carries its name as objectName; the members are the elements.
class NumbersPanel final : public QGroupBox {
 public:
  explicit NumbersPanel(QWidget* window);

  // Photometric column.
  QLabel* lblLumStr = nullptr;
  QLabel* lblLum = nullptr;
  QLineEdit* EdtLum = nullptr;
  QLabel* lblcd_m = nullptr;
  QLabel* lblSquare = nullptr;
  QLabel* lblLumfL = nullptr;
  QLineEdit* EdtLumfL = nullptr;
  QLabel* lblfL = nullptr;
  QLabel* lblIrrad = nullptr;
  QLineEdit* EdtIrrad = nullptr;
  QLabel* lblW_m = nullptr;
  QLabel* lblSquare2 = nullptr;
  // Tristimulus column.
  QLabel* lblCoordXYZStr = nullptr;
  QLineEdit* EdtCoordX = nullptr;
  QLineEdit* EdtCoordY = nullptr;
  QLineEdit* EdtCoordZ = nullptr;
  QLineEdit* EdtCoordR = nullptr;
  QLineEdit* EdtCoordG = nullptr;
  QLineEdit* EdtCoordB = nullptr;
  // Chromaticity column.
  QLabel* lblCoordStr = nullptr;
  QLineEdit* EdtX = nullptr;
  QLineEdit* EdtY = nullptr;
  QLineEdit* EdtU = nullptr;
  QLineEdit* EdtV = nullptr;
  QLineEdit* EdtR = nullptr;
  QLineEdit* EdtG = nullptr;
  // Dominant wavelength column.
  QLabel* lblDomComp = nullptr;
  QLabel* LblDominantm = nullptr;
  QLineEdit* EdtDominantNM = nullptr;
  QLabel* lblnm = nullptr;
  QLabel* lblPExc = nullptr;
  QLineEdit* EdtPE = nullptr;
  // Temperature and CRI column.
  QLabel* lblTcStr = nullptr;
  QLabel* lblTc = nullptr;
  QLineEdit* EdtTc = nullptr;
  QLabel* LblCRI = nullptr;
  QLineEdit* EdtCRI = nullptr;
  QLineEdit* EdtRall = nullptr;
  // Buttons: gamut corners (RBtn .. CLRBtn) and the CRI commands.
  QPushButton* RBtn = nullptr;
  QPushButton* GBtn = nullptr;
  QPushButton* BBtn = nullptr;
  QPushButton* RGBBtn = nullptr;
  QPushButton* CLRBtn = nullptr;
  QPushButton* btnCRI = nullptr;
  QPushButton* btnOpen = nullptr;

  // The fields' style: the application's, with their frames kept as
  // pixmaps (they are redrawn for every reading).
  QStyle* FieldStyle() const { return fieldStyle_; }

 private:
  QStyle* fieldStyle_ = nullptr;
  void BuildPhotometricColumn();
  void BuildTristimulusColumn();
  void BuildChromaticityColumn();
  void BuildDominantColumn();
  void BuildTemperatureColumn();
  void BuildButtons();
};

// The PPFD group `GroupBoxPPFD` (8,370; 496 × 40), hidden at design; the
// photometric step shows it for the illuminance head.
QGroupBox* BuildPpfdGroup(QWidget* window);

}  // namespace chromalyst::measurement::ui
