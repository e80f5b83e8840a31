#include "diagrams/ui/LayoutApply.h"

#include <QFont>
#include <QLabel>
#include <QWidget>

namespace chromalyst::diagrams {

void ApplyPlacement(QWidget& widget, const Placement& p) {
  QRect g = widget.geometry();
  if (p.left) g.moveLeft(*p.left);
  if (p.top) g.moveTop(*p.top);
  if (p.width) g.setWidth(*p.width);
  if (p.height) g.setHeight(*p.height);
  widget.setGeometry(g);
  if (p.fontSize) {
    QFont font = widget.font();
    font.setPointSize(qMax(1, *p.fontSize));
    widget.setFont(font);
    if (auto* label = qobject_cast<QLabel*>(&widget)) label->adjustSize();
  }
}

void ApplyPlacements(const std::vector<Placement>& pass, std::span<const NamedWidget> widgets) {
  for (const Placement& p : pass) {
    const QString name = QString::fromUtf8(p.name.data(), qsizetype(p.name.size()));
    for (const NamedWidget& w : widgets) {
      if (w.widget != nullptr && w.name == name) ApplyPlacement(*w.widget, p);
    }
  }
}

}  // namespace chromalyst::diagrams
