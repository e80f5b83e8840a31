/*
 * Applies layout placements to Qt widgets. ApplyPlacements pairs each placement with every widget
 * registered under the same element and passes each pair to ApplyPlacement. ApplyPlacement changes
 * only the fields that the placement sets.
 */
#include "diagrams/ui/LayoutApply.h"

#include <QFont>
#include <QLabel>
#include <QWidget>

namespace chromalyst::diagrams {

void ApplyPlacement(QWidget& widget, const Placement& p) {
  QRect g = widget.geometry();
  // moveLeft and moveTop shift the rectangle without changing its size, so position and size stay
  // independent.
  if (p.left) g.moveLeft(*p.left);
  if (p.top) g.moveTop(*p.top);
  if (p.width) g.setWidth(*p.width);
  if (p.height) g.setHeight(*p.height);
  widget.setGeometry(g);
  if (p.fontSize) {
    QFont font = widget.font();
    font.setPointSize(qMax(1, *p.fontSize));
    widget.setFont(font);
    // adjustSize runs after setGeometry, so a label's new font size overrides any width and height
    // set above.
    if (auto* label = qobject_cast<QLabel*>(&widget)) label->adjustSize();
  }
}

void ApplyPlacements(const std::vector<Placement>& pass, std::span<const NamedWidget> widgets) {
  for (const Placement& p : pass) {
    for (const NamedWidget& w : widgets) {
      if (w.widget != nullptr && w.element == p.element) ApplyPlacement(*w.widget, p);
    }
  }
}

}  // namespace chromalyst::diagrams
