/*
 * Holds a TM-30 result with its caption and hue-bin texts, and draws the graphic in the largest
 * square centred in the widget. ToolTipAt maps a point in that square to its hue bin's text, and
 * event shows that text as the tooltip.
 */
#include "quality/ui/VectorGraphicView.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "quality/ui/ScenePainter.h"

namespace chromalyst::quality {

VectorGraphicView::VectorGraphicView(QWidget* parent) : QWidget(parent) {
  setObjectName("VectorGraphic");
  setMinimumSize(200, 200);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void VectorGraphicView::SetResult(const colorimetry::Tm30Result& tm30,
                                  std::vector<std::string> caption,
                                  std::vector<std::string> hueBins) {
  tm30_ = tm30;
  caption_ = std::move(caption);
  hueBins_ = std::move(hueBins);
  update();
}

QString VectorGraphicView::ToolTipAt(QPoint point) const {
  // Tooltips need exactly one text per hue bin; with any other count, none is shown.
  if (hueBins_.size() != std::size_t(colorimetry::kHueBinCount)) return {};
  const int side = std::min(width(), height());
  // The square's offset is rounded down as in paintEvent, so the sectors match the drawing: a 300
  // × 200 widget gives side 200 and centre (150, 100).
  const QPointF centre((width() - side) / 2 + side / 2.0, (height() - side) / 2 + side / 2.0);
  const double dx = point.x() - centre.x();
  const double dy = centre.y() - point.y();  // the plane's b' points up
  if (std::hypot(dx, dy) > side / 2.0) return {};
  double angle = std::atan2(dy, dx);
  if (angle < 0) angle += 2 * std::numbers::pi;
  // The angle counts anticlockwise from the positive a' axis; with N bins, 90° falls in bin N/4,
  // and the clamp keeps an angle that rounds to a full turn in the last bin.
  const auto bin = std::min(std::size_t(angle / (2 * std::numbers::pi) * colorimetry::kHueBinCount),
                            hueBins_.size() - 1);
  return QString::fromStdString(hueBins_[bin]);
}

bool VectorGraphicView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(help->pos());
    if (text.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
  }
  return QWidget::event(event);
}

void VectorGraphicView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const int side = std::min(width(), height());
  const Scene scene = LayOutVectorGraphic(tm30_, caption_, side);
  painter.translate((width() - side) / 2, (height() - side) / 2);
  PaintScene(painter, scene);
}

}  // namespace chromalyst::quality
