/*
 * Applies one language to the splash window and the main window by running a fixed table of rows
 * in order, each row a captureless function that sets one text, tooltip or visibility from a
 * shared Context. Texts come from language::Tr as UTF-8 and are converted to QString. Rows marked
 * for the splash window are skipped when no splash targets are given, so the table can be applied
 * to the main window alone.
 */
#include "shell/LanguageTable.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <iterator>

#include "measurement/ui/NumbersPanel.h"
#include "shell/LinkStatusView.h"
#include "shell/MainButtons.h"
#include "shell/MakerData.h"
#include "shell/StatusPanel.h"

namespace chromalyst::shell {

namespace {

using language::Language;
using language::Text;

// Bundles the language, the moment, the optional splash targets and the main targets; calling it
// with a key gives that key's text in the context's language.
struct Context {
  Language language;
  LanguageMoment moment;
  const SplashLanguageTargets* splash;
  const MainLanguageTargets& main;

  QString operator()(Text key) const { return LanguageText(key, language); }
};

// adjustSize() after setText() resizes the label to the new text; rows that set button texts or
// tooltips do without it.
void Caption(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

// One row of the table: what it sets, from the context.
struct Row {
  // Rows marked true dereference c.splash, so they must be skipped whenever splash is null.
  bool splash;  // a row of the splash window
  // A plain function pointer: captureless lambdas convert to it, which lets the table be
  // constexpr.
  void (*apply)(const Context& c);
};

// The rows in their order of application.
constexpr Row kRows[] = {
    {true, [](const Context& c) { c.splash->ImgENG->setVisible(c.language == Language::English); }},
    {true, [](const Context& c) { c.splash->ImgRUS->setVisible(c.language == Language::Russian); }},
    {true, [](const Context& c) { Caption(c.splash->LblSet, c(Text::SplashSetting)); }},
    {true, [](const Context& c) { Caption(c.splash->UserName, c(Text::SplashProgramName)); }},
    {true, [](const Context& c) { Caption(c.splash->lblVer, c(Text::SplashVersion)); }},
    {true,
     [](const Context& c) {
       // The maker's data, in the language being applied.
       c.splash->Memo1->setPlainText(
           ContactBlock(c.language == Language::Russian).join(QLatin1Char('\n')));
     }},
    {true, [](const Context& c) { c.splash->Label4->setToolTip(c(Text::SplashSiteNewHint)); }},
    {true, [](const Context& c) { c.splash->Label5->setToolTip(c(Text::SplashSiteHint)); }},
    {true,
     [](const Context& c) {
       // English names the address after "mailto: "; Russian says what a click does.
       c.splash->Label2->setToolTip(c.language == Language::English
                                        ? c(Text::SplashMailHint) + SupportEmail()
                                        : c(Text::SplashMailHint));
     }},
    {true, [](const Context& c) { Caption(c.splash->lblSelect, c(Text::SplashSelectLanguage)); }},
    {false, [](const Context& c) { c.main.window->setWindowTitle(c(Text::WindowCaption)); }},
    {false, [](const Context& c) { c.main.numbers->setTitle(c(Text::InfoCaption)); }},
    {false,
     [](const Context& c) { Caption(c.main.status->lblCursorPosStr, c(Text::CursorPosition)); }},
    {false,
     [](const Context& c) { Caption(c.main.link->lblStatusStr, c(Text::ConnectionStatus)); }},
    {false, [](const Context& c) { Caption(c.main.status->lblDiagram, c(Text::DiagramCaption)); }},
    {false,
     [](const Context& c) { Caption(c.main.numbers->lblLumStr, c(Text::LuminanceHeading)); }},
    {false,
     [](const Context& c) {
       Caption(c.main.numbers->lblCoordXYZStr, c(Text::TristimulusHeading));
     }},
    {false,
     [](const Context& c) { Caption(c.main.numbers->lblCoordStr, c(Text::ChromaticityHeading)); }},
    {false,
     [](const Context& c) { Caption(c.main.numbers->lblTcStr, c(Text::TemperatureHeading)); }},
    {false, [](const Context& c) { Caption(c.main.numbers->lblPExc, c(Text::PurityHeading)); }},
    {false,
     [](const Context& c) { Caption(c.main.numbers->lblDomComp, c(Text::DominantHeading)); }},
    {false, [](const Context& c) { Caption(c.main.numbers->lblnm, c(Text::Nanometres)); }},
    {false, [](const Context& c) { c.main.buttons->btnTable->setText(c(Text::SaveTable)); }},
    {false, [](const Context& c) { c.main.buttons->btnGraph->setText(c(Text::SaveDiagram)); }},
    {false, [](const Context& c) { c.main.buttons->btnExcel->setText(c(Text::ExportCaption)); }},
    {false, [](const Context& c) { c.main.buttons->btnExcel->setToolTip(c(Text::ExportHint)); }},
    {false, [](const Context& c) { c.main.numbers->btnOpen->setText(c(Text::OpenCaption)); }},
    {false,
     [](const Context& c) {
       // The hint depends on the moment: StartUp gets its own text, any other moment the switch
       // text.
       c.main.numbers->btnOpen->setToolTip(
           c(c.moment == LanguageMoment::StartUp ? Text::OpenHintStartUp : Text::OpenHintSwitch));
     }},
    {false, [](const Context& c) { Caption(c.main.numbers->LblCRI, c(Text::CriHeading)); }},
    {false, [](const Context& c) { c.main.buttons->btnTable->setToolTip(c(Text::SaveAsHint)); }},
    {false, [](const Context& c) { c.main.buttons->btnGraph->setToolTip(c(Text::SaveAsHint)); }},
    {false, [](const Context& c) { c.main.status->BtnHelp->setToolTip(c(Text::HelpHint)); }},
    {false, [](const Context& c) { c.main.buttons->BitBtn1->setToolTip(c(Text::AboutHint)); }},
    {false, [](const Context& c) { c.main.BtnMode->setToolTip(c(Text::ModeHint)); }},
    // Back to screen 1 whatever screen is shown.
    {false,
     [](const Context& c) { c.main.BtnMode->setText(c(Text::ModePrefix) + QStringLiteral("1")); }},
    {false, [](const Context& c) { Caption(c.main.numbers->lblTc, c(Text::TemperatureSymbol)); }},
    // Until the next frame with a temperature overwrites it.
    {false,
     [](const Context& c) {
       // Putting the cursor at 0 shows the start of a text longer than the field.
       c.main.numbers->EdtTc->setText(c(Text::TemperatureNotDefined));
       c.main.numbers->EdtTc->setCursorPosition(0);
     }},
    // Replaces the heading of the selected standard until one is chosen again.
    {false, [](const Context& c) { c.main.lblMSC70(c(Text::PossibleAreasHeading)); }},
    {false,
     [](const Context& c) { Caption(c.main.status->LblPoss, c(Text::PossibleAreasCaption)); }},
    // Chart1 to Chart3, in that order.
    {false, [](const Context& c) { c.main.chartTitles(c.language); }},
    {false, [](const Context& c) { c.main.lightQuality(c.language); }},
    {false, [](const Context& c) { c.main.reference(c.language); }},
};

}  // namespace

// Tr gives a string_view, which need not end in a null, so the length is passed explicitly.
QString LanguageText(language::Text key, language::Language lang) {
  const std::string_view text = language::Tr(key, lang);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Turns the language string into a Language with ForMostTexts, then looks the key up as above.
QString LanguageText(language::Text key, std::string_view lblLand) {
  return LanguageText(key, language::ForMostTexts(lblLand));
}

void ApplyLanguageTable(language::Language lang, LanguageMoment moment,
                        const SplashLanguageTargets* splash, const MainLanguageTargets& main) {
  // Built once; every row sees the same values.
  const Context context{lang, moment, splash, main};
  // Rows run in table order; where two rows touch one widget, e.g. btnOpen's text and then its
  // tooltip, both take effect because they set different properties.
  for (const Row& row : kRows) {
    // With splash null, the first ten rows are skipped and only the main-window rows run.
    if (row.splash && splash == nullptr) continue;
    row.apply(context);
  }
}

}  // namespace chromalyst::shell
