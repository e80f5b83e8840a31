#pragma once

#include <QString>
#include <array>
#include <cstddef>

#include "platform/chart/TChart.h"

class QLabel;
class QLineEdit;

// The labels and edit fields carried by the charts, at their design places.
// Each is a child widget of its chart named after the element.

namespace chromalyst::diagrams {

// The wavelengths of the labels `lbl380` .. `lbl780` beside the locus.
inline constexpr int kWavelengthLabels[] = {380, 470, 480, 485, 490, 495, 500, 510, 520, 530,
                                            540, 550, 560, 570, 580, 590, 600, 610, 780};
inline constexpr std::size_t kWavelengthLabelCount = std::size(kWavelengthLabels);
// The nominal colour temperatures of `Lab2700a` .. `Lab6500a`.
inline constexpr int kCctLabels[] = {2700, 3000, 3500, 4000, 4500, 5000, 5700, 6500};
inline constexpr std::size_t kCctLabelCount = std::size(kCctLabels);

// The labels of one x,y diagram. On `Chart4` every name ends in "a"
// (`lblMSCa`, `LblDominanta`, `lbl1931a`, `LbSite2a`, ...).
struct XyDiagramLabels {
  QLabel* lblMSC = nullptr;    // caption of the tolerance standard
  QLabel* lblMSC70 = nullptr;  // its subtitle
  QLabel* lblArea = nullptr;   // the area judgement
  QLabel* LblLambda = nullptr;
  QLabel* LblDominant = nullptr;
  QLabel* LblDominantNM = nullptr;
  QLabel* LblPurity = nullptr;
  QLabel* LblPurityIdex = nullptr;
  QLabel* LblPurityExc = nullptr;
  QLabel* lbl1931 = nullptr;
  QLabel* LbSite2 = nullptr;
};

// Every label and field the charts carry, chart by chart.
struct DiagramLabels {
  QLabel* LbSite1 = nullptr;  // Chart
  // Chart1
  std::array<QLabel*, kWavelengthLabelCount> wavelength{};  // as kWavelengthLabels
  XyDiagramLabels cie1931;
  // Chart4
  XyDiagramLabels zoom;
  std::array<QLabel*, kCctLabelCount> cct{};  // as kCctLabels
  QLabel* LbSite3 = nullptr;                  // Chart2
  // Chart3
  QLabel* lbModel = nullptr;
  QLabel* LblIllum = nullptr;
  QLabel* lblWhite = nullptr;
  QLabel* LbSite4 = nullptr;
  // Chart5: `R1Lb` .. `R15Lb`, then `RaLb`.
  std::array<QLineEdit*, 16> criFields{};
  QLabel* LbSite5 = nullptr;
};

void AddSpectrumLabels(chart::TChart& chart, const QString& siteAddress, DiagramLabels& labels);
void AddCie1931Labels(chart::TChart& chart1, const QString& siteAddress, DiagramLabels& labels);
void AddCie1931ZoomLabels(chart::TChart& chart4, const QString& siteAddress, DiagramLabels& labels);
void AddCie1976Labels(chart::TChart& chart2, const QString& siteAddress, DiagramLabels& labels);
void AddCieRgLabels(chart::TChart& chart3, const QString& siteAddress, DiagramLabels& labels);
void AddSpecialCriLabels(chart::TChart& chart5, const QString& siteAddress, DiagramLabels& labels);

// Puts each wavelength label just outside the spectral locus of `chart1`, on
// the line from the white point through the locus point of its wavelength.
void PlaceWavelengthLabels(const chart::TChart& chart1,
                           const std::array<QLabel*, kWavelengthLabelCount>& labels);
// Puts `lblWhite` right after the text of `LblIllum`.
void KeepWhiteBesideIlluminant(const QLabel& LblIllum, QLabel& lblWhite);
// Puts `R1Lb` .. `RaLb` under the bar positions 1 .. 16 of `chart5` as it is
// now, each at the top the layout gave it.
void PlaceCriFields(const chart::TChart& chart5, const std::array<QLineEdit*, 16>& fields);

}  // namespace chromalyst::diagrams
