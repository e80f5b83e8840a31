#include "diagrams/ui/DiagramSet.h"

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

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void Switch(Toggle toggle, QWidget* widget, void (QWidget::*setter)(bool)) {
  if (toggle != Toggle::Keep && widget != nullptr) (widget->*setter)(toggle == Toggle::On);
}

}  // namespace

DiagramSet::DiagramSet(QWidget* chartParent, QWidget* selectorParent, const QString& siteAddress)
    : QObject(chartParent), labIndex_(kStartLabIndex) {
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

  BuildSelectors(selectorParent);
  CollectLayoutWidgets();

  for (chart::TChart* c : {chart1_, chart4_, chart2_, chart3_}) {
    connect(c, &chart::TChart::Clicked, this, Guarded([this] { Chart1Click(); }));
  }
  for (chart::TChart* c : {chart_, chart1_, chart4_, chart2_, chart3_}) {
    connect(c, &chart::TChart::MouseMoved, this,
            [this, c](QPoint pixel) { ChartMouseMove(*c, pixel); });
  }
}

DiagramSet::~DiagramSet() = default;

void DiagramSet::CollectLayoutWidgets() {
  const XyDiagramLabels& a = labels_.cie1931;
  const XyDiagramLabels& b = labels_.zoom;
  std::vector<QWidget*> widgets = {
      chart_,          chart1_,          chart2_,          chart3_,         chart4_,
      chart5_,         labels_.LbSite1,  a.lblMSC,         a.lblMSC70,      a.lblArea,
      a.LblLambda,     a.LblDominant,    a.LblDominantNM,  a.LblPurity,     a.LblPurityIdex,
      a.LblPurityExc,  a.lbl1931,        a.LbSite2,        b.lblMSC,        b.lblMSC70,
      b.lblArea,       b.LblLambda,      b.LblDominant,    b.LblDominantNM, b.LblPurity,
      b.LblPurityIdex, b.LblPurityExc,   b.lbl1931,        b.LbSite2,       labels_.LbSite3,
      labels_.lbModel, labels_.LblIllum, labels_.lblWhite, labels_.LbSite4, labels_.LbSite5};
  widgets.insert(widgets.end(), labels_.cct.begin(), labels_.cct.end());
  widgets.insert(widgets.end(), labels_.criFields.begin(), labels_.criFields.end());
  // The wavelength labels are left out: they follow the locus of our own
  // picture instead of the fixed fractions of the spectrum chart's size,
  // which were made for another drawing of the diagram and put several
  // labels on the locus.
  layoutWidgets_.clear();
  for (QWidget* widget : widgets) layoutWidgets_.push_back({widget->objectName(), widget});
}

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
  comboBox5_->setCurrentText(FromUtf8(kStartStandard));
  comboBox5_->setEnabled(false);

  // Only the user's own changes apply the standard; changes made from code
  // (a diagram click) call ComboBox5Change themselves.
  connect(comboBox5_, &QComboBox::activated, this, Guarded([this] { ComboBox5Change(); }));
  connect(comboBox5_->lineEdit(), &QLineEdit::textEdited, this,
          Guarded([this] { ComboBox5Change(); }));
}

std::array<chart::TChart*, 6> DiagramSet::Charts() const {
  return {chart_, chart1_, chart2_, chart3_, chart4_, chart5_};
}

QLineEdit* DiagramSet::CriField(int number) const {
  if (number < 1 || number > 16) return nullptr;
  return labels_.criFields[static_cast<std::size_t>(number - 1)];
}

void DiagramSet::ApplyLanguage(language::Language lang) {
  language_ = lang;
  // The area read-out speaks the new language at once.
  if (currentStandard_ != nullptr) ShowAreaJudgement(judgedPoint_);
  const auto title = [lang](language::Text key) { return FromUtf8(language::Tr(key, lang)); };
  chart1_->SetTitle(title(language::Text::Chart1Title));
  chart2_->SetTitle(title(language::Text::Chart2Title));
  chart3_->SetTitle(title(language::Text::Chart3Title));
  // The zoomed diagram's title is the same in both languages.
  chart4_->SetTitle(QStringLiteral("CIE 1931 xy Chromaticity Diagram"));
}

void DiagramSet::SetSiteAddress(const QString& address) {
  for (QLabel* label : {labels_.LbSite1, labels_.cie1931.LbSite2, labels_.zoom.LbSite2,
                        labels_.LbSite3, labels_.LbSite4, labels_.LbSite5}) {
    label->setText(address);
    label->adjustSize();
  }
}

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
    Series(QStringLiteral("Series1"))->Clear();
    Series(QStringLiteral("Series6"))->Clear();
  }
  if (plan.clearPointSeries1) Series(QStringLiteral("PointSeries1"))->Clear();
  if (plan.clearPointSeries2) Series(QStringLiteral("PointSeries2"))->Clear();
  if (plan.accepted && selectionAccepted_) selectionAccepted_();
}

void DiagramSet::Chart1Click() {
  comboBox5_->setCurrentIndex(NextClickedStandardIndex(labIndex_));
  labIndex_ = comboBox5_->currentIndex();
  ComboBox5Change();
}

void DiagramSet::PlaceWavelengthLabels() {
  diagrams::PlaceWavelengthLabels(*chart1_, labels_.wavelength);
}

}  // namespace chromalyst::diagrams
