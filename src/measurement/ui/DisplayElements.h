#pragma once

#include <QString>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace chromalyst::chart {
class TChart;
class TChartSeries;
}  // namespace chromalyst::chart

namespace chromalyst::diagrams {
class DiagramSet;
}

namespace chromalyst::measurement::ui {

class NumbersPanel;
class RgbModelGroup;

// The widgets and series the live display writes, gathered once from the
// panels that own them. Every member is set.
struct DisplayElements {
  // Photometric column.
  QLabel* lblLumStr = nullptr;
  QLabel* lblLum = nullptr;
  QLineEdit* EdtLum = nullptr;
  QLabel* lblcd_m = nullptr;
  QLabel* lblSquare = nullptr;
  QLabel* lblLumfL = nullptr;
  QLineEdit* EdtLumfL = nullptr;
  QLabel* lblfL = nullptr;
  QWidget* GroupBoxPPFD = nullptr;
  QLabel* lblIrrad = nullptr;
  QLineEdit* EdtIrrad = nullptr;
  QLabel* lblW_m = nullptr;
  QLabel* lblSquare2 = nullptr;
  // Tristimulus and chromaticity columns.
  QLineEdit* EdtCoordX = nullptr;
  QLineEdit* EdtCoordY = nullptr;
  QLineEdit* EdtCoordZ = nullptr;
  QLineEdit* EdtCoordR = nullptr;
  QLineEdit* EdtCoordG = nullptr;
  QLineEdit* EdtCoordB = nullptr;
  QLineEdit* EdtX = nullptr;
  QLineEdit* EdtY = nullptr;
  QLineEdit* EdtU = nullptr;
  QLineEdit* EdtV = nullptr;
  QLineEdit* EdtR = nullptr;
  QLineEdit* EdtG = nullptr;
  // Dominant wavelength, temperature, buttons.
  QLabel* LblDominantm = nullptr;
  QLineEdit* EdtDominantNM = nullptr;
  QLineEdit* EdtPE = nullptr;
  QLineEdit* EdtTc = nullptr;
  QAbstractButton* btnCRI = nullptr;
  QAbstractButton* btnOpen = nullptr;
  QAbstractButton* btnGraph = nullptr;
  QLabel* lblFotn = nullptr;
  // RGB model selectors and captions.
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QComboBox* ComboBox4 = nullptr;
  QLabel* lbGamma = nullptr;
  QLabel* lbModel = nullptr;
  QLabel* lblWhite = nullptr;
  // Dominant-wavelength labels on Chart1 and their twins on Chart4.
  QLabel* LblDominant = nullptr;
  QLabel* LblDominanta = nullptr;
  QLabel* LblDominantNM = nullptr;
  QLabel* LblDominantNMa = nullptr;
  QLabel* LblPurityExc = nullptr;
  QLabel* LblPurityExca = nullptr;
  // The spectrum chart and the text view on it.
  chart::TChart* Chart = nullptr;
  QLabel* lblLummax = nullptr;
  QLabel* lblCoordXmax = nullptr;
  QLabel* lblCoordYmax = nullptr;
  QAbstractButton* BtnMode = nullptr;
  // Series.
  chart::TChartSeries* Graph = nullptr;
  chart::TChartSeries* Series1 = nullptr;
  chart::TChartSeries* Series4 = nullptr;
  chart::TChartSeries* Series6 = nullptr;
  chart::TChartSeries* PointSeries1 = nullptr;
  chart::TChartSeries* PointSeries2 = nullptr;
  chart::TChartSeries* PointSeries3 = nullptr;
  chart::TChartSeries* PointSeries4 = nullptr;
  chart::TChartSeries* LineSeries4 = nullptr;
};

// Design texts of the three text-view lines.
inline const QString kLummaxDesignText = QStringLiteral("L = 0,0");
inline const QString kCoordXmaxDesignText = QStringLiteral("x = 0,000");
inline const QString kCoordYmaxDesignText = QStringLiteral("y = 0,000");
inline constexpr int kTextLinesLeft = 40;

// The text view on `Chart`: the three large lines lblLummax, lblCoordXmax
// and lblCoordYmax (Arial bold, hidden) and the button BtnMode ("Mode:1",
// hidden).
struct TextViewElements {
  QLabel* lblLummax = nullptr;
  QLabel* lblCoordXmax = nullptr;
  QLabel* lblCoordYmax = nullptr;
  QAbstractButton* BtnMode = nullptr;
};
TextViewElements CreateTextViewElements(chart::TChart& chart);

// What the display switches that the window holds: `btnGraph` (save the
// diagram) and the cursor note `lblFotn`.
struct ViewSwitchTargets {
  QAbstractButton* btnGraph = nullptr;
  QLabel* lblFotn = nullptr;
};

// Everything the display writes: the numbers panel, the RGB model group, the
// PPFD group, the window's view-switch targets, the text view and, through
// the diagram set, the charts' labels and series. Throws chromalyst::Error
// naming every label or series the diagram set lacks.
DisplayElements GatherDisplayElements(NumbersPanel& numbers, const RgbModelGroup& rgb,
                                      QWidget* ppfdGroup, const ViewSwitchTargets& window,
                                      const TextViewElements& textView,
                                      const diagrams::DiagramSet& diagrams);

}  // namespace chromalyst::measurement::ui
