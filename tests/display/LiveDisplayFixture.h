#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <string>

#include "diagrams/ui/DiagramSet.h"
#include "fakes/DialogFakes.h"
#include "fakes/LinkFakes.h"
#include "link/FrameCodec.h"
#include "measurement/FramePipeline.h"
#include "measurement/ui/LiveDisplay.h"
#include "measurement/ui/RgbModelGroup.h"
#include "shell/MainUnit.h"

namespace chromalyst::measurement::ui::testing {

// A red luminance measurement: 9999.1 cd/m², x 0.64, y 0.33, X/Y/Z distinct,
// 2000 K, and a spectrum sent from 780 nm down to 480 nm.
FrameFields RedLuminance();
// The same fields with the checksum spoilt.
FrameBody BadChecksum(const FrameFields& fields);

// The live display on the panels it writes: the numbers panel, the RGB
// model group and the diagram set, with the window's btnGraph and lblFotn;
// never shown.
class LiveDisplayTest : public ::testing::Test {
 public:
  struct Expected {
    const char* name;
    const char* text;
  };

 protected:
  LiveDisplayTest();

  bool Push(const FrameFields& fields);
  bool Push(const FrameBody& body);

  template <class T = QWidget>
  T* Find(const char* name) const {
    T* element = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(element, nullptr) << name;
    return element;
  }
  // Caption of a label or button, text of an edit field or a selector.
  QString Text(const char* name) const;
  bool Shown(const char* name) const { return !Find(name)->isHidden(); }
  bool Enabled(const char* name) const { return Find(name)->isEnabled(); }
  // "(x;y)" for each point of a series, in the series' order.
  std::string Points(const char* series) const;
  void SelectDiagram(const char* text);
  void ExpectTexts(std::initializer_list<Expected> expected) const;
  // Both axes of the spectrum chart shown (they are switched together).
  bool AxesShown() const;

  // The window state the display reads and writes.
  struct WindowState {
    std::string lblVisual = "1";
    std::string lblMode = "0";
    std::string lblLand = "eng";
    bool Labk = false;
    std::string LbTcc = "0";
    FrameState Frame;
  };

  QWidget window;
  WindowState state;
  diagrams::DiagramSet* diagrams = nullptr;  // children of the window
  std::unique_ptr<RgbModelGroup> rgb;
  std::unique_ptr<LiveDisplay> display;
};

}  // namespace chromalyst::measurement::ui::testing
