/*
 * Draws a reference on the spectrum chart and the u'v' diagram, and swaps the spectrum chart's
 * left axis for the ratio view. ShowReference sets the point and the tolerance circle, and keeps
 * the reference spectrum at unit luminance within 380-780 nm. ShowTest later scales that spectrum
 * by the test's luminance sum or plots the ratio. ApplyRatioView is the one place that swaps the
 * axis and puts back the saved title, maximum and increment, and ShowView decides which series and
 * whether the button show.
 */
#include "compare/ui/ReferenceOverlays.h"

#include <QEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/chart/TChart.h"
#include "platform/language/Texts.h"
#include "platform/widgets/WidgetBuilders.h"

namespace chromalyst::compare::ui {
namespace {

// The spectrum chart's wavelength range (375-785 nm) holds these.
constexpr double kOverlayFromNm = 380;
constexpr double kOverlayToNm = 780;
// Each half gets 49 points (i = 0 to 48), and the two halves meet at u' - r and u' + r.
constexpr int kCircleSteps = 48;  // per half
// The ratio view's axis reaches at least this far, in steps of a half.
constexpr double kRatioAxisLeast = 2;
// ShowTest rounds each ratio up to a multiple of this step, so a peak of 2.3 gives a top of 2.5;
// the ratio axis also uses it as its increment.
constexpr double kRatioAxisStep = 0.5;

const QColor kOverlayColour(230, 110, 0);
const QColor kRatioColour(128, 0, 128);
const QColor kReferenceColour(Qt::black);

const QString kGraph = QStringLiteral("Graph");

}  // namespace

// Parented to the spectrum chart, which deletes it. The series are added once here; later calls
// only clear, refill or hide them.
ReferenceOverlays::ReferenceOverlays(chart::TChart& spectrumChart, chart::TChart& uvChart)
    : QObject(&spectrumChart), spectrumChart_(spectrumChart), uvChart_(uvChart) {
  overlay_ = &spectrumChart.AddLineSeries(QStringLiteral("SeriesRefSpectrum"));
  overlay_->SetColour(kOverlayColour);
  overlay_->SetPenWidth(2);
  overlay_->SetPenStyle(Qt::DashLine);
  ratio_ = &spectrumChart.AddLineSeries(QStringLiteral("SeriesRefRatio"));
  ratio_->SetColour(kRatioColour);
  ratio_->SetPenWidth(2);
  unity_ = &spectrumChart.AddLineSeries(QStringLiteral("SeriesRefUnity"));
  unity_->SetColour(Qt::darkGray);
  unity_->SetPenStyle(Qt::DashLine);
  unity_->AddXY(kOverlayFromNm, 1);
  unity_->AddXY(kOverlayToNm, 1);

  circleUpper_ = &uvChart.AddLineSeries(QStringLiteral("LineSeriesRefCircle1"));
  circleLower_ = &uvChart.AddLineSeries(QStringLiteral("LineSeriesRefCircle2"));
  for (chart::TLineSeries* half : {circleUpper_, circleLower_}) half->SetColour(kReferenceColour);
  point_ = &uvChart.AddPointSeries(QStringLiteral("PointSeriesRef"));
  point_->SetColour(kReferenceColour);
  point_->SetOutlineColour(Qt::white);
  point_->SetStyle(chart::PointerStyle::Diamond);
  point_->SetPointerSize(4);

  btnRatio = widgets::MakeButton(&spectrumChart, QStringLiteral("btnRatio"), {}, 0, 1, 80, 16,
                                 widgets::ArialPx(11, true));
  btnRatio->setCheckable(true);
  connect(btnRatio, &QPushButton::toggled, this, [this](bool on) { SetRatioView(on); });
  // Resizes of the chart reach eventFilter, which keeps the button at the right edge.
  spectrumChart.installEventFilter(this);
  PlaceButton();
  Clear();
}

bool ReferenceOverlays::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &spectrumChart_ && event->type() == QEvent::Resize) PlaceButton();
  return QObject::eventFilter(watched, event);
}

void ReferenceOverlays::PlaceButton() {
  // Above the plotting rectangle's right end, clear of the axis labels.
  btnRatio->move(spectrumChart_.width() - btnRatio->width() - 12, 1);
}

void ReferenceOverlays::SetLanguage(language::Language lang) {
  language_ = lang;
  btnRatio->setText(QString::fromUtf8(language::Tr(language::Text::ReferenceRatioButton, lang)));
  btnRatio->setToolTip(QString::fromUtf8(language::Tr(language::Text::ReferenceRatioHint, lang)));
  // Retitles only while the ratio axis is in place; otherwise ApplyRatioView reads language_ when
  // it next swaps the axis.
  if (ratioView_ && hasSpectrum_) {
    spectrumChart_.LeftAxis().SetTitle(
        QString::fromUtf8(language::Tr(language::Text::ReferenceRatioAxis, lang)));
  }
}

