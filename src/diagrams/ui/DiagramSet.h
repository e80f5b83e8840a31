#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "diagrams/DiagramSelection.h"
#include "platform/chart/TChart.h"
#include "platform/language/Language.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace chromalyst::diagrams {

// What the acquisition loop does after the selection step.
enum class SelectionOutcome {
  Continue,  // go on with the frame
  RunEnded,  // the Special CRI check refused: end the current run
};

// The six charts of the main window with their series and labels, the two
// selectors `ComboBox1` (diagram) and `ComboBox5` (tolerance standard), and
// the switching between the five right-hand panels.
//
// Every element carries its name as objectName. The charts are children of
// the chart parent at their design places (`Chart` 5,5 500x364; `Chart1` to
// `Chart5` 508,5 500x400); the selectors are children of the selector parent
// at their design places in the status panel (308,24 105x24 and 420,24
// 113x24). Their captions `lblDiagram` and `LblPoss` belong to the window.
class DiagramSet : public QObject {
  Q_OBJECT

 public:
  static inline const QString kDefaultSiteAddress = QStringLiteral("www.orvex.example");

  DiagramSet(QWidget* chartParent, QWidget* selectorParent,
             const QString& siteAddress = kDefaultSiteAddress);
  ~DiagramSet() override;

  chart::TChart* Chart() const { return chart_; }
  chart::TChart* Chart1() const { return chart1_; }
  chart::TChart* Chart2() const { return chart2_; }
  chart::TChart* Chart3() const { return chart3_; }
  chart::TChart* Chart4() const { return chart4_; }
  chart::TChart* Chart5() const { return chart5_; }
  // The six charts in the order Chart, Chart1 .. Chart5.
  std::array<chart::TChart*, 6> Charts() const;
  chart::TChart* ChartByName(const QString& name) const;

  // A series of any of the six charts by its name ("Series1", "PointSeries3",
  // "Graph", "Series96"); nullptr when absent or of another kind.
  template <class S = chart::TChartSeries>
  S* Series(const QString& name) const {
    for (chart::TChart* c : Charts()) {
      if (chart::TChartSeries* s = c->Series(name)) return qobject_cast<S*>(s);
    }
    return nullptr;
  }
  // A label or edit field placed on any of the charts, by name.
  QLabel* Label(const QString& name) const;
  QLineEdit* Field(const QString& name) const;
  // `R1Lb` .. `R15Lb` (1..15) and `RaLb` (16).
  QLineEdit* CriField(int number) const;

  QComboBox* ComboBox1() const { return comboBox1_; }
  QComboBox* ComboBox5() const { return comboBox5_; }

  // Index in `ComboBox5` of the standard the last diagram click reached.
  int LabIndex() const { return labIndex_; }
  void SetLabIndex(int index) { labIndex_ = index; }

  // Chart titles in the language.
  void ApplyLanguage(language::Language lang);
  // The maker's web address shown by the watermark labels.
  void SetSiteAddress(const QString& address);

  // Shows the panel the two selectors ask for; once per frame read.
  SelectionOutcome ApplyDiagramSelection();
  // The panel steps of an accepted Special CRI choice (hides the other
  // watermarks and `Chart2`, shows `Chart5` with its fields).
  void ShowSpecialCriPanel();
  // Click on `Chart1`, `Chart4`, `Chart2` or `Chart3`: next standard.
  void Chart1Click();
  // Applies the standard now in `ComboBox5`. Also run on the user's own
  // changes of the selector (a pick from the list or an edit of its text).
  void ComboBox5Change();

  // Decides whether "Special CRI" may be shown this frame. On refusal it puts
  // "CIE 1931" back into `ComboBox1` itself. On acceptance it sets the title
  // of `Chart5` and refills `Series96`. Without a check "Special CRI" is
  // treated like any other unknown text.
  using SpecialCriCheck = std::function<bool()>;
  void SetSpecialCriCheck(SpecialCriCheck check) { specialCriCheck_ = std::move(check); }
  // The tolerance catalogue's handler behind `ComboBox5Change`.
  void SetComboBox5ChangeHandler(std::function<void()> handler) {
    comboBox5Change_ = std::move(handler);
  }
  // The main window's part of an accepted selection: enable `lblL` and
  // `lblF`, hide `lblFotn`, enable `btnGraph`.
  void SetSelectionAcceptedHandler(std::function<void()> handler) {
    selectionAccepted_ = std::move(handler);
  }

  // Places the wavelength labels `lbl380` .. `lbl780` beside the spectral
  // locus of `Chart1` for its current size.
  void PlaceWavelengthLabels();

 private:
  void BuildSelectors(QWidget* selectorParent);
  void ApplyPlan(const DiagramSelectionPlan& plan);

  chart::TChart* chart_ = nullptr;
  chart::TChart* chart1_ = nullptr;
  chart::TChart* chart2_ = nullptr;
  chart::TChart* chart3_ = nullptr;
  chart::TChart* chart4_ = nullptr;
  chart::TChart* chart5_ = nullptr;
  QComboBox* comboBox1_ = nullptr;
  QComboBox* comboBox5_ = nullptr;
  int labIndex_;
  SpecialCriCheck specialCriCheck_;
  std::function<void()> comboBox5Change_;
  std::function<void()> selectionAccepted_;
};

}  // namespace chromalyst::diagrams
