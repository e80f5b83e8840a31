#pragma once

#include <span>
#include <vector>

#include "diagrams/ResizeLayout.h"

class QWidget;

namespace chromalyst::diagrams {

// A control the layout pass may move, with the element the rules name it by.
struct NamedWidget {
  LayoutElement element;
  QWidget* widget = nullptr;
};

// Applies one placement to a control: the members it sets change, the others
// stay; a font size (points) resizes a label to its text.
void ApplyPlacement(QWidget& widget, const Placement& placement);

// Applies every placement of the pass whose element is in `widgets`, in the
// order of the pass.
void ApplyPlacements(const std::vector<Placement>& pass, std::span<const NamedWidget> widgets);

}  // namespace chromalyst::diagrams
