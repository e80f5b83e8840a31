/*
 * Shows a stabilisation verdict with its figures, and edits the settings behind it, keeping them
 * in the program settings under three keys. The spin boxes start from the kept values, falling
 * back to a default StabilisationSettings, and Settings turns them back into one, converting
 * minutes to milliseconds. OnSettingsChanged ties every spin box change to saving through Keep and
 * then to the caller's callback. Show, SetLanguage and SetFormatSettings each store their input
 * and call Present, which rebuilds the verdict label and the figures text from the stored
 * judgement, quantity, language and settings.
 */
#include "store/ui/StabilisationPanel.h"

#include <QDateTime>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <cmath>

#include "platform/desktop/ui/ProgramSettings.h"
#include "platform/language/Texts.h"
#include "store/ui/LibraryColumns.h"

namespace chromalyst::store::ui {
namespace {

using language::Text;

// The interval is edited in whole minutes but held in StabilisationSettings in milliseconds; this
// converts between them.
constexpr std::int64_t kMinuteMs = 60'000;
// These are the program settings keys; renaming one loses the value kept under it.
const QString kCountValue = QStringLiteral("StabilisationReadings");
const QString kIntervalValue = QStringLiteral("StabilisationMinutes");
const QString kLimitValue = QStringLiteral("StabilisationLimitPercent");

QLabel* NamedLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// Converts milliseconds to minutes, for example 90000 ms to 1.5, and formats the result with the
// program's number settings.
QString Minutes(std::int64_t ms, const format::FormatSettings& settings) {
  return QString::fromStdString(
      format::FormatFixed(static_cast<double>(ms) / kMinuteMs, 15, 1, settings));
}

}  // namespace

StabilisationPanel::StabilisationPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PanelStability"));
  lblStability = NamedLabel(this, "lblStability");
  lblStabCount = NamedLabel(this, "lblStabCount");
  lblStabInterval = NamedLabel(this, "lblStabInterval");
  lblStabLimit = NamedLabel(this, "lblStabLimit");
  lblStabVerdict = NamedLabel(this, "lblStabVerdict");
  lblStabFigures = NamedLabel(this, "lblStabFigures");
  lblStabFigures->setWordWrap(true);
  lblStabFigures->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont bold = lblStabVerdict->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  lblStabVerdict->setFont(bold);

  const StabilisationSettings defaults;
  const auto kept = desktop::OpenProgramSettings();
  SpinStabCount = new QSpinBox(this);
  SpinStabCount->setObjectName(QStringLiteral("SpinStabCount"));
  // A kept value outside 2 to 100 is clamped by the spin box when it is set.
  SpinStabCount->setRange(2, 100);
  SpinStabCount->setValue(kept->value(kCountValue, defaults.count).toInt());
  SpinStabInterval = new QSpinBox(this);
  SpinStabInterval->setObjectName(QStringLiteral("SpinStabInterval"));
  SpinStabInterval->setRange(1, 24 * 60);
  // The default interval is converted from milliseconds to whole minutes, dropping any fraction,
  // and must fall within one minute to one day.
  SpinStabInterval->setValue(
      kept->value(kIntervalValue, static_cast<int>(defaults.intervalMs / kMinuteMs)).toInt());
  SpinStabLimit = new QDoubleSpinBox(this);
  SpinStabLimit->setObjectName(QStringLiteral("SpinStabLimit"));
  SpinStabLimit->setRange(0.01, 100);
  SpinStabLimit->setDecimals(2);
  SpinStabLimit->setSingleStep(0.1);
  SpinStabLimit->setValue(kept->value(kLimitValue, defaults.limitPercent).toDouble());

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(lblStability, 0, 0, 1, 6);
  grid->addWidget(lblStabCount, 1, 0);
  grid->addWidget(SpinStabCount, 1, 1);
  grid->addWidget(lblStabInterval, 1, 2);
  grid->addWidget(SpinStabInterval, 1, 3);
  grid->addWidget(lblStabLimit, 1, 4);
  grid->addWidget(SpinStabLimit, 1, 5);
  grid->addWidget(lblStabVerdict, 2, 0, 1, 6);
  grid->addWidget(lblStabFigures, 3, 0, 1, 6);
  // Fills the captions and runs Present on the default-constructed judgement until the first Show.
  SetLanguage(language_);
}

