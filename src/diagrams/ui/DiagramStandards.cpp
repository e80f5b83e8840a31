// The tolerance catalogue on the x,y diagrams: applying a standard, the locus
// overlays it shares series with, and the pass/fail read-out.
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <cmath>

#include "diagrams/AreaJudgement.h"
#include "diagrams/LocusOverlays.h"
#include "diagrams/StandardSelector.h"
#include "diagrams/ui/DiagramSet.h"
#include "platform/widgets/WidgetBuilders.h"

namespace chromalyst::diagrams {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void Fill(chart::TChartSeries* series, const std::vector<XyPoint>& points) {
  if (series == nullptr) return;
  for (XyPoint p : points) series->AddXY(p.x, p.y);
}

}  // namespace

const XyDiagramLabels& DiagramSet::XyLabelsOf(const ToleranceStandard& standard) const {
  return standard.chart == CatalogueChart::Chart1 ? labels_.cie1931 : labels_.zoom;
}

void DiagramSet::ComboBox5Change() {
  if (const ToleranceStandard* standard =
          FindToleranceStandard(comboBox5_->currentText().toStdString())) {
    ApplyStandard(*standard, false);
  } else if (comboBox5Change_) {
    comboBox5Change_();
  }
}

void DiagramSet::ApplyStartStandard() {
  ApplyStandard(*FindToleranceStandard(kStartStandard), true);
}

void DiagramSet::ApplyStandard(const ToleranceStandard& standard, bool startUp) {
  // 1. Empty the series of its polygons, then those of its groups.
  for (SeriesId id : SeriesEmptiedBy(standard)) Series(id)->Clear();
  if (standard.restoresLocusOutline) RestoreChart1Outline();
  // 2. Label and button effects.
  if (standard.cctLabels != CctLabels::Unchanged) {
    for (QLabel* label : labels_.cct) label->setVisible(standard.cctLabels == CctLabels::Shown);
  }
  for (QPushButton* button : gamutButtons_) {
    if (button != nullptr) button->setEnabled(standard.gamutButtonsEnabled);
  }
  // 3. Caption and subtitle.
  const XyDiagramLabels& xy = XyLabelsOf(standard);
  QLabel* caption = xy.lblMSC;
  QLabel* subtitle = xy.lblMSC70;
  caption->setText(FromUtf8(standard.caption));
  caption->adjustSize();
  const bool russian = language_ == language::Language::Russian;
  subtitle->setText(startUp && !russian ? FromUtf8(kStartSubtitleEnglish)
                                        : FromUtf8(standard.Subtitle(language::Code(language_))));
  subtitle->adjustSize();
  // 4. The polygons, series by series.
  for (const ToleranceArea& area : standard.areas) {
    for (const AreaChain& chain : area.chains) Fill(Series(chain.series), chain.points);
    for (const AreaChain& centre : area.centres) Fill(Series(centre.series), centre.points);
  }
  currentStandard_ = &standard;
  ShowAreaJudgement(judgedPoint_);
  if (comboBox5Change_) comboBox5Change_();
}

void DiagramSet::RestoreChart1Outline() {
  if (locusRows_.size() < kLocusOverlayRows) return;  // drawn by DrawLocusOverlays at start
  for (const OverlaySeries& overlay : Chart1LocusOutline(locusRows_)) {
    Fill(Series(overlay.series), overlay.points);
  }
}

void DiagramSet::DrawLocusOverlays(std::span<const XyPoint> locusRows) {
  const std::vector<OverlaySeries> overlays = LocusOverlays(locusRows);
  locusRows_.assign(locusRows.begin(), locusRows.begin() + kLocusOverlayRows);
  for (const OverlaySeries& overlay : overlays) {
    chart::TChartSeries* series = Series(overlay.series);
    // Drawn once at start; clearing first keeps a second call harmless.
    series->Clear();
    Fill(series, overlay.points);
  }
  ShowAreaJudgement(judgedPoint_);
}

void DiagramSet::ShowAreaJudgement(std::optional<XyPoint> point) {
  judgedPoint_ = point;
  const bool judged =
      point && currentStandard_ != nullptr && std::isfinite(point->x) && std::isfinite(point->y);
  QLabel* shown = judged ? XyLabelsOf(*currentStandard_).lblArea : nullptr;
  // Only the label that changes state is hidden or shown: hiding and showing
  // it again for every reading repaints the diagram under it each time.
  for (QLabel* label : {labels_.cie1931.lblArea, labels_.zoom.lblArea})
    if (label != shown) label->hide();
  if (!judged) return;
  const bool russian = language_ == language::Language::Russian;
  const std::optional<std::string_view> area = AreaContaining(*currentStandard_, *point);
  const XyDiagramLabels& xy = XyLabelsOf(*currentStandard_);
  shown->setText(QString::fromStdString(AreaVerdictText(area, russian)));
  widgets::SetTextColour(shown, area ? QColor(0, 128, 0) : QColor(255, 0, 0));
  shown->adjustSize();
  PlaceAreaLabel(shown, xy.lblMSC, xy.LblLambda);
  shown->show();
}

void DiagramSet::PlaceAreaLabel(QLabel* area, QLabel* caption, QLabel* lambda) {
  // Under the caption, kept clear of the dominant-wavelength symbol.
  const int left = qMin(caption->x(), lambda->x() - 6 - area->width());
  area->move(qMax(0, left), caption->y() + caption->height() + 1);
}

QString DiagramSet::AreaReadoutText() const {
  for (QLabel* label : {labels_.cie1931.lblArea, labels_.zoom.lblArea}) {
    if (!label->isHidden()) return label->text();
  }
  return {};
}

}  // namespace chromalyst::diagrams
