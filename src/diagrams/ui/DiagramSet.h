#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "diagrams/DiagramSelection.h"
#include "diagrams/ResizeLayout.h"
#include "diagrams/SeriesId.h"
#include "diagrams/ToleranceCatalogue.h"
#include "diagrams/ui/DiagramLabels.h"
#include "diagrams/ui/LayoutApply.h"
#include "platform/chart/TChart.h"
#include "platform/format/NumberFormat.h"
#include "platform/language/Language.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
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

  // A series of any of the six charts; nullptr when it is of another kind.
  template <class S = chart::TChartSeries>
  S* Series(SeriesId id) const {
    return qobject_cast<S*>(series_[static_cast<std::size_t>(id)]);
  }
  // The labels and edit fields placed on the charts.
  const DiagramLabels& Labels() const { return labels_; }
  // `R1Lb` .. `R15Lb` (1..15) and `RaLb` (16); nullptr for other numbers.
  QLineEdit* CriField(int number) const;

  QComboBox* ComboBox1() const { return comboBox1_; }
  QComboBox* ComboBox5() const { return comboBox5_; }

  // Index in `ComboBox5` of the standard the last diagram click reached.
  int LabIndex() const { return labIndex_; }
  void SetLabIndex(int index) { labIndex_ = index; }

  // Chart titles in the language. The language is kept for the subtitles
  // of the standards and the area read-out.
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
  // Applies the standard now in `ComboBox5`: empties its series, sets the
  // labels and gamut buttons, writes caption and subtitle and draws its
  // areas. A text that names no standard changes nothing. Also run on the
  // user's own changes of the selector (a pick from the list or an edit).
  void ComboBox5Change();
  // The start-up standard "GOST R 53784", with its start-up subtitle.
  void ApplyStartStandard();

  // The locus outline, the line of purples and the locus dots of Chart1 and
  // Chart4 from rows 1..65 of the spectral-locus table. The rows are kept
  // for the standard that draws the outline back.
  void DrawLocusOverlays(std::span<const XyPoint> locusRows);

  // The measured chromaticity judged against the current standard's areas,
  // shown beside the caption; std::nullopt (no measurement) hides it.
  void ShowAreaJudgement(std::optional<XyPoint> point);
  // The text of the area read-out of the visible x,y diagram ("" if hidden).
  QString AreaReadoutText() const;

  // The gamut buttons R, G, B and RGB, enabled or disabled by the standards.
  void SetGamutButtons(std::array<QPushButton*, 4> buttons) { gamutButtons_ = buttons; }

  // The cursor read-out labels of the bottom panel. Moves over the charts
  // write them; the spectrum chart only while `spectrumShown` says so.
  void SetReadoutLabels(QLabel* lblL, QLabel* lblF, QLabel* lblFotn);
  void SetSpectrumShown(std::function<bool()> spectrumShown) {
    spectrumShown_ = std::move(spectrumShown);
  }
  void SetFormatSettings(const format::FormatSettings& settings) { format_ = settings; }
  // The mouse-move handlers (pixel position in chart coordinates).
  void ChartMouseMove(chart::TChart& chart, QPoint pixel);

  // Applies the placements of a layout pass that concern the diagram area
  // (charts and the labels on them); unknown names are left to the window.
  void ApplyLayout(const std::vector<Placement>& pass);
  // The left of lbl1931a, which the layout pass keeps.
  int Lbl1931aLeft() const;

  // Decides whether "Special CRI" may be shown this frame. On refusal it puts
  // "CIE 1931" back into `ComboBox1` itself. On acceptance it sets the title
  // of `Chart5` and refills `Series96`. Without a check "Special CRI" is
  // treated like any other unknown text.
  using SpecialCriCheck = std::function<bool()>;
  void SetSpecialCriCheck(SpecialCriCheck check) { specialCriCheck_ = std::move(check); }
  // Told after every application of a standard by ComboBox5Change.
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
  void ApplyStandard(const ToleranceStandard& standard, bool startUp);
  void RestoreChart1Outline();
  void PlaceAreaLabel(QLabel* area, QLabel* caption, QLabel* lambda);
  void CollectLayoutWidgets();
  void CollectSeries();
  const XyDiagramLabels& XyLabelsOf(const ToleranceStandard& standard) const;

  DiagramLabels labels_;
  // Every series of the charts, by its id.
  std::array<chart::TChartSeries*, kSeriesCount> series_{};
  // The charts and their labels under the names the layout pass uses.
  std::vector<NamedWidget> layoutWidgets_;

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

  language::Language language_ = language::Language::English;
  const ToleranceStandard* currentStandard_ = nullptr;
  std::vector<XyPoint> locusRows_;
  std::optional<XyPoint> judgedPoint_;
  std::array<QPushButton*, 4> gamutButtons_{};
  QLabel* lblL_ = nullptr;
  QLabel* lblF_ = nullptr;
  QLabel* lblFotn_ = nullptr;
  std::function<bool()> spectrumShown_;
  format::FormatSettings format_;
};

}  // namespace chromalyst::diagrams
