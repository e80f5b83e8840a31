#pragma once

#include <array>

#include "export/MeasurementReport.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace chromalyst::chart {
class TChartSeries;
}

namespace chromalyst::exporting::ui {

// The main-window elements the report reads, and the colour-rendering
// results a stale report clears. The window fills it from its panels.
struct ReportElements {
  QComboBox* ComboBox4 = nullptr;  // RGB model
  QComboBox* ComboBox2 = nullptr;  // reference white
  QComboBox* ComboBox3 = nullptr;  // adaptation method
  QLabel* lbGamma = nullptr;
  QLabel* lblLumStr = nullptr;
  QLabel* lblLum = nullptr;
  QLabel* lblcd_m = nullptr;
  QLabel* lblLumfL = nullptr;
  QLabel* lblfL = nullptr;
  QLineEdit* EdtCRI = nullptr;
  QLineEdit* EdtRall = nullptr;
  std::array<QLineEdit*, 16> criFields{};  // R1Lb .. R15Lb, RaLb
  chart::TChartSeries* Series96 = nullptr;
};

// The element texts into `texts` (the state texts are the caller's).
void ReadReportElements(const ReportElements& e, ReportWindowTexts& texts);

// Stale CRI results: EdtCRI, EdtRall, R1Lb .. R15Lb and RaLb read "0", the
// Special CRI bars are gone.
void ClearCriResults(const ReportElements& e);

}  // namespace chromalyst::exporting::ui
