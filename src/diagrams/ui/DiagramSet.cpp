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
  chart5_ = BuildSpecialCriChart(chartParent);
  // Titles first: they take room from the plotting rectangles, and the
  // labels are placed against those.
  ApplyLanguage(language::Language::English);

  AddSpectrumLabels(*chart_, siteAddress);
  AddCie1931Labels(*chart1_, siteAddress);
  AddCie1931ZoomLabels(*chart4_, siteAddress);
  AddCie1976Labels(*chart2_, siteAddress);
  AddCieRgLabels(*chart3_, siteAddress);
  AddSpecialCriLabels(*chart5_, siteAddress);

  BuildSelectors(selectorParent);
  ResolveOwnLabels();

  for (chart::TChart* c : {chart1_, chart4_, chart2_, chart3_}) {
    connect(c, &chart::TChart::Clicked, this, Guarded([this] { Chart1Click(); }));
  }
  for (chart::TChart* c : {chart_, chart1_, chart4_, chart2_, chart3_}) {
    connect(c, &chart::TChart::MouseMoved, this,
            [this, c](QPoint pixel) { ChartMouseMove(*c, pixel); });
  }
}

DiagramSet::~DiagramSet() = default;

void DiagramSet::ResolveOwnLabels() {
  const auto on = [](chart::TChart* c, const char* name) {
    return c->findChild<QLabel*>(QString::fromLatin1(name));
  };
  labels_.LbSite2 = on(chart1_, "LbSite2");
  labels_.LbSite3 = on(chart2_, "LbSite3");
  labels_.LbSite4 = on(chart3_, "LbSite4");
  labels_.LbSite5 = on(chart5_, "LbSite5");
  labels_.lbl1931 = on(chart1_, "lbl1931");
  labels_.lbl1931a = on(chart4_, "lbl1931a");
  labels_.lblMSC = on(chart1_, "lblMSC");
  labels_.lblMSC70 = on(chart1_, "lblMSC70");
  labels_.lblMSCa = on(chart4_, "lblMSCa");
  labels_.lblMSC70a = on(chart4_, "lblMSC70a");
  labels_.lblArea = on(chart1_, "lblArea");
  labels_.lblAreaa = on(chart4_, "lblAreaa");
  labels_.LblLambda = on(chart1_, "LblLambda");
  labels_.LblLambdaa = on(chart4_, "LblLambdaa");
  const char* cct[] = {"Lab2700a", "Lab3000a", "Lab3500a", "Lab4000a",
                       "Lab4500a", "Lab5000a", "Lab5700a", "Lab6500a"};
  for (std::size_t i = 0; i < labels_.cct.size(); ++i) labels_.cct[i] = on(chart4_, cct[i]);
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

chart::TChart* DiagramSet::ChartByName(const QString& name) const {
  for (chart::TChart* c : Charts()) {
    if (c->objectName() == name) return c;
  }
  return nullptr;
}

QLabel* DiagramSet::Label(const QString& name) const {
  for (chart::TChart* c : Charts()) {
    if (auto* label = c->findChild<QLabel*>(name)) return label;
  }
  return nullptr;
}

QLineEdit* DiagramSet::Field(const QString& name) const {
  for (chart::TChart* c : Charts()) {
    if (auto* field = c->findChild<QLineEdit*>(name)) return field;
  }
  return nullptr;
}

QLineEdit* DiagramSet::CriField(int number) const {
  if (number < 1 || number > 16) return nullptr;
  return chart5_->findChild<QLineEdit*>(number == 16 ? QStringLiteral("RaLb")
                                                     : QStringLiteral("R%1Lb").arg(number));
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
  for (const char* name : {"LbSite1", "LbSite2", "LbSite2a", "LbSite3", "LbSite4", "LbSite5"}) {
    if (QLabel* label = Label(QString::fromLatin1(name))) {
      label->setText(address);
      label->adjustSize();
    }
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
  Switch(plan.lbSite2, labels_.LbSite2, &QWidget::setVisible);
  Switch(plan.lbSite3, labels_.LbSite3, &QWidget::setVisible);
  Switch(plan.lbSite4, labels_.LbSite4, &QWidget::setVisible);
  Switch(plan.lbSite5, labels_.LbSite5, &QWidget::setVisible);
  for (int number = 1; number <= 16; ++number) {
    Switch(plan.criFields, CriField(number), &QWidget::setVisible);
  }
  Switch(plan.lbl1931, labels_.lbl1931, &QWidget::setVisible);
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
  diagrams::PlaceWavelengthLabels(*chart1_);
}

}  // namespace chromalyst::diagrams
