/*
 * Builds the six charts and their labels, the two selector boxes, and two lookups the rest of the
 * code uses: series by id and widgets by layout name. The constructor's order matters: charts
 * first, then titles, then labels, then selectors, and only then the layout table and the series
 * table, which read the labels and charts already made. ApplyDiagramSelection turns the two
 * selector texts into a plan, and ApplyPlan carries it out on the charts, watermark labels, CRI
 * fields and series. Clicks on Chart1, Chart4, Chart2 and Chart3 step the tolerance standard
 * through Chart1Click.
 */
#include "diagrams/ui/DiagramSet.h"

#include "platform/Error.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "diagrams/StandardSelector.h"
#include "diagrams/ui/DiagramCharts.h"
#include "diagrams/ui/DiagramLabels.h"
#include "platform/ErrorBoundary.h"
#include "platform/language/Texts.h"

namespace chromalyst::diagrams {
namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Keep leaves the widget untouched, On calls the setter with true, and any other value calls it
// with false; a null widget is skipped.
void Switch(Toggle toggle, QWidget* widget, void (QWidget::*setter)(bool)) {
  if (toggle != Toggle::Keep && widget != nullptr) (widget->*setter)(toggle == Toggle::On);
}

}  // namespace

DiagramSet::DiagramSet(QWidget* chartParent, QWidget* selectorParent, const QString& siteAddress)
    : QObject(chartParent), labIndex_(kStartLabIndex) {
  // Each chart is created with chartParent as its parent; DiagramSet is itself a child of
  // chartParent.
  chart_ = BuildSpectrumChart(chartParent);
  chart1_ = BuildCie1931Chart(chartParent);
  chart4_ = BuildCie1931ZoomChart(chartParent);
  chart2_ = BuildCie1976Chart(chartParent);
  chart3_ = BuildCieRgChart(chartParent);
  chart5_ = BuildCriIndexChart(chartParent);
  // Titles first: they take room from the plotting rectangles, and the
  // labels are placed against those.
  ApplyLanguage(language::Language::English);

  AddSpectrumLabels(*chart_, siteAddress, labels_);
  AddCie1931Labels(*chart1_, siteAddress, labels_);
  AddCie1931ZoomLabels(*chart4_, siteAddress, labels_);
  AddCie1976Labels(*chart2_, siteAddress, labels_);
  AddCieRgLabels(*chart3_, siteAddress, labels_);
  AddSpecialCriLabels(*chart5_, siteAddress, labels_);

  // The selectors come before CollectLayoutWidgets and CollectSeries, which read the label and
  // chart pointers made above.
  BuildSelectors(selectorParent);
  CollectLayoutWidgets();
  // CollectSeries throws when a series id is missing, so a chart built without one makes the
  // constructor fail.
  CollectSeries();

  // Only these four charts step the standard; the spectrum chart and Chart5 take no clicks here.
  for (chart::TChart* c : {chart1_, chart4_, chart2_, chart3_}) {
    connect(c, &chart::TChart::Clicked, this, Guarded([this] { Chart1Click(); }));
  }
  // The lambda captures the sending chart so ChartMouseMove can tell which read-out to produce;
  // Chart5 is not connected.
  for (chart::TChart* c : {chart_, chart1_, chart4_, chart2_, chart3_}) {
    connect(c, &chart::TChart::MouseMoved, this,
            [this, c](QPoint pixel) { ChartMouseMove(*c, pixel); });
  }
}

// The combo boxes are children of selectorParent and are deleted with it, not here.
DiagramSet::~DiagramSet() = default;

// Each id's name is looked up in every chart in Charts() order, and a later match overwrites an
// earlier one: a name found in both Chart1 and Chart4 resolves to Chart4's series.
void DiagramSet::CollectSeries() {
  for (std::size_t i = 0; i < kSeriesCount; ++i) {
    const std::string_view name = SeriesName(static_cast<SeriesId>(i));
    for (chart::TChart* c : Charts()) {
      if (chart::TChartSeries* s = c->Series(FromUtf8(name))) series_[i] = s;
    }
    // Every id names a series the charts were built with.
    if (series_[i] == nullptr) throw Error("the charts have no series " + std::string(name));
  }
}

