#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "link/TMeasurement.h"

class QLineEdit;

namespace chromalyst::diagrams {
class DiagramSet;
}

namespace chromalyst::rendering::ui {

// The window state the Special CRI chart reads and writes.
struct SpecialCriState {
  const std::string& lblLand;
  const std::string& LbTcc;   // CCT of the latest frame that had one
  const std::string& LbTcc1;  // CCT of the last calculation
  const TMeasurement& measurement;
  std::array<std::int64_t, 16>& SpecialCriValues;  // R1..R15, Ra × 10000
};

// The Special CRI chart `Chart5` of the diagram set: its title, its 16 bars
// `Series96` drawn from the fields `R1Lb` .. `RaLb`, and the per-frame check
// that decides whether "Special CRI" may still be shown.
class CriIndexChart {
 public:
  // `refusalDialog` shows "Click CRI (Нажмите CRI)" (OK and Cancel; the answer
  // is not used).
  CriIndexChart(diagrams::DiagramSet& diagrams, QLineEdit* EdtCRI, QLineEdit* EdtRall,
                SpecialCriState state, std::function<void()> refusalDialog);

  // Makes the chart the visible diagram: the title, the panel steps of the
  // diagram set, Series96 cleared.
  void ShowCriIndexChart();
  // The fields' texts as whole numbers into SpecialCriValues and the bars.
  // Throws chromalyst::Error for a text that is no whole number; the bars are
  // not drawn then.
  void FillSpecialCriBars();
  void SetTitle(const QString& title);
  // `R1Lb` .. `R15Lb` (1..15) and `RaLb` (16).
  void SetIndexText(int number, const QString& text);
  // The selector `ComboBox1` shows "CRI", which is none of its items: the chart
  // stays and the per-frame check rests until the user picks an item.
  void SelectCriText();
  // "Tcc =5600K" from the measurement's CCT ("Тц =5600K" in Russian).
  QString CctTitle() const;

  // The per-frame check while the selector reads "Special CRI". True: show and
  // refill the chart. False: the selector is back at "CIE 1931", the dialog
  // has been shown, the title says the CCT is not defined, and the indices are
  // wiped when the light has moved 20 K or more; the run ends.
  bool Check();

 private:
  void Refuse(bool reset);

  diagrams::DiagramSet& diagrams_;
  QLineEdit* edtCri_;
  QLineEdit* edtRall_;
  SpecialCriState state_;
  std::function<void()> refusalDialog_;
};

inline const QString kClickCriText = QStringLiteral("Click CRI (Нажмите CRI)");
inline const QString kCctNotDefinedTitle = QStringLiteral("Special CRI/ Tcc is not defined...");

}  // namespace chromalyst::rendering::ui
