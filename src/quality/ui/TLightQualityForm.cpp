/*
 * Shows light-quality figures from live frames or a given spectrum in a two-column grid, a note
 * label and a vector graphic, with a checkable button that freezes the display. OfferFrame limits
 * live frames by the injected clock and a one-shot timer, keeping only the newest waiting frame in
 * pending_. ApplyFrame evaluates a frame into shown_ or failure_. Present redraws all widgets from
 * shown_, failure_, language_, settings_ and the frozen state, and each change of these ends in a
 * call to it.
 */
#include "quality/ui/TLightQualityForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/Error.h"
#include "platform/ErrorBoundary.h"
#include "platform/language/Texts.h"
#include "platform/widgets/LocaleFormat.h"
#include "quality/QualityView.h"
#include "quality/ui/VectorGraphicView.h"

namespace chromalyst::quality {

namespace {
constexpr int kRows = kQualityRowCount;
}

TLightQualityForm::TLightQualityForm(IClock& clock, ITimerService& timers, QWidget* parent)
    : QWidget(parent, Qt::Window), clock_(clock), timers_(timers) {
  setObjectName("LightQualityForm");
  settings_ = widgets::SystemFormatSettings();
  grid_ = new QTableWidget(kRows, 2, this);
  grid_->setObjectName("GridQuality");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  for (int r = 0; r < kRows; ++r) {
    grid_->setItem(r, 0, new QTableWidgetItem);
    auto* value = new QTableWidgetItem;
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid_->setItem(r, 1, value);
  }
  grid_->setMinimumWidth(300);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With the scroll bar off, the height is fixed to all rows plus the frame on both sides, so
  // every row stays visible and the grid never grows taller.
  grid_->setFixedHeight(grid_->verticalHeader()->length() + 2 * grid_->frameWidth());
  note_ = new QLabel(this);
  note_->setObjectName("LblQualityNote");
  note_->setWordWrap(true);
  freeze_ = new QPushButton(this);
  freeze_->setObjectName("BtnFreeze");
  freeze_->setCheckable(true);
  graphic_ = new VectorGraphicView(this);

  auto* left = new QVBoxLayout;
  left->addWidget(grid_);
  left->addWidget(note_);
  left->addWidget(freeze_, 0, Qt::AlignLeft);
  left->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addWidget(graphic_, 1);
  resize(820, 460);

  // Freezing stops the waiting timer and drops the waiting frame, so unfreezing does not show a
  // frame from before the freeze; Present then adds or removes the frozen note.
  connect(freeze_, &QPushButton::toggled, this, [this](bool frozen) {
    if (frozen) {
      if (pendingTimer_) pendingTimer_->SetEnabled(false);
      pending_.reset();
    }
    Present();
  });
  ApplyTexts();
  Present();
}

void TLightQualityForm::SetLanguage(language::Language lang) {
  language_ = lang;
  ApplyTexts();
  Present();
}

void TLightQualityForm::SetFormatSettings(const format::FormatSettings& settings) {
  settings_ = settings;
  Present();
}

bool TLightQualityForm::Frozen() const {
  return freeze_->isChecked();
}

void TLightQualityForm::SetFrozen(bool frozen) {
  freeze_->setChecked(frozen);
}

void TLightQualityForm::OfferFrame(const TMeasurement& frame) {
  if (Frozen()) return;
  if (!isVisible()) {
    pending_ = frame;
    return;
  }
  // No update yet, or a full interval since the last one: shown now, e.g. last update at 5000 ms
  // and a frame at 6200 ms gives 1200 ≥ 1000.
  if (!lastUpdateMs_ || SinceUpdateMs() >= kUpdateIntervalMs) {
    ApplyFrame(frame);
    return;
  }
  pending_ = frame;  // the newest frame waits for the interval to end
  // A running timer already ends with the interval and takes whatever pending_ holds then, so it
  // is not restarted.
  if (!PendingTimerRunning()) WaitForInterval();
}

std::uint32_t TLightQualityForm::SinceUpdateMs() const {
  return ElapsedMs(clock_.NowMs(), *lastUpdateMs_);
}

bool TLightQualityForm::PendingTimerRunning() const {
  return pendingTimer_ && pendingTimer_->Enabled();
}

void TLightQualityForm::WaitForInterval() {
  // One shot for what is left of the interval.
  pendingTimer_ = timers_.CreateTimer(kUpdateIntervalMs - SinceUpdateMs(), Guarded([this] {
                                        pendingTimer_->SetEnabled(false);
                                        ApplyPending();
                                      }));
  pendingTimer_->SetEnabled(true);
}

void TLightQualityForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A frame kept while hidden is shown on opening, unless a running timer is about to show it.
  if (pending_ && !PendingTimerRunning()) ApplyPending();
}

void TLightQualityForm::ApplyPending() {
  // Returning before the reset keeps the frame for showEvent while the window is hidden.
  if (!pending_ || Frozen() || !isVisible()) return;  // a closed window waits to open
  const TMeasurement frame = *pending_;
  pending_.reset();
  ApplyFrame(frame);
}

void TLightQualityForm::ApplyFrame(const TMeasurement& frame) {
  // The time is taken before evaluating, so a frame that fails still starts a new interval.
  lastUpdateMs_ = clock_.NowMs();
  try {
    shown_ = EvaluateFrameQuality(frame);
    failure_.clear();
  } catch (const Error& e) {
    shown_.reset();
    failure_ = e.what();
  }
  Present();
}

void TLightQualityForm::ShowSpectrum(const colorimetry::Spectrum& spectrum, double illuminanceLx) {
  // Neither lastUpdateMs_ nor pending_ changes here, so a live frame waiting on the timer can
  // still replace this spectrum.
  shown_ = EvaluateLightQuality(spectrum, illuminanceLx);
  failure_.clear();
  Present();
}

void TLightQualityForm::ApplyTexts() {
  setWindowTitle(QString::fromUtf8(language::Tr(language::Text::QualityTitle, language_)));
  freeze_->setText(QString::fromUtf8(language::Tr(language::Text::QualityFreeze, language_)));
}

void TLightQualityForm::Present() {
  QStringList notes;
  if (shown_) {
    const LightQualityView view = MakeLightQualityView(*shown_, language_, settings_);
    for (int r = 0; r < kRows; ++r) {
      grid_->item(r, 0)->setText(QString::fromStdString(view.rows[r].label));
      grid_->item(r, 1)->setText(QString::fromStdString(view.rows[r].value));
    }
    for (const std::string& n : view.notes) notes << QString::fromStdString(n);
    graphic_->SetResult(shown_->tm30, view.caption, view.hueBins);
  } else {
    // Before the first frame: the labels with empty values.
    const LightQualityView labels = MakeLightQualityView(LightQuality{}, language_, settings_);
    for (int r = 0; r < kRows; ++r) {
      grid_->item(r, 0)->setText(QString::fromStdString(labels.rows[r].label));
      grid_->item(r, 1)->setText(QString());
    }
    // The note is the last evaluation failure if there is one, otherwise the waiting text;
    // ShowSpectrum and a successful frame clear failure_.
    notes << QString::fromStdString(
        failure_.empty()
            ? std::string(language::Tr(language::Text::QualityWaitingSpectrum, language_))
            : failure_);
    // An empty TM-30 result with no caption and no bins, so ToolTipAt returns nothing.
    graphic_->SetResult(colorimetry::Tm30Result{}, {});
  }
  if (Frozen())
    notes.prepend(QString::fromUtf8(language::Tr(language::Text::QualityFrozen, language_)));
  note_->setText(notes.join('\n'));
}

}  // namespace chromalyst::quality