// The entries ending in "a" take the zoomed chart's labels; the fixed list is followed by the
// eight CCT labels and then the sixteen CRI fields.
void DiagramSet::CollectLayoutWidgets() {
  using E = LayoutElement;
  const XyDiagramLabels& a = labels_.cie1931;
  const XyDiagramLabels& b = labels_.zoom;
  // The wavelength labels are left out: they follow the locus of our own
  // picture instead of the fixed fractions of the spectrum chart's size,
  // which were made for another drawing of the diagram and put several
  // labels on the locus.
  layoutWidgets_ = {
      {E::Chart, chart_},
      {E::Chart1, chart1_},
      {E::Chart2, chart2_},
      {E::Chart3, chart3_},
      {E::Chart4, chart4_},
      {E::Chart5, chart5_},
      {E::lblMSC, a.lblMSC},
      {E::lblMSC70, a.lblMSC70},
      {E::LblLambda, a.LblLambda},
      {E::LblDominant, a.LblDominant},
      {E::LblDominantNM, a.LblDominantNM},
      {E::LblPurity, a.LblPurity},
      {E::LblPurityIdex, a.LblPurityIdex},
      {E::LblPurityExc, a.LblPurityExc},
      {E::lbl1931, a.lbl1931},
      {E::LbSite2, a.LbSite2},
      {E::lblMSCa, b.lblMSC},
      {E::lblMSC70a, b.lblMSC70},
      {E::LblLambdaa, b.LblLambda},
      {E::LblDominanta, b.LblDominant},
      {E::LblDominantNMa, b.LblDominantNM},
      {E::LblPuritya, b.LblPurity},
      {E::LblPurityIdexa, b.LblPurityIdex},
      {E::LblPurityExca, b.LblPurityExc},
      {E::lbl1931a, b.lbl1931},
      {E::LbSite2a, b.LbSite2},
      {E::LbSite3, labels_.LbSite3},
      {E::lbModel, labels_.lbModel},
      {E::LblIllum, labels_.LblIllum},
      {E::lblWhite, labels_.lblWhite},
      {E::LbSite4, labels_.LbSite4},
      {E::LbSite5, labels_.LbSite5},
  };
  // This order must match the order of labels_.cct; the static_assert checks only the count.
  constexpr E kCct[] = {E::Lab2700a, E::Lab3000a, E::Lab3500a, E::Lab4000a,
                        E::Lab4500a, E::Lab5000a, E::Lab5700a, E::Lab6500a};
  static_assert(std::size(kCct) == kCctLabelCount);
  for (std::size_t i = 0; i < kCctLabelCount; ++i)
    layoutWidgets_.push_back({kCct[i], labels_.cct[i]});
  // R1Lb .. R15Lb, RaLb follow each other in the elements as in the fields.
  static_assert(static_cast<int>(E::RaLb) - static_cast<int>(E::R1Lb) == 15);
  // Field i maps to element R1Lb + i, so i = 0 gives R1Lb and i = 15 gives RaLb, as the
  // static_assert above guarantees.
  for (std::size_t i = 0; i < labels_.criFields.size(); ++i) {
    layoutWidgets_.push_back(
        {static_cast<E>(static_cast<int>(E::R1Lb) + static_cast<int>(i)), labels_.criFields[i]});
  }
}

// Both boxes start disabled; ApplyPlan enables ComboBox5 when a plan asks for it.
void DiagramSet::BuildSelectors(QWidget* selectorParent) {
  comboBox1_ = new QComboBox(selectorParent);
  comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
  comboBox1_->setGeometry(308, 24, 105, 24);
  comboBox1_->setEditable(true);
  // Typed texts count as they stand: no completion, and they never become
  // items.
  comboBox1_->setInsertPolicy(QComboBox::NoInsert);
  comboBox1_->setCompleter(nullptr);
  for (std::string_view item : kDiagramItems) comboBox1_->addItem(FromUtf8(item));
  comboBox1_->setCurrentIndex(0);
  comboBox1_->setEnabled(false);

  comboBox5_ = new QComboBox(selectorParent);
  comboBox5_->setObjectName(QStringLiteral("ComboBox5"));
  comboBox5_->setGeometry(420, 24, 113, 24);
  comboBox5_->setEditable(true);
  comboBox5_->setInsertPolicy(QComboBox::NoInsert);
  comboBox5_->setCompleter(nullptr);
  comboBox5_->setToolTip(QStringLiteral("Edit"));
  for (std::string_view item : kToleranceStandardItems) comboBox5_->addItem(FromUtf8(item));
  // On an editable box this sets the edit text, which is what ComboBox5Change reads through
  // currentText().
  comboBox5_->setCurrentText(FromUtf8(kStartStandard));
  comboBox5_->setEnabled(false);

  // Only the user's own changes apply the standard; changes made from code
  // (a diagram click) call ComboBox5Change themselves.
  connect(comboBox5_, &QComboBox::activated, this, Guarded([this] { ComboBox5Change(); }));
  // lineEdit() exists only because setEditable(true) was called above; textEdited fires only on
  // typing, never on texts set from code.
  connect(comboBox5_->lineEdit(), &QLineEdit::textEdited, this,
          Guarded([this] { ComboBox5Change(); }));
}

// The order is by number, not the build order used in the constructor; CollectSeries depends on it
// to decide which match wins.
std::array<chart::TChart*, 6> DiagramSet::Charts() const {
  return {chart_, chart1_, chart2_, chart3_, chart4_, chart5_};
}

