#pragma once

#include <QString>

namespace chromalyst::store::ui {

// `widget` under the object name the layout and the tests know it by.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace chromalyst::store::ui
