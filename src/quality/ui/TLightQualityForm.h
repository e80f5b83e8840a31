#pragma once

// The "Light quality" window: the CCT from the spectrum (with the instrument's
// beside it), Duv, Ra, R9, Rf, Rg, melanopic EDI and DER with what limits
// them, and the TM-30 colour vector graphic. Live frames are
// taken at most once per update interval; the window can be frozen.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "link/LinkPlatform.h"
#include "link/TMeasurement.h"
#include "platform/format/NumberFormat.h"
#include "platform/language/Language.h"
#include "quality/LightQuality.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace chromalyst::quality {

class VectorGraphicView;

class TLightQualityForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kUpdateIntervalMs = 1000;

  // Numbers use the decimal separator of the user's locale. Time comes from
  // the window's clock and timers (a fake pair in tests); both must outlive
  // the form.
  TLightQualityForm(IClock& clock, ITimerService& timers, QWidget* parent = nullptr);

  void SetLanguage(language::Language lang);
  void SetFormatSettings(const format::FormatSettings& settings);

  // A live frame: shown at once when the last update is an interval old,
  // otherwise the newest such frame is shown when the interval is over.
  // Ignored while frozen; while the window is hidden only the newest frame is
  // kept (nothing is computed) and shown when the window opens.
  void OfferFrame(const TMeasurement& frame);
  // A spectrum shown at once (not rate limited, not blocked by freezing).
  void ShowSpectrum(const colorimetry::Spectrum& spectrum, double illuminanceLx);

  bool Frozen() const;
  void SetFrozen(bool frozen);
  // The set on display, if any.
  const std::optional<LightQuality>& Shown() const { return shown_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyFrame(const TMeasurement& frame);
  void ApplyPending();
  void Present();
  void ApplyTexts();
  std::uint32_t SinceUpdateMs() const;
  void WaitForInterval();
  bool PendingTimerRunning() const;

  language::Language language_ = language::Language::English;
  format::FormatSettings settings_;
  std::optional<LightQuality> shown_;
  std::optional<TMeasurement> pending_;
  IClock& clock_;
  ITimerService& timers_;
  std::optional<std::uint32_t> lastUpdateMs_;  // when a frame was last shown
  std::unique_ptr<ITimer> pendingTimer_;       // shows the waiting frame
  std::string failure_;                        // why the last frame could not be evaluated

  QTableWidget* grid_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton* freeze_ = nullptr;
  VectorGraphicView* graphic_ = nullptr;
};

}  // namespace chromalyst::quality
