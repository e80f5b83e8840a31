// Cursor read-outs of the five charts and the diagram area's part of the
// layout on resize.
#include <QFont>
#include <QLabel>
#include <QLineEdit>

#include "diagrams/CursorReadout.h"
#include "diagrams/ui/DiagramLabels.h"
#include "diagrams/ui/DiagramSet.h"
#include "diagrams/ui/LayoutApply.h"

namespace chromalyst::diagrams {
namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

void SetCaption(QLabel* label, const std::string& text) {
  if (label == nullptr) return;
  label->setText(FromUtf8(text));
  label->adjustSize();
}

}  // namespace

void DiagramSet::SetReadoutLabels(QLabel* lblL, QLabel* lblF, QLabel* lblFotn) {
  lblL_ = lblL;
  lblF_ = lblF;
  lblFotn_ = lblFotn;
}

void DiagramSet::ChartMouseMove(chart::TChart& chart, QPoint pixel) {
  ReadoutChart kind;
  if (&chart == chart_) {
    // In text mode the spectrum chart leaves the read-out alone.
    if (spectrumShown_ && !spectrumShown_()) return;
    kind = ReadoutChart::Spectrum;
  } else if (&chart == chart1_) {
    kind = ReadoutChart::Cie1931;
  } else if (&chart == chart4_) {
    kind = ReadoutChart::Cie1931Zoomed;
  } else if (&chart == chart2_) {
    kind = ReadoutChart::Cie1976;
  } else if (&chart == chart3_) {
    kind = ReadoutChart::CieRg;
  } else {
    return;  // the Special CRI chart has no read-out
  }
  const chart::ChartMapping mapping = chart.Mapping();
  const chart::PixelRect& plot = mapping.Plot();
  const CursorReadoutText text = CursorReadout(
      kind, {plot.left, plot.top, plot.right, plot.bottom},
      {mapping.Horizontal().minimum, mapping.Horizontal().maximum},
      {mapping.Vertical().minimum, mapping.Vertical().maximum}, pixel.x(), pixel.y(), format_);
  SetCaption(lblL_, text.lblL);
  SetCaption(lblF_, text.lblF);
  if (lblF_ != nullptr && lblFotn_ != nullptr) {
    // "ret." follows the second value, on its baseline.
    lblFotn_->move(lblF_->x() + lblF_->width() + 4,
                   lblF_->y() + lblF_->height() - lblFotn_->height() - 2);
  }
  if (text.enableLabels) {
    if (lblL_ != nullptr) lblL_->setEnabled(true);
    if (lblF_ != nullptr) lblF_->setEnabled(true);
  }
  if (lblFotn_ != nullptr && text.lblFotn != FotnEffect::Keep) {
    lblFotn_->setVisible(text.lblFotn == FotnEffect::Show);
  }
}

int DiagramSet::Lbl1931aLeft() const {
  return labels_.zoom.lbl1931->x();
}

void DiagramSet::ApplyLayout(const std::vector<Placement>& pass) {
  ApplyPlacements(pass, layoutWidgets_);
  PlaceWavelengthLabels();
  PlaceCriFields(*chart5_, labels_.criFields);
  KeepWhiteBesideIlluminant(*labels_.LblIllum, *labels_.lblWhite);
  // The area read-out stays under the caption that has just moved.
  ShowAreaJudgement(judgedPoint_);
}

}  // namespace chromalyst::diagrams
