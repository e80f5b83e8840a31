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

// Everything the live display writes: the panels of this folder, the
// window's parts it switches, and the labels and series of the diagram set.
// Every member is set.
struct DisplayElements {
  NumbersPanel* numbers = nullptr;
  RgbModelGroup* rgb = nullptr;
  QWidget* GroupBoxPPFD = nullptr;
  QAbstractButton* btnGraph = nullptr;
  QLabel* lblFotn = nullptr;
  TextViewElements text;  // on `Chart`
  // The diagram set's selector, spectrum chart, labels and series.
  QComboBox* ComboBox1 = nullptr;
  chart::TChart* Chart = nullptr;
  QLabel* lbModel = nullptr;  // model and white captions on Chart3
  QLabel* lblWhite = nullptr;
  // Dominant-wavelength labels on Chart1 and their twins on Chart4.
  QLabel* LblDominant = nullptr;
  QLabel* LblDominanta = nullptr;
  QLabel* LblDominantNM = nullptr;
  QLabel* LblDominantNMa = nullptr;
  QLabel* LblPurityExc = nullptr;
  QLabel* LblPurityExca = nullptr;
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

// Gathers them; the diagram set's labels and series through its accessors.
// Throws chromalyst::Error naming every one the diagram set lacks.
DisplayElements GatherDisplayElements(NumbersPanel& numbers, RgbModelGroup& rgb, QWidget* ppfdGroup,
                                      const ViewSwitchTargets& window,
                                      const TextViewElements& textView,
                                      const diagrams::DiagramSet& diagrams);

}  // namespace chromalyst::measurement::ui
