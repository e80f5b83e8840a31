#include "quality/ui/VectorGraphicView.h"

#include <QPainter>
#include <algorithm>

#include "quality/ui/ScenePainter.h"

namespace chromalyst::quality {

VectorGraphicView::VectorGraphicView(QWidget* parent) : QWidget(parent) {
  setObjectName("VectorGraphic");
  setMinimumSize(200, 200);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void VectorGraphicView::SetResult(const colorimetry::Tm30Result& tm30,
                                  std::vector<std::string> caption) {
  tm30_ = tm30;
  caption_ = std::move(caption);
  update();
}

void VectorGraphicView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const int side = std::min(width(), height());
  scene_ = LayOutVectorGraphic(tm30_, caption_, side);
  painter.translate((width() - side) / 2, (height() - side) / 2);
  PaintScene(painter, scene_);
}

}  // namespace chromalyst::quality
