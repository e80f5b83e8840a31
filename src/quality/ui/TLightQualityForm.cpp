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

TLightQualityForm::TLightQualityForm(QWidget* parent) : QWidget(parent, Qt::Window) {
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

  pendingTimer_.setSingleShot(true);
  connect(&pendingTimer_, &QTimer::timeout, this, Guarded([this] { ApplyPending(); }));
  connect(freeze_, &QPushButton::toggled, this, [this](bool frozen) {
    if (frozen) {
      pendingTimer_.stop();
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
  if (!sinceUpdate_.isValid() || sinceUpdate_.elapsed() >= kUpdateIntervalMs) {
    ApplyFrame(frame);
    return;
  }
  pending_ = frame;  // the newest frame waits for the interval to end
  if (!pendingTimer_.isActive()) {
    pendingTimer_.start(static_cast<int>(kUpdateIntervalMs - sinceUpdate_.elapsed()));
  }
}

void TLightQualityForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (pending_ && !pendingTimer_.isActive()) ApplyPending();
}

void TLightQualityForm::ApplyPending() {
  if (!pending_ || Frozen() || !isVisible()) return;  // a closed window waits to open
  const TMeasurement frame = *pending_;
  pending_.reset();
  ApplyFrame(frame);
}

void TLightQualityForm::ApplyFrame(const TMeasurement& frame) {
  sinceUpdate_.start();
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
    graphic_->SetResult(shown_->tm30, view.caption);
  } else {
    // Before the first frame: the labels with empty values.
    const LightQualityView labels = MakeLightQualityView(LightQuality{}, language_, settings_);
    for (int r = 0; r < kRows; ++r) {
      grid_->item(r, 0)->setText(QString::fromStdString(labels.rows[r].label));
      grid_->item(r, 1)->setText(QString());
    }
    notes << QString::fromStdString(
        failure_.empty()
            ? std::string(language::Tr(language::Text::QualityWaitingSpectrum, language_))
            : failure_);
    graphic_->SetResult(colorimetry::Tm30Result{}, {});
  }
  if (Frozen())
    notes.prepend(QString::fromUtf8(language::Tr(language::Text::QualityFrozen, language_)));
  note_->setText(notes.join('\n'));
}

}  // namespace chromalyst::quality
