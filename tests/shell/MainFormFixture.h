#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>
#include <string>
#include <vector>

#include "fakes/DialogFakes.h"
#include "fakes/LinkFakes.h"
#include "shell/MainUnit.h"

namespace chromalyst::shell::testing {

// A main window on a fake port and fake time; never shown, so no splash and
// no modal loop.
class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest() {
    auto fakePort = std::make_unique<chromalyst::testing::FakePort>(time, portLog);
    port = fakePort.get();
    form = std::make_unique<TMainForm>(dialogs, std::move(fakePort), time, time);
  }

  template <class T = QWidget>
  T* Find(const char* name) const {
    T* element = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(element, nullptr) << name;
    return element;
  }

  QString Text(const char* name) const;
  QColor TextColour(const char* name) const {
    return Find(name)->palette().color(QPalette::WindowText);
  }
  bool Shown(const char* name) const { return !Find(name)->isHidden(); }

  chromalyst::testing::ScriptedDialogs dialogs;
  chromalyst::testing::FakeTime time;
  std::vector<std::string> portLog;  // opens and closes of the fake port
  chromalyst::testing::FakePort* port = nullptr;
  std::unique_ptr<TMainForm> form;
};

}  // namespace chromalyst::shell::testing
