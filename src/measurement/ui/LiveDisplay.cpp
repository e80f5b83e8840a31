/*
 * Runs the live measurement display of the main window. The constructor gathers the widgets,
 * builds the text-view lines on the chart, and connects the chart, the mode button and two RGB
 * combo boxes to handlers that go through the optional runner. OnFrameBody copies the current
 * selector texts and the hidden window state into a FrameContext. ProcessFrame then decodes the
 * body and updates the carried FrameState, and ApplyFrameUpdate writes the result to the widgets.
 * ResetDisplay, the view switches and the combo handlers change widgets and the shared lblVisual
 * and lblMode strings directly. SetFormatSettings rebuilds the locus table only once
 * FillLocusTable has run.
 */
#include "measurement/ui/LiveDisplay.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "diagrams/ui/DiagramSet.h"
#include "measurement/FramePipeline.h"
#include "measurement/RgbModel.h"
#include "measurement/TextView.h"
#include "measurement/ui/NumbersPanel.h"
#include "measurement/ui/RgbModelGroup.h"
#include "measurement/ui/WidgetTexts.h"
#include "platform/chart/TChart.h"
#include "platform/format/NumberParse.h"
#include "platform/language/Texts.h"
#include "platform/widgets/LocaleFormat.h"

namespace chromalyst::measurement::ui {
namespace {

// Start texts of the number fields after a device search has begun.
struct FieldText {
  // Pointer to the NumbersPanel member that receives the start text, so one loop in ResetDisplay
  // can reach every field.
  QLineEdit* NumbersPanel::*field;
  const char* text;
};
// Each start text has as many decimals as the field's design text, for example three for the
// chromaticity fields and none for the tristimulus fields.
constexpr FieldText kSearchFieldTexts[] = {
    {&NumbersPanel::EdtLum, "0.0"},      {&NumbersPanel::EdtLumfL, "0.00"},
    {&NumbersPanel::EdtCoordX, "0"},     {&NumbersPanel::EdtCoordY, "0"},
    {&NumbersPanel::EdtCoordZ, "0"},     {&NumbersPanel::EdtX, "0.000"},
    {&NumbersPanel::EdtY, "0.000"},      {&NumbersPanel::EdtU, "0.000"},
    {&NumbersPanel::EdtV, "0.000"},      {&NumbersPanel::EdtCoordR, "0"},
    {&NumbersPanel::EdtCoordG, "0"},     {&NumbersPanel::EdtCoordB, "0"},
    {&NumbersPanel::EdtR, "0.000"},      {&NumbersPanel::EdtG, "0.000"},
    {&NumbersPanel::EdtDominantNM, "0"}, {&NumbersPanel::EdtPE, "0.000"},
};

std::string Text(const QComboBox* combo) {
  return combo->currentText().toStdString();
}

}  // namespace

LiveDisplay::LiveDisplay(QObject* owner, NumbersPanel& numbers, RgbModelGroup& rgb,
                         QWidget* ppfdGroup, const ViewSwitchTargets& window,
                         diagrams::DiagramSet& diagrams, DisplayState state)
    : QObject(owner), diagrams_(diagrams), state_(state) {
  // The text view is built on the diagram set's chart first, since the gathered record stores its
  // labels and button.
  elements_ = GatherDisplayElements(numbers, rgb, ppfdGroup, window,
                                    CreateTextViewElements(*diagrams.Chart()), diagrams);
  // Numbers use the system locale's separator until SetFormatSettings replaces it.
  format_ = widgets::SystemFormatSettings();

  // Every user-started handler goes through Run, so an installed runner wraps it. Chart clicks and
  // mode-button clicks share one handler.
  connect(elements_.Chart, &chart::TChart::Clicked, this,
          [this] { Run([this] { ChartClick(); }); });
  connect(elements_.text.BtnMode, &QAbstractButton::clicked, this,
          [this] { Run([this] { ChartClick(); }); });
  connect(elements_.rgb->ComboBox4, &QComboBox::currentTextChanged, this,
          [this] { Run([this] { ComboBox4Change(); }); });
  connect(elements_.rgb->ComboBox2, &QComboBox::activated, this,
          [this] { Run([this] { ComboBox2Click(); }); });
}

void LiveDisplay::FillLocusTable() {
  // The table is built with the current separator, so locusFilled_ tells SetFormatSettings whether
  // a rebuild is needed.
  state_.frame.locus = BuildLocusTable(format_);
  locusFilled_ = true;
}

void LiveDisplay::SetFormatSettings(const format::FormatSettings& settings) {
  format_ = settings;
  // Before the first FillLocusTable only the settings change, and no table is built ahead of time.
  if (locusFilled_) FillLocusTable();
}

void LiveDisplay::Run(const std::function<void()>& handler) {
  // Without a runner the handler runs directly inside the signal's call.
  if (runner_)
    runner_(handler);
  else
    handler();
}

bool LiveDisplay::OnFrameBody(std::span<const std::uint8_t, FrameBodySize> body,
                              bool /*complete*/) {
  // The three selector texts are held in locals that outlive the ProcessFrame call the context is
  // built for.
  const std::string comboBox1 = Text(elements_.ComboBox1);
  const std::string comboBox4 = Text(elements_.rgb->ComboBox4);
  const std::string comboBox2 = Text(elements_.rgb->ComboBox2);
  const FrameContext context{.lblVisual = state_.lblVisual,
                             .lblMode = state_.lblMode,
                             .lblLand = state_.lblLand,
                             .ComboBox1 = comboBox1,
                             .ComboBox4 = comboBox4,
                             .ComboBox2 = comboBox2,
                             .format = format_};
  // ProcessFrame updates the carried frame state in place; its result then goes to the widgets.
  const FrameUpdate update = ProcessFrame(body, context, state_.frame);
  ApplyFrameUpdate(elements_, update, state_);
  // The update is applied whatever the checksum verdict, and its set members decide what changes.
  // Only the verdict is returned.
  return update.good;
}

void LiveDisplay::ResetDisplay() {
  const DisplayElements& e = elements_;
  const language::Language lang = language::ForMostTexts(state_.lblLand);
  const auto text = [lang](language::Text key) {
    return ToQString(std::string(language::Tr(key, lang)));
  };
  const PhotometricCaptions start = StartCaptions(state_.lblLand);
  e.numbers->lblLumStr->setText(ToQString(start.lblLumStr));
  e.numbers->lblcd_m->setText(ToQString(start.lblcd_m));
  SetFieldText(e.numbers->EdtTc, text(language::Text::TemperatureNotDefined));
  e.numbers->lblTc->setText(text(language::Text::TemperatureSymbol));
  // The spectrum is cleared here only when the diagram view is active; entering the text view has
  // already cleared it.
  if (state_.lblVisual == "1") e.Graph->Clear();
  SetChartAxesVisible(true);
  state_.lblVisual = "1";
  SetTextLinesVisible(false);
  e.btnGraph->setEnabled(false);
  for (chart::TChartSeries* series :
       {e.Series1, e.PointSeries3, e.PointSeries1, e.PointSeries2, e.Series6, e.LineSeries4})
    series->Clear();
  SetCaption(e.numbers->lblLum, ToQString(start.lblLum));
  SetCaption(e.numbers->lblLumfL, ToQString(start.lblLumfL));
  SetCaption(e.numbers->lblfL, ToQString(start.lblfL));
  // The point size scales with chart height: a 400-pixel chart gives 48 points and a 300-pixel one
  // gives 36.
  SetPointSize(e.text.lblLummax, e.Chart->height() * 48 / 400);
  SetCaption(e.text.lblLummax, kLummaxDesignText);
  SetCaption(e.text.lblCoordXmax, kCoordXmaxDesignText);
  SetCaption(e.text.lblCoordYmax, kCoordYmaxDesignText);
  for (QLabel* line : {e.text.lblLummax, e.text.lblCoordXmax, e.text.lblCoordYmax})
    line->move(kTextLinesLeft, line->y());
  e.numbers->lblSquare->show();
  for (const FieldText& f : kSearchFieldTexts)
    SetFieldText(e.numbers->*f.field, QString::fromLatin1(f.text));
  diagrams_.SetLabIndex(0);
}

bool LiveDisplay::HandleViewKey(int key, Qt::KeyboardModifiers modifiers) {
  if (!modifiers.testFlag(Qt::ControlModifier)) return false;
  if (key == Qt::Key_Q)
    ShowTextView();
  else
    ShowDiagramView();
  return true;
}

void LiveDisplay::ShowTextView() {
  SetChartAxesVisible(false);
  // The spectrum series is cleared on entering either view, and the save button is enabled only in
  // the diagram view.
  elements_.Graph->Clear();
  elements_.lblFotn->hide();
  state_.lblVisual = "0";
  elements_.text.BtnMode->show();
  SetTextLinesVisible(true);
}

void LiveDisplay::ShowDiagramView() {
  SetChartAxesVisible(true);
  elements_.lblFotn->show();
  elements_.btnGraph->setEnabled(true);
  elements_.Graph->Clear();
  state_.lblVisual = "1";
  elements_.text.BtnMode->hide();
  SetTextLinesVisible(false);
}

void LiveDisplay::SetChartAxesVisible(bool on) {
  elements_.Chart->LeftAxis().SetVisible(on);
  elements_.Chart->BottomAxis().SetVisible(on);
}

void LiveDisplay::SetTextLinesVisible(bool on) {
  for (QLabel* line :
       {elements_.text.lblLummax, elements_.text.lblCoordXmax, elements_.text.lblCoordYmax})
    line->setVisible(on);
}

void LiveDisplay::ChartClick() {
  // Reads the screen number from lblMode, steps it with measurement::ChartClick and writes it back
  // as text: "2" becomes "3" and "4" becomes "0".
  state_.lblMode = std::to_string(measurement::ChartClick(format::ParseInt32(state_.lblMode)));
}

void LiveDisplay::ComboBox4Change() {
  const ModelChange change = measurement::ComboBox4Change(Text(elements_.rgb->ComboBox4));
  QComboBox* white = elements_.rgb->ComboBox2;
  // The white-point list is emptied and refilled from the change, then set to the change's pick.
  // ComboBox3 and the captions follow.
  white->clear();
  for (const std::string& item : change.ComboBox2Items) white->addItem(ToQString(item));
  SetComboText(white, ToQString(change.ComboBox2));
  SetComboText(elements_.rgb->ComboBox3, ToQString(change.ComboBox3));
  SetCaption(elements_.lbModel, ToQString(change.lbModel));
  SetCaption(elements_.lblWhite, ToQString(change.lblWhite));
  SetCaption(elements_.rgb->lbGamma, ToQString(change.lbGamma));
}

void LiveDisplay::ComboBox2Click() {
  // ComboBox3 takes the text measurement::ComboBox2Click gives for the white point just picked in
  // ComboBox2.
  SetComboText(elements_.rgb->ComboBox3,
               ToQString(measurement::ComboBox2Click(Text(elements_.rgb->ComboBox2))));
}

}  // namespace chromalyst::measurement::ui