void StabilisationPanel::SetLanguage(language::Language lang) {
  language_ = lang;
  lblStability->setText(LibraryText(Text::StabilityCaption, lang));
  lblStabCount->setText(LibraryText(Text::StabilityReadings, lang));
  lblStabInterval->setText(LibraryText(Text::StabilityInterval, lang));
  lblStabLimit->setText(LibraryText(Text::StabilityLimit, lang));
  Present();
}

void StabilisationPanel::SetFormatSettings(const format::FormatSettings& settings) {
  settings_ = settings;
  Present();
}

StabilisationSettings StabilisationPanel::Settings() const {
  StabilisationSettings s;
  s.count = SpinStabCount->value();
  // The value is widened to 64 bits before multiplying; for example, 1440 minutes gives 86400000
  // ms.
  s.intervalMs = std::int64_t{SpinStabInterval->value()} * kMinuteMs;
  s.limitPercent = SpinStabLimit->value();
  return s;
}

void StabilisationPanel::OnSettingsChanged(std::function<void()> changed) {
  // Each change is saved before the caller is told, so the new values are kept even if the
  // callback throws.
  const auto onChange = [this, changed = std::move(changed)] {
    Keep();
    changed();
  };
  // All three boxes share one handler, and each call to this method adds another set of
  // connections.
  connect(SpinStabCount, &QSpinBox::valueChanged, this, onChange);
  connect(SpinStabInterval, &QSpinBox::valueChanged, this, onChange);
  connect(SpinStabLimit, &QDoubleSpinBox::valueChanged, this, onChange);
}

void StabilisationPanel::Keep() const {
  const auto kept = desktop::OpenProgramSettings();
  kept->setValue(kCountValue, SpinStabCount->value());
  kept->setValue(kIntervalValue, SpinStabInterval->value());
  kept->setValue(kLimitValue, SpinStabLimit->value());
}

void StabilisationPanel::Show(const StabilisationJudgement& judgement, Quantity quantity) {
  judgement_ = judgement;
  quantity_ = quantity;
  Present();
}

void StabilisationPanel::Present() {
  const StabilisationJudgement& j = judgement_;
  // Any verdict other than Stable or Unstable shows in grey as too few readings.
  Text verdict = Text::StabilityTooFew;
  QColor colour(110, 110, 110);
  if (j.verdict == Stability::Stable) {
    verdict = Text::StabilityStable;
    colour = QColor(0, 128, 0);
  } else if (j.verdict == Stability::Unstable) {
    verdict = Text::StabilityUnstable;
    colour = Qt::red;
  }
  lblStabVerdict->setText(LibraryText(verdict, language_));
  QPalette palette = lblStabVerdict->palette();
  palette.setColor(QPalette::WindowText, colour);
  lblStabVerdict->setPalette(palette);

  // Non-finite values show as a dash instead of a number.
  const auto figure = [&](double value) {
    return std::isfinite(value) ? FormatFigure(quantity_, value, settings_)
                                : QStringLiteral("\u2014");
  };
  const QString variation =
      std::isfinite(j.variationPercent)
          ? QString::fromStdString(format::FormatFixed(j.variationPercent, 15, 3, settings_))
          : QStringLiteral("\u2014");
  // The placeholders are filled in order: the quantity name, the number of readings, then the
  // span, the time needed, the variation, the mean and the limit in one multi-argument arg. The
  // text entry must number its placeholders in that order.
  QString text =
      LibraryText(Text::StabilityFigures, language_)
          .arg(QuantityName(quantity_, language_))
          .arg(j.readings.size())
          .arg(
              Minutes(j.spanMs, settings_), Minutes(j.neededMs, settings_), variation,
              figure(j.mean),
              QString::fromStdString(format::FormatGeneral(j.settings.limitPercent, 6, settings_)));
  for (const TimedValue& r : j.readings) {
    // Each reading the judgement used gets one line with its local time, its value and its
    // measurement id.
    text += QStringLiteral("\n") +
            QDateTime::fromMSecsSinceEpoch(r.takenAtMs)
                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
            QStringLiteral("   ") + FormatQuantity(quantity_, r.value, settings_) +
            QStringLiteral("   #") + QString::number(r.id);
  }
  lblStabFigures->setText(text);
}

}  // namespace chromalyst::store::ui
