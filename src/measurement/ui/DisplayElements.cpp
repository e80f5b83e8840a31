#include "measurement/ui/DisplayElements.h"

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "diagrams/ui/DiagramSet.h"
#include "platform/Error.h"
#include "platform/chart/TChart.h"

namespace chromalyst::measurement::ui {
namespace {

constexpr int kTextLinePointSize = 48;

QLabel* AddTextLine(chart::TChart& chart, const QString& name, const QString& text) {
  auto* label = new QLabel(text, &chart);
  label->setObjectName(name);
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPointSize(kTextLinePointSize);
  label->setFont(font);
  label->adjustSize();
  label->hide();
  return label;
}

// Collects what it cannot find, so one failure names every missing element.
class Finder {
 public:
  Finder(QWidget& window, const diagrams::DiagramSet& diagrams)
      : window_(window), diagrams_(diagrams) {}

  template <class T>
  void Get(T*& element, const char* name) {
    element = window_.findChild<T*>(QString::fromLatin1(name));
    if (element == nullptr) missing_ << QString::fromLatin1(name);
  }

  void GetSeries(chart::TChartSeries*& series, const char* name) {
    series = diagrams_.Series(QString::fromLatin1(name));
    if (series == nullptr) missing_ << QString::fromLatin1(name);
  }

  void Check() const {
    if (!missing_.isEmpty())
      throw Error("The main window lacks the elements " +
                  missing_.join(QStringLiteral(", ")).toStdString());
  }

 private:
  QWidget& window_;
  const diagrams::DiagramSet& diagrams_;
  QStringList missing_;
};

}  // namespace

void CreateTextViewElements(chart::TChart& chart) {
  if (chart.findChild<QLabel*>(QStringLiteral("lblLummax")) != nullptr) return;
  QLabel* lines[] = {AddTextLine(chart, QStringLiteral("lblLummax"), kLummaxDesignText),
                     AddTextLine(chart, QStringLiteral("lblCoordXmax"), kCoordXmaxDesignText),
                     AddTextLine(chart, QStringLiteral("lblCoordYmax"), kCoordYmaxDesignText)};
  // One row per line, each centred in its third of the plotting area.
  const QRect plot = chart.PlotRect();
  const int rowHeight = plot.height() / 3;
  for (int row = 0; row < 3; ++row) {
    QLabel* line = lines[row];
    line->move(kTextLinesLeft,
               plot.top() + row * rowHeight + std::max(0, (rowHeight - line->height()) / 2));
  }

  auto* mode = new QPushButton(QStringLiteral("Mode:1"), &chart);
  mode->setObjectName(QStringLiteral("BtnMode"));
  mode->setToolTip(QStringLiteral("Click for change"));
  mode->setGeometry(plot.right() - 84, plot.bottom() - 29, 80, 25);
  mode->hide();
}

DisplayElements ResolveDisplayElements(QWidget& window, const diagrams::DiagramSet& diagrams) {
  DisplayElements e;
  Finder f(window, diagrams);
  f.Get(e.lblLumStr, "lblLumStr");
  f.Get(e.lblLum, "lblLum");
  f.Get(e.EdtLum, "EdtLum");
  f.Get(e.lblcd_m, "lblcd_m");
  f.Get(e.lblSquare, "lblSquare");
  f.Get(e.lblLumfL, "lblLumfL");
  f.Get(e.EdtLumfL, "EdtLumfL");
  f.Get(e.lblfL, "lblfL");
  f.Get(e.GroupBoxPPFD, "GroupBoxPPFD");
  f.Get(e.lblIrrad, "lblIrrad");
  f.Get(e.EdtIrrad, "EdtIrrad");
  f.Get(e.lblW_m, "lblW_m");
  f.Get(e.lblSquare2, "lblSquare2");
  f.Get(e.EdtCoordX, "EdtCoordX");
  f.Get(e.EdtCoordY, "EdtCoordY");
  f.Get(e.EdtCoordZ, "EdtCoordZ");
  f.Get(e.EdtCoordR, "EdtCoordR");
  f.Get(e.EdtCoordG, "EdtCoordG");
  f.Get(e.EdtCoordB, "EdtCoordB");
  f.Get(e.EdtX, "EdtX");
  f.Get(e.EdtY, "EdtY");
  f.Get(e.EdtU, "EdtU");
  f.Get(e.EdtV, "EdtV");
  f.Get(e.EdtR, "EdtR");
  f.Get(e.EdtG, "EdtG");
  f.Get(e.LblDominantm, "LblDominantm");
  f.Get(e.EdtDominantNM, "EdtDominantNM");
  f.Get(e.EdtPE, "EdtPE");
  f.Get(e.EdtTc, "EdtTc");
  f.Get(e.btnCRI, "btnCRI");
  f.Get(e.btnOpen, "btnOpen");
  f.Get(e.btnGraph, "btnGraph");
  f.Get(e.lblFotn, "lblFotn");
  e.ComboBox1 = diagrams.ComboBox1();
  f.Get(e.ComboBox2, "ComboBox2");
  f.Get(e.ComboBox3, "ComboBox3");
  f.Get(e.ComboBox4, "ComboBox4");
  f.Get(e.lbGamma, "lbGamma");
  f.Get(e.lbModel, "lbModel");
  f.Get(e.lblWhite, "lblWhite");
  f.Get(e.LblDominant, "LblDominant");
  f.Get(e.LblDominanta, "LblDominanta");
  f.Get(e.LblDominantNM, "LblDominantNM");
  f.Get(e.LblDominantNMa, "LblDominantNMa");
  f.Get(e.LblPurityExc, "LblPurityExc");
  f.Get(e.LblPurityExca, "LblPurityExca");
  e.Chart = diagrams.Chart();
  f.Get(e.lblLummax, "lblLummax");
  f.Get(e.lblCoordXmax, "lblCoordXmax");
  f.Get(e.lblCoordYmax, "lblCoordYmax");
  f.Get(e.BtnMode, "BtnMode");
  f.GetSeries(e.Graph, "Graph");
  f.GetSeries(e.Series1, "Series1");
  f.GetSeries(e.Series4, "Series4");
  f.GetSeries(e.Series6, "Series6");
  f.GetSeries(e.PointSeries1, "PointSeries1");
  f.GetSeries(e.PointSeries2, "PointSeries2");
  f.GetSeries(e.PointSeries3, "PointSeries3");
  f.GetSeries(e.PointSeries4, "PointSeries4");
  f.GetSeries(e.LineSeries4, "LineSeries4");
  f.Check();
  return e;
}

}  // namespace chromalyst::measurement::ui
