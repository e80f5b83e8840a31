/*
 * Builds the text-view widgets on the spectrum chart and collects pointers to the widgets and
 * series the live display writes into one DisplayElements record. CreateTextViewElements comes
 * first: its result is an argument of GatherDisplayElements. GatherDisplayElements also reads the
 * diagram set's selector, chart, labels and series through its accessors. The text lines and the
 * mode button are created with the chart as their Qt parent. The record holds only non-owning
 * pointers.
 */
#include "measurement/ui/DisplayElements.h"

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "diagrams/ui/DiagramSet.h"
#include "measurement/ui/NumbersPanel.h"
#include "measurement/ui/RgbModelGroup.h"
#include "platform/Error.h"
#include "platform/chart/TChart.h"

namespace chromalyst::measurement::ui {
namespace {

// The three lines are sized with adjustSize at this size, so the row centring in
// CreateTextViewElements works from the labels' heights at this size.
constexpr int kTextLinePointSize = 48;

QLabel* AddTextLine(chart::TChart& chart, const QString& name, const QString& text) {
  auto* label = new QLabel(text, &chart);
  label->setObjectName(name);
  // Bold Arial at 48 points. Each label is sized to its design text and stays hidden until the
  // text view is shown.
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPointSize(kTextLinePointSize);
  label->setFont(font);
  label->adjustSize();
  label->hide();
  return label;
}

}  // namespace

TextViewElements CreateTextViewElements(chart::TChart& chart) {
  TextViewElements e;
  e.lblLummax = AddTextLine(chart, QStringLiteral("lblLummax"), kLummaxDesignText);
  e.lblCoordXmax = AddTextLine(chart, QStringLiteral("lblCoordXmax"), kCoordXmaxDesignText);
  e.lblCoordYmax = AddTextLine(chart, QStringLiteral("lblCoordYmax"), kCoordYmaxDesignText);
  // One row per line, each centred in its third of the plotting area.
  const QRect plot = chart.PlotRect();
  // Each row is a third of the plot height. A plot of 300 pixels gives rows of 100, and a
  // 60-pixel-high label then sits 20 pixels below its row's top.
  const int rowHeight = plot.height() / 3;
  QLabel* lines[] = {e.lblLummax, e.lblCoordXmax, e.lblCoordYmax};
  for (int row = 0; row < 3; ++row) {
    QLabel* line = lines[row];
    line->move(kTextLinesLeft,
               plot.top() + row * rowHeight + std::max(0, (rowHeight - line->height()) / 2));
  }

  auto* mode = new QPushButton(QStringLiteral("Mode:1"), &chart);
  mode->setObjectName(QStringLiteral("BtnMode"));
  mode->setToolTip(QStringLiteral("Click for change"));
  // An 80 by 25 button whose right and bottom edges lie 4 pixels inside the plot's right and
  // bottom edges.
  mode->setGeometry(plot.right() - 84, plot.bottom() - 29, 80, 25);
  mode->hide();
  e.BtnMode = mode;
  return e;
}

DisplayElements GatherDisplayElements(NumbersPanel& numbers, RgbModelGroup& rgb, QWidget* ppfdGroup,
                                      const ViewSwitchTargets& window,
                                      const TextViewElements& textView,
                                      const diagrams::DiagramSet& diagrams) {
  DisplayElements e;
  e.numbers = &numbers;
  e.rgb = &rgb;
  e.GroupBoxPPFD = ppfdGroup;
  e.btnGraph = window.btnGraph;
  e.lblFotn = window.lblFotn;
  e.text = textView;
  // The selector and chart come from the diagram set. The labels without the "a" suffix come from
  // its CIE 1931 labels, and the "a" ones from its zoom labels.
  e.ComboBox1 = diagrams.ComboBox1();
  e.Chart = diagrams.Chart();

  const diagrams::DiagramLabels& labels = diagrams.Labels();
  e.lbModel = labels.lbModel;
  e.lblWhite = labels.lblWhite;
  e.LblDominant = labels.cie1931.LblDominant;
  e.LblDominanta = labels.zoom.LblDominant;
  e.LblDominantNM = labels.cie1931.LblDominantNM;
  e.LblDominantNMa = labels.zoom.LblDominantNM;
  e.LblPurityExc = labels.cie1931.LblPurityExc;
  e.LblPurityExca = labels.zoom.LblPurityExc;

  using diagrams::SeriesId;
  // Every series the frame appliers and ResetDisplay write is fetched here by its SeriesId.
  e.Graph = diagrams.Series(SeriesId::Graph);
  e.Series1 = diagrams.Series(SeriesId::Series1);
  e.Series4 = diagrams.Series(SeriesId::Series4);
  e.Series6 = diagrams.Series(SeriesId::Series6);
  e.PointSeries1 = diagrams.Series(SeriesId::PointSeries1);
  e.PointSeries2 = diagrams.Series(SeriesId::PointSeries2);
  e.PointSeries3 = diagrams.Series(SeriesId::PointSeries3);
  e.PointSeries4 = diagrams.Series(SeriesId::PointSeries4);
  e.LineSeries4 = diagrams.Series(SeriesId::LineSeries4);
  return e;
}

}  // namespace chromalyst::measurement::ui
