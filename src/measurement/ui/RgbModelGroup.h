#pragma once

class QComboBox;
class QLabel;
class QWidget;

namespace chromalyst::measurement::ui {

// The RGB model group of the status panel `Panel1`: headings "RGB Model:",
// "Ref. White:", "Ad. Metod:", "Gamma:" (200,64 .. 530,64), the selectors
// `ComboBox4` (model), `ComboBox2` (reference white), `ComboBox3`
// (adaptation method) and the gamma caption `lbGamma`, at their design
// places in `panel`.
class RgbModelGroup {
 public:
  explicit RgbModelGroup(QWidget* panel);

  QComboBox* ComboBox4 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QLabel* lbGamma = nullptr;
};

}  // namespace chromalyst::measurement::ui
