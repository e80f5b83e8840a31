#pragma once

#include <QObject>
#include <optional>

#include "compare/Differences.h"
#include "compare/Tolerance.h"
#include "platform/language/Language.h"

class QPushButton;

namespace chromalyst::chart {
class TChart;
class TLineSeries;
class TPointSeries;
}  // namespace chromalyst::chart

namespace chromalyst::compare::ui {

// What a reference adds to the charts: on the spectrum chart `Chart` its
// spectrum at the test's luminance (SeriesRefSpectrum), or in the ratio view
// the test over the reference (SeriesRefRatio, with SeriesRefUnity at 1) in
// place of the live spectrum; on the CIE 1976 diagram `Chart2` its point
// (PointSeriesRef) and the tolerance circle. Chart series keep their points
// in order of u', so the circle is two line series, its upper and lower
// halves (LineSeriesRefCircle1, LineSeriesRefCircle2).
class ReferenceOverlays final : public QObject {
 public:
  ReferenceOverlays(chart::TChart& spectrumChart, chart::TChart& uvChart);

  // The ratio view's switch, on the spectrum chart's top edge: shown while
  // the reference has a spectrum and the chart shows the spectrum.
  QPushButton* btnRatio = nullptr;

  // A new reference (or tolerance): its point and circle; the spectrum
  // overlay waits for a test to scale it to.
  void ShowReference(const Reference& reference, const Tolerance& tolerance);
  void Clear();
  // Per shown reading: the reference's spectrum at the luminance sum of the
  // test's spectrum (none: no spectrum to scale to), the ratio, and whether
  // the chart shows the spectrum (not the text view).
  void ShowTest(std::optional<double> testLuminanceSum, const std::optional<SpectralRatio>& ratio,
                bool spectrumShown);
  // Changes of the view alone, between readings.
  void ShowView(bool spectrumShown);

  bool RatioView() const { return ratioView_; }
  void SetRatioView(bool on);
  void SetLanguage(language::Language lang);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyRatioView();
  void PlaceButton();

  chart::TChart& spectrumChart_;
  chart::TChart& uvChart_;
  chart::TLineSeries* overlay_ = nullptr;
  chart::TLineSeries* ratio_ = nullptr;
  chart::TLineSeries* unity_ = nullptr;
  chart::TPointSeries* point_ = nullptr;
  chart::TLineSeries* circleUpper_ = nullptr;
  chart::TLineSeries* circleLower_ = nullptr;
  colorimetry::Spectrum unitLuminance_;  // the reference's, within the chart's range
  bool hasSpectrum_ = false;
  bool spectrumShown_ = true;
  bool ratioView_ = false;
  double ratioTop_ = 0;
  language::Language language_ = language::Language::English;
  // The left axis as the live spectrum has it, put back after the ratio view.
  bool axisSwapped_ = false;
  QString spectrumAxisTitle_;
  double spectrumAxisMaximum_ = 0;
  double spectrumAxisIncrement_ = 0;
};

}  // namespace chromalyst::compare::ui
