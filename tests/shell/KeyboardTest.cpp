#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "MainFormFixture.h"
#include "shell/MainCommands.h"
#include "shell/UnitForm_1.h"

namespace chromalyst::shell {
namespace {

using testing::MainFormTest;

TEST_F(MainFormTest, CtrlKeysActOncePerPressWhereverTheFocusIsAndTheElementStillGetsThem) {
  int saves = 0;
  form->Commands().Set(MainCommand::SaveTable, [&] { ++saves; });

  QTest::keyClick(Find("EdtLum"), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(form->State().lblVisual, "0");
  QTest::keyClick(Find("EdtLum"), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(form->State().lblVisual, "1");
  EXPECT_EQ(saves, 1);
  // Deep in the status panel (the selector's own text field, its selector,
  // the panel, the window would each see the press): still once.
  auto* selector = Find<QComboBox>("ComboBox4");
  QTest::keyClick(selector->lineEdit(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 2);

  // The field gets the key after the window: typed once, selected as usual.
  auto* comEdit = Find<QLineEdit>("COMEdit");
  comEdit->clear();
  QTest::keyClick(comEdit, Qt::Key_7);
  EXPECT_EQ(comEdit->text(), QStringLiteral("7"));
  QTest::keyClick(comEdit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(comEdit->selectedText(), QStringLiteral("7"));
  // Ctrl alone is a view key too.
  QTest::keyClick(comEdit, Qt::Key_Q, Qt::ControlModifier);
  QTest::keyClick(comEdit, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(form->State().lblVisual, "1");
  EXPECT_EQ(saves, 2);
}

TEST_F(MainFormTest, FunctionKeysRunTheirCommandsWhateverTheButtonsAndButtonsRunTheSame) {
  std::vector<std::string> ran;
  const std::pair<MainCommand, const char*> commands[] = {
      {MainCommand::OpenWorkbook, "F3"}, {MainCommand::Export, "F4"},
      {MainCommand::SaveTable, "F5"},    {MainCommand::SaveDiagram, "F6"},
      {MainCommand::Snapshot, "F7"},     {MainCommand::Cri, "F8"},
  };
  for (const auto& [command, name] : commands) {
    form->Commands().Set(command, [&ran, name = name] { ran.push_back(name); });
  }
  // btnOpen, btnGraph and btnCRI are disabled at design; their keys act.
  for (const char* button : {"btnOpen", "btnGraph", "btnCRI"})
    ASSERT_FALSE(Find(button)->isEnabled());
  for (int key = Qt::Key_F3; key <= Qt::Key_F8; ++key) {
    QTest::keyClick(Find("EdtX"), static_cast<Qt::Key>(key));
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"F3", "F4", "F5", "F6", "F7", "F8"}));
  // A function key reaches no element: the field kept its text.
  EXPECT_EQ(Text("EdtX"), QStringLiteral("0.000"));

  ran.clear();
  for (const char* button : {"btnTable", "btnExcel", "BtnPrtSc", "btnGraph", "btnCRI"}) {
    QTest::mouseClick(Find(button), Qt::LeftButton);
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"F5", "F4", "F7"}));

  // With Ctrl a function key is no action but a view key; an empty slot does
  // nothing.
  ran.clear();
  QTest::keyClick(Find("EdtX"), Qt::Key_Q, Qt::ControlModifier);
  QTest::keyClick(Find("EdtX"), Qt::Key_F5, Qt::ControlModifier);
  EXPECT_EQ(form->State().lblVisual, "1");
  form->Commands().Set(MainCommand::Export, {});
  QTest::keyClick(Find("EdtX"), Qt::Key_F4);
  EXPECT_TRUE(ran.empty());
}

TEST_F(MainFormTest, F1ShowsTheOneManualWindowAndKeysActThereToo) {
  TForm_1 manual;
  form->SetWindows(&manual, nullptr, nullptr);
  form->Link().ResumeAcquisition();
  QTest::keyClick(Find("EdtLum"), Qt::Key_F1);
  EXPECT_TRUE(manual.isVisible());
  EXPECT_TRUE(form->Link().SearchTimerEnabled()) << "acquisition resumes at once";
  QTest::mouseClick(Find("BtnHelp"), Qt::LeftButton);
  EXPECT_TRUE(manual.isVisible());

  int saves = 0;
  form->Commands().Set(MainCommand::SaveTable, [&] { ++saves; });
  auto* text = manual.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  ASSERT_NE(text, nullptr);
  QTest::keyClick(text, Qt::Key_F5);
  EXPECT_EQ(saves, 1);
  // The Ctrl view keys belong to the main window alone.
  QTest::keyClick(text, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(form->State().lblVisual, "1");
  manual.hide();
}

TEST(MainCommands, FunctionKeysF1ToF10MapToTheCommandsInOrder) {
  EXPECT_EQ(MainCommands::ForFunctionKey(Qt::Key_F1), MainCommand::Help);
  EXPECT_EQ(MainCommands::ForFunctionKey(Qt::Key_F5), MainCommand::SaveTable);
  EXPECT_EQ(MainCommands::ForFunctionKey(Qt::Key_F8), MainCommand::Cri);
  EXPECT_EQ(MainCommands::ForFunctionKey(Qt::Key_F9), MainCommand::LightQuality);
  EXPECT_EQ(MainCommands::ForFunctionKey(Qt::Key_F10), MainCommand::Reference);
  EXPECT_FALSE(MainCommands::ForFunctionKey(Qt::Key_F11).has_value());
  EXPECT_FALSE(MainCommands::ForFunctionKey(Qt::Key_F12).has_value());
  EXPECT_FALSE(MainCommands::ForFunctionKey(Qt::Key_Escape).has_value());
}

}  // namespace
}  // namespace chromalyst::shell
