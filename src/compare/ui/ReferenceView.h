#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <span>

#include "compare/Differences.h"
#include "compare/KeptReference.h"
#include "compare/Tolerance.h"
#include "link/FrameCodec.h"
#include "platform/format/NumberFormat.h"
#include "platform/language/Language.h"

class QWidget;

namespace chromalyst::chart {
class TChart;
}

namespace chromalyst::compare::ui {

class ReferenceOverlays;
class ReferenceReadout;

// The main window's reference: what it is, the newest good frame compared
// with it, and what shows that (the line in the numbers panel, the chart
// overlays). The reference is prepared once when it is set; each good frame
// is only kept, and the display shows the newest one at most ten times a
// second.
class ReferenceView final : public QObject {
 public:
  struct Host {
    std::function<language::Language()> language;
    std::function<format::FormatSettings()> format;
    std::function<bool()> spectrumShown;  // the diagram view, not the text view
    std::function<StoredMeasurements*()> stored;
    // Keeps the setting for the next run (none: cleared).
    std::function<void(const std::optional<ReferenceSetting>&)> keep;
  };
  static constexpr int kShowEveryMs = 100;

  ReferenceView(QWidget* numbersPanel, chart::TChart& spectrumChart, chart::TChart& uvChart,
                Host host);

  ReferenceReadout& Readout() { return *readout_; }
  ReferenceOverlays& Overlays() { return *overlays_; }

  // Builds the reference and its tolerance and shows them; kept for the next
  // run. Throws InputError, SourceError or Error and changes nothing then.
  void Set(const ReferenceSetting& setting);
  // The setting kept from the last run. When it cannot be built any more
  // (a file gone, a library not reachable) the line says why and the
  // setting stays kept for the next run.
  void Restore(const ReferenceSetting& setting);
  void Clear();

  const std::optional<ReferenceSetting>& Setting() const { return setting_; }
  const std::optional<Reference>& Current() const { return reference_; }
  const Tolerance& CurrentTolerance() const { return tolerance_; }

  // Every good frame the window shows.
  void OfferFrame(std::span<const std::uint8_t, FrameBodySize> body);
  // The newest good frame as a reference, named after this moment; throws
  // Error when no good frame has come.
  KeptReference CurrentFrame() const;

  // The newest good frame against the reference: the differences and the
  // verdict; differences of NaN and no verdict before a frame that shows a
  // colour. None without a reference.
  struct Comparison {
    Differences differences;
    Verdict verdict;
  };
  std::optional<Comparison> CompareNewest() const;

  // The spectrum or the text view was chosen.
  void ShowView();
  void SetLanguage(language::Language lang);

 private:
  void Show(const ReferenceSetting& setting, Reference reference, Tolerance tolerance);
  void ShowNewest();
  // No reference any more, without a word to the line or the settings.
  void Forget();
  std::optional<Light> NewestLight() const;

  Host host_;
  ReferenceReadout* readout_ = nullptr;
  ReferenceOverlays* overlays_ = nullptr;
  std::optional<ReferenceSetting> setting_;
  std::optional<Reference> reference_;
  Tolerance tolerance_;
  std::optional<FrameBody> newest_;
  QTimer pace_;
  QElapsedTimer lastShown_;
};

}  // namespace chromalyst::compare::ui
