/*
 * Builds the reference line in the numbers panel's caption row as one horizontal layout. It holds
 * a button, an elided name that takes the spare width, fixed-width value labels and a coloured
 * pass or fail mark. An event filter on the panel resizes the line whenever the panel resizes. The
 * three Show methods decide what is visible: ShowNone hides every value, ShowReference shows the
 * five difference symbols without numbers, and ShowDifferences fills them in and shows SSI, the
 * photometric ratio and the verdict only when their data exist.
 */
#include "compare/ui/ReferenceReadout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <initializer_list>

#include "link/HeadKind.h"
#include "platform/language/Texts.h"
#include "platform/widgets/WidgetBuilders.h"

namespace chromalyst::compare::ui {
namespace {

// In the caption row: right of the panel's caption ("Information",
// "Информация"), up to the column of the gamut buttons, which the layout
// places at the panel's width - 145 with their tops at 8.
constexpr int kLeft = 96;
// Five pixels more than the gamut buttons' 145 leaves a gap before them.
constexpr int kRightMargin = 150;
// The line's geometry and the button share this height, so the button fills the line's height.
constexpr int kHeight = 18;

const QColor kPass(0, 128, 0);
const QColor kFail(192, 0, 0);

QString Text(language::Text key, language::Language lang) {
  return QString::fromUtf8(language::Tr(key, lang));
}

// A label that shows as much of its text as its room allows, cut in the
// middle; text() keeps the whole.
class ElidedLabel final : public QLabel {
 public:
  using QLabel::QLabel;
  // A width of 0 in both hints lets the layout give the name only the room the fixed labels leave,
  // so the name never widens the row.
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
  QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

 protected:
  // Replaces QLabel's painting so the text is cut to the width while text() keeps the whole name,
  // which ReferenceView reads back.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, width()));
  }
};

// The width comes from the sample strings, measured in the label's own font, plus 2 px.
QLabel* Value(QWidget* parent, const char* name, std::initializer_list<const char*> widest) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(widgets::ArialPx(12, true));
  widgets::SetTextColour(label, widgets::Navy);
  // As wide as its widest text in either language: new readings never move
  // the others.
  int width = 0;
  for (const char* text : widest)
    width = std::max(width, label->fontMetrics().horizontalAdvance(QString::fromUtf8(text)));
  label->setFixedWidth(width + 2);
  return label;
}

}  // namespace

// A child of the panel that FollowPanel places by hand, not through a layout of the panel.
ReferenceReadout::ReferenceReadout(QWidget* numbersPanel)
    : QWidget(numbersPanel), panel_(numbersPanel) {
  setObjectName(QStringLiteral("PanelReference"));
  // Opaque over the panel's frame line, and a new reading repaints this
  // line alone.
  setAutoFillBackground(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);

  btnReference = widgets::MakeButton(this, QStringLiteral("btnReference"), {}, 0, 0, 90, kHeight,
                                     widgets::ArialPx(11, true));
  // Fixed so the layout neither stretches nor squeezes the button.
  btnReference->setFixedSize(90, kHeight);
  row->addWidget(btnReference);

  lblRefName = new ElidedLabel(this);
  lblRefName->setObjectName(QStringLiteral("lblRefName"));
  lblRefName->setFont(widgets::ArialPx(12, true));
  widgets::SetTextColour(lblRefName, widgets::Purple);
  // Stretch 1: the name takes whatever width is left, down to nothing.
  row->addWidget(lblRefName, 1);

  lblRefDx = Value(this, "lblRefDx", {"Δx -0.0000"});
  lblRefDy = Value(this, "lblRefDy", {"Δy -0.0000"});
  lblRefDuv = Value(this, "lblRefDuv", {"Δu'v' 0.0000"});
  lblRefDcct = Value(this, "lblRefDcct", {"ΔTcc -00000 K", "ΔТц -00000 K"});
  lblRefDduv = Value(this, "lblRefDduv", {"ΔDuv -0.0000"});
  lblRefSsi = Value(this, "lblRefSsi", {"SSI 100"});
  lblRefRatio = Value(this, "lblRefRatio", {"L/Lref 00.000", "L/Lэт 00.000"});
  for (QLabel* value :
       {lblRefDx, lblRefDy, lblRefDuv, lblRefDcct, lblRefDduv, lblRefSsi, lblRefRatio})
    row->addWidget(value);

  lblRefVerdict = new QLabel(this);
  lblRefVerdict->setObjectName(QStringLiteral("lblRefVerdict"));
  lblRefVerdict->setFont(widgets::ArialPx(12, true));
  lblRefVerdict->setAlignment(Qt::AlignCenter);
  lblRefVerdict->setAutoFillBackground(true);
  // Fixed to a sample text plus 10 px, so switching between pass and fail never moves the labels
  // to its left.
  lblRefVerdict->setFixedWidth(
      lblRefVerdict->fontMetrics().horizontalAdvance(QStringLiteral("НЕ ГОДЕН")) + 10);
  row->addWidget(lblRefVerdict);

  numbersPanel->installEventFilter(this);
  FollowPanel();
  // Stays in English until the owner calls SetLanguage; with no reason given, ShowNone leaves the
  // name empty.
  ShowNone(language::Language::English);
}

