#pragma once

#include <QApplication>

namespace chromalyst::diagrams {

// The one application object of a diagram widget test program, created on
// first use. Never destroyed: tearing it down among the other statics at
// exit crashes.
inline QApplication& DiagramTestApp() {
  static int argc = 1;
  static char name[] = "diagrams-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace chromalyst::diagrams
