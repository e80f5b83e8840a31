#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "FakeLanguageStore.h"
#include "MainFormFixture.h"
#include "measurement/ui/NumbersPanel.h"
#include "shell/MainCommands.h"
#include "shell/StatusPanel.h"
#include "shell/Unit3.h"
#include "shell/UnitForm_1.h"

namespace chromalyst::shell {
namespace {

// The main window with its manual and splash windows, every command button
// disabled, and the commands of the other folders recorded in their slots.
class KeyCommandsTest : public testing::MainFormTest {
 protected:
  // No handler may have ended in the general error report.
  void TearDown() override {
    for (const auto& box : dialogs.shown)
      ADD_FAILURE() << "message box: " << box.text.toStdString();
  }
  KeyCommandsTest() {
    splash = std::make_unique<TLogo>(*form, &store);
    form->SetWindows(&manual, splash.get(), nullptr);
    const MainButtons& buttons = form->Buttons();
    for (QPushButton* button :
         {form->Status().BtnHelp, buttons.BitBtn1, form->Numbers().btnOpen, buttons.btnExcel,
          buttons.btnTable, buttons.btnGraph, buttons.BtnPrtSc, form->Numbers().btnCRI}) {
      button->setEnabled(false);
    }
    for (MainCommand command :
         {MainCommand::OpenWorkbook, MainCommand::Export, MainCommand::SaveTable,
          MainCommand::SaveDiagram, MainCommand::Snapshot, MainCommand::Cri}) {
      form->Commands().Set(command, [this, command] { run.push_back(command); });
    }
    form->Link().PauseAcquisition();
  }
  ~KeyCommandsTest() override { manual.hide(); }

  std::string LinkState() const {
    return std::string(form->Link().SearchTimerEnabled() ? "search on" : "search off") +
           (form->Link().DataTimerEnabled() ? ", data on" : ", data off");
  }

  testing::FakeLanguageStore store;
  TForm_1 manual;
  std::unique_ptr<TLogo> splash;
  std::vector<MainCommand> run;
};

TEST_F(KeyCommandsTest, FunctionKeysRunTheirCommandsWhileTheButtonsAreDisabled) {
  QTest::keyClick(form.get(), Qt::Key_F1);
  EXPECT_TRUE(manual.isVisible()) << "F1 opens the manual without blocking";
  // Paused before, so both timers on prove the resume.
  EXPECT_EQ(LinkState(), "search on, data on") << "and resumes at once";
  manual.hide();
  form->Link().PauseAcquisition();

  std::string during;
  int interval = 0;
  QTimer::singleShot(0, splash.get(), [&] {
    during = LinkState();
    interval = splash->Timer1().interval();
    splash->FormClick();
  });
  QTest::keyClick(form.get(), Qt::Key_F2);
  EXPECT_EQ(during, "search off, data off") << "the about window pauses the link";
  EXPECT_EQ(interval, TLogo::AboutIntervalMs);
  EXPECT_EQ(LinkState(), "search on, data on");

  for (Qt::Key key : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8}) {
    QTest::keyClick(form.get(), key);
  }
  EXPECT_EQ(run, (std::vector<MainCommand>{MainCommand::OpenWorkbook, MainCommand::Export,
                                           MainCommand::SaveTable, MainCommand::SaveDiagram,
                                           MainCommand::Snapshot, MainCommand::Cri}));
}

TEST_F(KeyCommandsTest, FunctionKeysActWhileTheManualIsActiveAndKeepItOpen) {
  QTest::keyClick(form.get(), Qt::Key_F1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&manual));
  ASSERT_EQ(QApplication::focusWidget(), manual.Memo1());
  QTest::keyClick(manual.Memo1(), Qt::Key_F5);
  QTest::keyClick(manual.Memo1(), Qt::Key_F8);
  EXPECT_EQ(run, (std::vector<MainCommand>{MainCommand::SaveTable, MainCommand::Cri}));
  EXPECT_TRUE(manual.isVisible());
  // F1 again: the same window, still open; a letter closes it.
  QTest::keyClick(manual.Memo1(), Qt::Key_F1);
  EXPECT_TRUE(manual.isVisible());
  QTest::keyClick(manual.Memo1(), Qt::Key_X);
  EXPECT_FALSE(manual.isVisible());
}

TEST_F(KeyCommandsTest, FunctionKeysDoNothingWhileTheSplashIsOpen) {
  splash->show();
  QTest::keyClick(splash->Ui().cbPort, Qt::Key_F5);
  EXPECT_TRUE(run.empty());
  EXPECT_FALSE(splash->isVisible()) << "the splash closes on the key instead";
}

TEST_F(KeyCommandsTest, CtrlSSwitchesToTheSpectrumAndSavesOnce) {
  QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(form->State().lblVisual, "0");
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(form->State().lblVisual, "1");
  EXPECT_EQ(run, std::vector<MainCommand>{MainCommand::SaveTable});
  // Without Ctrl, S is no command.
  QTest::keyClick(form.get(), Qt::Key_S);
  EXPECT_EQ(run.size(), 1u);
}

}  // namespace
}  // namespace chromalyst::shell
