/*
 * Tests the function keys on the main window while the manual and splash windows exist. The
 * fixture builds the splash (TLogo) over the form with a fake language store, attaches both
 * windows and pauses acquisition, so that a key which resumes the link shows up as both timers
 * switched on. F1 opens the manual and resumes at once; F2 shows the splash as an about window
 * that holds the link paused until it is closed. While the splash is open, function keys close it
 * instead of running their commands.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "FakeLanguageStore.h"
#include "MainFormFixture.h"
#include "shell/MainCommands.h"
#include "shell/StatusPanel.h"
#include "shell/Unit3.h"
#include "shell/UnitForm_1.h"

namespace chromalyst::shell {
namespace {

// The main window with its real manual and splash windows; the link paused,
// so that a resume shows.
class KeyCommandsTest : public testing::MainFormTest {
 protected:
  KeyCommandsTest() {
    splash = std::make_unique<TLogo>(*form, &store);
    form->SetWindows(&manual, splash.get(), nullptr);
    // Starting paused makes a resume visible as "search on, data on" in LinkState.
    form->Link().PauseAcquisition();
  }
  // Hiding the manual keeps a window from one test from staying visible after it.
  ~KeyCommandsTest() override { manual.hide(); }
  // No handler may have ended in the general error report.
  void TearDown() override {
    for (const auto& box : dialogs.shown)
      ADD_FAILURE() << "message box: " << box.text.toStdString();
  }

  // Both timer states are joined into one string so a single comparison checks them together.
  std::string LinkState() const {
    return std::string(form->Link().SearchTimerEnabled() ? "search on" : "search off") +
           (form->Link().DataTimerEnabled() ? ", data on" : ", data off");
  }

  testing::FakeLanguageStore store;
  TForm_1 manual;
  std::unique_ptr<TLogo> splash;
};

TEST_F(KeyCommandsTest, HelpAndAboutKeysActWithTheirButtonsDisabledAndBracketTheLink) {
  // With both buttons disabled, the keys have to act without going through their buttons.
  form->Status().BtnHelp->setEnabled(false);
  form->Buttons().BitBtn1->setEnabled(false);

  QTest::keyClick(form.get(), Qt::Key_F1);
  EXPECT_TRUE(manual.isVisible()) << "F1 opens the manual without blocking";
  EXPECT_EQ(LinkState(), "search on, data on") << "and resumes at once";
  manual.hide();
  // The link is paused again so that the F2 check starts from the same state as F1.
  form->Link().PauseAcquisition();

  std::string during;
  int interval = 0;
  // F2 blocks until the about window closes; this zero-delay timer runs during that wait, records
  // the link state and the timer interval, then clicks the window to close it, which lets keyClick
  // return.
  QTimer::singleShot(0, splash.get(), [&] {
    during = LinkState();
    interval = splash->Timer1().interval();
    splash->FormClick();
  });
  QTest::keyClick(form.get(), Qt::Key_F2);
  EXPECT_EQ(during, "search off, data off") << "the about window holds the link";
  EXPECT_EQ(interval, TLogo::AboutIntervalMs);
  EXPECT_FALSE(splash->isVisible());
  EXPECT_EQ(LinkState(), "search on, data on");
  // Exactly one language write shows that closing the about window stores the language once.
  EXPECT_EQ(store.writes.size(), 1u) << "its closing stores the language";
}

TEST_F(KeyCommandsTest, FunctionKeysDoNothingWhileTheSplashIsOpen) {
  int saves = 0;
  form->Commands().Set(MainCommand::SaveTable, [&] { ++saves; });
  splash->show();
  // The key goes to the splash's port selector, so the splash and not the main window handles it.
  QTest::keyClick(splash->Ui().cbPort, Qt::Key_F5);
  EXPECT_EQ(saves, 0);
  EXPECT_FALSE(splash->isVisible()) << "the splash closes on the key instead";
  QTest::keyClick(form.get(), Qt::Key_F5);
  EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace chromalyst::shell