// Numbers 1 to 15 give R1Lb to R15Lb, and 16 gives RaLb at index 15; 0 or 17 give nullptr.
QLineEdit* DiagramSet::CriField(int number) const {
  if (number < 1 || number > 16) return nullptr;
  return labels_.criFields[static_cast<std::size_t>(number - 1)];
}

void DiagramSet::ApplyLanguage(language::Language lang) {
  // The language is stored first because ShowAreaJudgement below uses it for the verdict text.
  language_ = lang;
  // The area read-out speaks the new language at once.
  if (currentStandard_ != nullptr) ShowAreaJudgement(judgedPoint_);
  // Only Chart1 to Chart4 get titles here; the spectrum chart and Chart5 are left as they are.
  const auto title = [lang](language::Text key) { return FromUtf8(language::Tr(key, lang)); };
  chart1_->SetTitle(title(language::Text::Chart1Title));
  chart2_->SetTitle(title(language::Text::Chart2Title));
  chart3_->SetTitle(title(language::Text::Chart3Title));
  // The zoomed diagram's title is the same in both languages.
  chart4_->SetTitle(QStringLiteral("CIE 1931 xy Chromaticity Diagram"));
}

// Every label is dereferenced, so all six must exist; adjustSize makes each width follow the new
// text.
void DiagramSet::SetSiteAddress(const QString& address) {
  for (QLabel* label : {labels_.LbSite1, labels_.cie1931.LbSite2, labels_.zoom.LbSite2,
                        labels_.LbSite3, labels_.LbSite4, labels_.LbSite5}) {
    label->setText(address);
    label->adjustSize();
  }
}

// RunEnded is returned only when "Special CRI" is chosen and a check is set that refuses it;
// without a check the text goes to the plan with specialCriAccepted false.
SelectionOutcome DiagramSet::ApplyDiagramSelection() {
  const QString diagram = comboBox1_->currentText();
  bool specialCriAccepted = false;
  if (diagram == QLatin1String("Special CRI") && specialCriCheck_) {
    if (!specialCriCheck_()) return SelectionOutcome::RunEnded;
    specialCriAccepted = true;
  }
  ApplyPlan(PlanDiagramSelection(diagram.toStdString(), comboBox5_->currentText().toStdString(),
                                 specialCriAccepted));
  return SelectionOutcome::Continue;
}

void DiagramSet::ShowSpecialCriPanel() {
  ApplyPlan(SpecialCriPanelPlan());
}

// Of the two x,y diagrams, only the CIE 1931 labels' LbSite2 and lbl1931 are switched here. The
// acceptance handler runs last, after the series have been cleared.
void DiagramSet::ApplyPlan(const DiagramSelectionPlan& plan) {
  Switch(plan.chart1, chart1_, &QWidget::setVisible);
  Switch(plan.chart2, chart2_, &QWidget::setVisible);
  Switch(plan.chart3, chart3_, &QWidget::setVisible);
  Switch(plan.chart4, chart4_, &QWidget::setVisible);
  Switch(plan.chart5, chart5_, &QWidget::setVisible);
  Switch(plan.lbSite2, labels_.cie1931.LbSite2, &QWidget::setVisible);
  Switch(plan.lbSite3, labels_.LbSite3, &QWidget::setVisible);
  Switch(plan.lbSite4, labels_.LbSite4, &QWidget::setVisible);
  Switch(plan.lbSite5, labels_.LbSite5, &QWidget::setVisible);
  for (QLineEdit* field : labels_.criFields) Switch(plan.criFields, field, &QWidget::setVisible);
  Switch(plan.lbl1931, labels_.cie1931.lbl1931, &QWidget::setVisible);
  Switch(plan.comboBox5, comboBox5_, &QWidget::setEnabled);
  if (plan.clearSeries1And6) {
    Series(SeriesId::Series1)->Clear();
    Series(SeriesId::Series6)->Clear();
  }
  if (plan.clearPointSeries1) Series(SeriesId::PointSeries1)->Clear();
  if (plan.clearPointSeries2) Series(SeriesId::PointSeries2)->Clear();
  if (plan.accepted && selectionAccepted_) selectionAccepted_();
}

// The next standard comes from labIndex_, the last index a click reached, so a typed text does not
// change the stepping. labIndex_ is read back from the box so it holds the index the box actually
// took. ComboBox5Change is called directly because a change made from code fires neither activated
// nor textEdited.
void DiagramSet::Chart1Click() {
  comboBox5_->setCurrentIndex(NextClickedStandardIndex(labIndex_));
  labIndex_ = comboBox5_->currentIndex();
  ComboBox5Change();
}

// The namespace qualification calls the free function of the same name instead of recursing into
// this member.
void DiagramSet::PlaceWavelengthLabels() {
  diagrams::PlaceWavelengthLabels(*chart1_, labels_.wavelength);
}

}  // namespace chromalyst::diagrams