void ReferenceOverlays::ShowReference(const Reference& reference, const Tolerance& tolerance) {
  const Light& light = reference.Of();
  point_->Clear();
  point_->AddXY(light.uv.u, light.uv.v);
  circleUpper_->Clear();
  circleLower_->Clear();
  // Without a positive Δu'v' limit, both halves stay empty and only the point shows.
  if (tolerance.maxDuvPrime && *tolerance.maxDuvPrime > 0) {
    const double r = *tolerance.maxDuvPrime;
    for (int i = 0; i <= kCircleSteps; ++i) {
      // From u' - r to u' + r along each half, so u' never decreases.
      const double angle = std::numbers::pi * (1.0 - static_cast<double>(i) / kCircleSteps);
      circleUpper_->AddXY(light.uv.u + r * std::cos(angle), light.uv.v + r * std::sin(angle));
      circleLower_->AddXY(light.uv.u + r * std::cos(angle), light.uv.v - r * std::sin(angle));
    }
  }
  // Emptied first, so a reference with no samples in range leaves hasSpectrum_ false.
  unitLuminance_ = {};
  const colorimetry::Spectrum& unit = reference.AtUnitLuminance();
  for (std::size_t i = 0; i < unit.size(); ++i) {
    if (unit.wavelengths[i] < kOverlayFromNm || unit.wavelengths[i] > kOverlayToNm) continue;
    unitLuminance_.wavelengths.push_back(unit.wavelengths[i]);
    unitLuminance_.values.push_back(unit.values[i]);
  }
  hasSpectrum_ = unitLuminance_.size() > 0;
  overlay_->Clear();
  ratio_->Clear();
  // Swaps the axis back if the new reference has no spectrum, or to the ratio scale if it has one
  // and the view is on.
  ApplyRatioView();
}

void ReferenceOverlays::Clear() {
  for (chart::TChartSeries* s : std::initializer_list<chart::TChartSeries*>{
           overlay_, ratio_, point_, circleUpper_, circleLower_})
    s->Clear();
  unitLuminance_ = {};
  hasSpectrum_ = false;
  ApplyRatioView();
}

void ReferenceOverlays::ShowTest(std::optional<double> testLuminanceSum,
                                 const std::optional<SpectralRatio>& ratio, bool spectrumShown) {
  overlay_->Clear();
  // Unit-luminance values are multiplied by the test's luminance sum; for example, 0.002 × 500
  // gives 1.0. A missing or non-positive sum leaves the overlay empty.
  if (hasSpectrum_ && testLuminanceSum && *testLuminanceSum > 0) {
    for (std::size_t i = 0; i < unitLuminance_.size(); ++i)
      overlay_->AddXY(unitLuminance_.wavelengths[i], unitLuminance_.values[i] * *testLuminanceSum);
  }
  ratio_->Clear();
  double top = kRatioAxisLeast;
  if (ratio) {
    for (std::size_t i = 0; i < ratio->ratio.size(); ++i) {
      ratio_->AddXY(ratio->ratio.wavelengths[i], ratio->ratio.values[i]);
      // A ratio of 2.3 gives ceil(4.6) × 0.5 = 2.5, while 1.7 gives 2.0, which is below the least
      // top of 2.
      top = std::max(top, std::ceil(ratio->ratio.values[i] / kRatioAxisStep) * kRatioAxisStep);
    }
  }
  // The axis moves only when the ratio outgrows it or falls back.
  if (top != ratioTop_) {
    ratioTop_ = top;
    // Adds 2.5 % headroom, so a top of 2.5 gives 2.5625; outside the ratio view the top is only
    // stored for ApplyRatioView.
    if (ratioView_ && hasSpectrum_) spectrumChart_.LeftAxis().SetMaximum(ratioTop_ * 1.025);
  }
  ShowView(spectrumShown);
}

void ReferenceOverlays::ShowView(bool spectrumShown) {
  spectrumShown_ = spectrumShown;
  const bool ratio = ratioView_ && hasSpectrum_;
  overlay_->SetVisible(spectrumShown && hasSpectrum_ && !ratio);
  ratio_->SetVisible(spectrumShown && ratio);
  unity_->SetVisible(spectrumShown && ratio);
  // The button shows in both states of the switch, so the ratio view can be turned off again.
  btnRatio->setVisible(spectrumShown && hasSpectrum_);
}

void ReferenceOverlays::SetRatioView(bool on) {
  if (on == ratioView_) return;
  ratioView_ = on;
  ApplyRatioView();
}

void ReferenceOverlays::ApplyRatioView() {
  {
    // Without the blocker, setChecked would emit toggled and call SetRatioView from inside itself.
    const QSignalBlocker quiet(btnRatio);
    btnRatio->setChecked(ratioView_);
  }
  chart::TChartAxis& axis = spectrumChart_.LeftAxis();
  chart::TChartSeries* graph = spectrumChart_.Series(kGraph);
  const bool ratio = ratioView_ && hasSpectrum_;
  // axisSwapped_ makes the spectrum's axis get saved once, so repeat calls never overwrite it with
  // ratio values.
  if (ratio && !axisSwapped_) {
    axisSwapped_ = true;
    spectrumAxisTitle_ = axis.Title();
    spectrumAxisMaximum_ = axis.Maximum();
    spectrumAxisIncrement_ = axis.Increment();
    if (graph != nullptr) graph->SetVisible(false);
    axis.SetTitle(QString::fromUtf8(language::Tr(language::Text::ReferenceRatioAxis, language_)));
    axis.SetIncrement(kRatioAxisStep);
    // ratioTop_ is 0 until a ShowTest runs, so the axis first reaches 2 × 1.025 = 2.05.
    axis.SetMaximum((ratioTop_ > 0 ? ratioTop_ : kRatioAxisLeast) * 1.025);
  } else if (!ratio && axisSwapped_) {
    axisSwapped_ = false;
    if (graph != nullptr) graph->SetVisible(true);
    axis.SetTitle(spectrumAxisTitle_);
    axis.SetIncrement(spectrumAxisIncrement_);
    axis.SetMaximum(spectrumAxisMaximum_);
  }
  ShowView(spectrumShown_);
}

}  // namespace chromalyst::compare::ui
