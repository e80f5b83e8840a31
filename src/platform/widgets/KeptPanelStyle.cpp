#include "platform/widgets/KeptPanelStyle.h"

#include <QPainter>
#include <QStyleOption>
#include <memory>

namespace chromalyst::widgets {

namespace {

// More looks than this means something keeps changing (a palette per
// reading, say): start afresh rather than grow.
constexpr qsizetype kMaxKept = 64;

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
  const QString key = QStringLiteral("%1x%2 %3 %4 %5 %6 %7 %8")
                          .arg(option->rect.width())
                          .arg(option->rect.height())
                          .arg(static_cast<int>(option->state))
                          .arg(option->palette.cacheKey())
                          .arg(ratio)
                          .arg(static_cast<int>(option->direction))
                          .arg(frame != nullptr ? frame->lineWidth : -1)
                          .arg(frame != nullptr ? static_cast<int>(frame->features) : -1);
  auto kept = kept_.constFind(key);
  if (kept == kept_.constEnd()) {
    QPixmap pixmap(option->rect.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
      QPainter p(&pixmap);
      p.setRenderHints(painter->renderHints());
      std::unique_ptr<QStyleOption> moved(frame != nullptr ? new QStyleOptionFrame(*frame)
                                                           : new QStyleOption(*option));
      moved->rect = QRect(QPoint(0, 0), option->rect.size());
      QProxyStyle::drawPrimitive(element, moved.get(), &p, widget);
    }
    ++panelsDrawn_;
    if (kept_.size() >= kMaxKept) kept_.clear();
    kept = kept_.insert(key, pixmap);
  }
  painter->drawPixmap(option->rect.topLeft(), *kept);
}

}  // namespace chromalyst::widgets