bool ReferenceReadout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel_ && event->type() == QEvent::Resize) FollowPanel();
  return QWidget::eventFilter(watched, event);
}

void ReferenceReadout::FollowPanel() {
  // A 600 px panel gives 600 - 96 - 150 = 354 px; a panel narrower than 246 px gives 0 rather than
  // a negative width.
  setGeometry(kLeft, 0, std::max(0, panel_->width() - kLeft - kRightMargin), kHeight);
}

void ReferenceReadout::SetLanguage(language::Language lang) {
  btnReference->setText(Text(language::Text::ReferenceButton, lang));
  btnReference->setToolTip(Text(language::Text::ReferenceButtonHint, lang));
}

// Turning on shows only the five differences; SSI, ratio and verdict wait for ShowDifferences,
// which shows each only when its data exist.
void ReferenceReadout::SetValuesVisible(bool on) {
  for (QLabel* value : {lblRefDx, lblRefDy, lblRefDuv, lblRefDcct, lblRefDduv})
    value->setVisible(on);
  if (!on) {
    lblRefSsi->hide();
    lblRefRatio->hide();
    lblRefVerdict->hide();
  }
}

void ReferenceReadout::SetSymbols(language::Language lang) {
  const QString temperature = Text(language::Text::TemperatureSymbol, lang);
  lblRefDx->setText(QStringLiteral("Δx"));
  lblRefDy->setText(QStringLiteral("Δy"));
  lblRefDuv->setText(QStringLiteral("Δu'v'"));
  lblRefDcct->setText(QStringLiteral("Δ") + temperature);
  lblRefDduv->setText(QStringLiteral("ΔDuv"));
}

void ReferenceReadout::ShowNone(language::Language lang, const QString& unavailable) {
  SetValuesVisible(false);
  // With no reason the name is empty; otherwise the language's text gets the reason in its
  // placeholder.
  lblRefName->setText(unavailable.isEmpty()
                          ? QString()
                          : Text(language::Text::ReferenceUnavailable, lang).arg(unavailable));
  // The hint repeats the whole text, which the label may show cut.
  lblRefName->setToolTip(lblRefName->text());
  setToolTip({});
}

void ReferenceReadout::ShowReference(const QString& name, const QString& tip,
                                     language::Language lang) {
  lblRefName->setText(name);
  lblRefName->setToolTip(tip);
  setToolTip(tip);
  SetSymbols(lang);
  SetValuesVisible(true);
  // Until a frame is compared, these three have nothing to show.
  lblRefSsi->hide();
  lblRefRatio->hide();
  lblRefVerdict->hide();
}

void ReferenceReadout::ShowDifferences(const Differences& d, const Verdict& verdict,
                                       std::optional<HeadKind> quantity,
                                       const format::FormatSettings& settings,
                                       language::Language lang) {
  const DifferenceTexts t = FormatDifferences(d, settings);
  const auto text = [](const std::string& s) { return QString::fromStdString(s); };
  const QString temperature = Text(language::Text::TemperatureSymbol, lang);
  lblRefDx->setText(QStringLiteral("Δx ") + text(t.dx));
  lblRefDy->setText(QStringLiteral("Δy ") + text(t.dy));
  lblRefDuv->setText(QStringLiteral("Δu'v' ") + text(t.duvPrime));
  // The per cent goes to the hint: the line has no room for it at the
  // window's smallest size.
  lblRefDcct->setText(d.dcct ? QStringLiteral("Δ%1 %2 K").arg(temperature, text(t.dcct))
                             : QStringLiteral("Δ%1 %2").arg(temperature, text(t.dcct)));
  lblRefDcct->setToolTip(d.dcct ? text(t.dcctPercent) + QStringLiteral(" %") : QString());
  lblRefDduv->setText(QStringLiteral("ΔDuv ") + text(t.dduv));
  lblRefSsi->setText(QStringLiteral("SSI ") + text(t.ssi));
  lblRefSsi->setVisible(d.ssi.has_value());
  // The text is the symbol, a slash, the symbol with the reference subscript, then the value, as
  // in L/Lref 1.023. Without both values the text is not rewritten, and the next line hides the
  // label.
  if (d.photometricRatio && quantity) {
    const QString symbol = QString::fromUtf8(InfoOf(*quantity).symbol);
    lblRefRatio->setText(
        QStringLiteral("%1/%1%2 %3")
            .arg(symbol, Text(language::Text::ReferenceSubscript, lang), text(t.photometricRatio)));
  }
  lblRefRatio->setVisible(d.photometricRatio.has_value() && quantity.has_value());
  if (verdict.inside) {
    lblRefVerdict->setText(Text(
        *verdict.inside ? language::Text::ReferencePass : language::Text::ReferenceFail, lang));
    // The mark's own background, painted because of setAutoFillBackground, turns green or red,
    // with white text.
    QPalette mark = lblRefVerdict->palette();
    mark.setColor(QPalette::Window, *verdict.inside ? kPass : kFail);
    mark.setColor(QPalette::WindowText, Qt::white);
    lblRefVerdict->setPalette(mark);
  }
  // With no tolerance there is no inside value, so the mark hides.
  lblRefVerdict->setVisible(verdict.inside.has_value());
}

}  // namespace chromalyst::compare::ui
