#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <initializer_list>
#include <memory>

#include "fakes/DialogFakes.h"
#include "fakes/LinkFakes.h"
#include "link/FrameCodec.h"
#include "measurement/FramePipeline.h"
#include "measurement/ui/LiveDisplay.h"
#include "shell/MainUnit.h"

namespace chromalyst::measurement::ui::testing {

// A red luminance measurement: 9999.1 cd/m², x 0.64, y 0.33, X/Y/Z distinct,
// 2000 K, and a spectrum sent from 780 nm down to 480 nm.
FrameFields RedLuminance();
// The same fields with the checksum spoilt.
FrameBody BadChecksum(const FrameFields& fields);

// The live display on a main window with a fake port and fake time;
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
    T* element = form->findChild<T*>(QString::fromLatin1(name));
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

  chromalyst::testing::ScriptedDialogs dialogs;
  chromalyst::testing::FakeTime time;
  std::vector<std::string> portLog;
  std::unique_ptr<shell::TMainForm> form;
  LiveDisplay* display = nullptr;  // the window's own
};

}  // namespace chromalyst::measurement::ui::testing
