#include "platform/widgets/KeptPanelStyle.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace chromalyst::widgets {

namespace {

// More looks than this means something keeps changing (a palette per
// reading, say): start afresh rather than grow.
constexpr std::size_t kMaxKept = 64;

}  // namespace

KeptPanelStyle::KeptPanelStyle(QObject* parent) : QProxyStyle() {
  setParent(parent);
}

void KeptPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
  if (element != PE_PanelLineEdit || option == nullptr || option->rect.isEmpty() ||
      painter->device() == nullptr) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  const qreal ratio = painter->device()->devicePixelRatioF();
  const Look look{option->rect.size(),
                  static_cast<int>(option->state),
                  option->palette.cacheKey(),
                  ratio,
                  static_cast<int>(option->direction),
                  frame != nullptr ? frame->lineWidth : -1,
                  frame != nullptr ? static_cast<int>(frame->features) : -1};
  auto kept =
      std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.look == look; });
  if (kept == kept_.end()) {
    QPixmap pixmap(option->rect.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
      QPainter p(&pixmap);
      p.setRenderHints(painter->renderHints());
      // Drawn at the pixmap's origin from a copy of the option's own type:
      // QStyleOption has no virtual destructor, so no base pointer may own it.
      const auto drawAtOrigin = [&](QStyleOption& moved) {
        moved.rect = QRect(QPoint(0, 0), option->rect.size());
        QProxyStyle::drawPrimitive(element, &moved, &p, widget);
      };
      if (frame != nullptr) {
        QStyleOptionFrame moved(*frame);
        drawAtOrigin(moved);
      } else {
        QStyleOption moved(*option);
        drawAtOrigin(moved);
      }
    }
    ++panelsDrawn_;
    if (kept_.size() >= kMaxKept) kept_.clear();
    kept_.push_back(Kept{look, pixmap});
    kept = kept_.end() - 1;
  }
  painter->drawPixmap(option->rect.topLeft(), kept->pixmap);
}

}  // namespace chromalyst::widgets
