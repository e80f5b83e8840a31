#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "MainFormFixture.h"
#include "shell/Unit3.h"
#include "shell/UnitForm_1.h"

namespace chromalyst::shell {
namespace {

using testing::MainFormTest;

TEST_F(MainFormTest, SplashReadsTheStoredLanguageAndStoresItOnEveryClosing) {
  struct Case {
    const char* stored;
    const char* language;
  };
  const Case cases[] = {{"rus", "rus"}, {"eng", "eng"}, {"", "eng"}, {"deu", "eng"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    WriteStoredLanguage(QString::fromLatin1(c.stored));
    form->State().lblLand = "x";
    TLogo logo(*form);
    EXPECT_EQ(form->State().lblLand, c.language);
    EXPECT_TRUE(logo.Timer1().isActive());
    EXPECT_EQ(logo.Timer1().interval(), 6000);

    form->State().lblLand = "rus";
    logo.show();
    QTest::mouseClick(logo.findChild<QWidget*>(QStringLiteral("Image3")), Qt::LeftButton);
    EXPECT_FALSE(logo.isVisible());
    EXPECT_EQ(ReadStoredLanguage(), QStringLiteral("rus"));
  }
}

TEST_F(MainFormTest, SplashPortChoiceGoesToTheMainWindowAndTheNextSearch) {
  TLogo logo(*form);
  auto* ports = logo.findChild<QComboBox*>(QStringLiteral("cbPort"));
  auto* note = logo.findChild<QLabel*>(QStringLiteral("LblCOM"));
  ASSERT_EQ(ports->count(), 33);
  EXPECT_EQ(ports->itemText(32), QStringLiteral("COM 32"));

  ports->setCurrentIndex(7);
  EXPECT_EQ(form->State().LblCOM, "7");
  EXPECT_EQ(form->State().LblCOMHint, "Manual");
  EXPECT_EQ(note->text(), QStringLiteral("COM port"));
  EXPECT_EQ(note->toolTip(), QStringLiteral("Manual"));
  EXPECT_EQ(form->Link().ManualPort(), 7);

  ports->setCurrentIndex(0);
  EXPECT_EQ(form->State().LblCOM, "0");
  EXPECT_EQ(note->text(), QStringLiteral("COM  1"));
  EXPECT_EQ(note->toolTip(), QStringLiteral("Auto"));
  EXPECT_EQ(form->Link().ManualPort(), 0);
}

TEST(ManualWindow, CharacterKeysCloseItAndScrollKeysDoNot) {
  struct Case {
    Qt::Key key;
    bool closes;
  };
  const Case cases[] = {{Qt::Key_Down, false}, {Qt::Key_PageDown, false}, {Qt::Key_Home, false},
                        {Qt::Key_A, true},     {Qt::Key_Space, true},     {Qt::Key_Escape, true},
                        {Qt::Key_Return, true}};
  TForm_1 manual;
  EXPECT_EQ(manual.windowTitle(), QStringLiteral("Manual "));
  auto* memo = manual.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  ASSERT_NE(memo, nullptr);
  for (const Case& c : cases) {
    manual.show();
    QTest::keyClick(memo, c.key);
    EXPECT_EQ(manual.isVisible(), !c.closes) << c.key;
  }
}

}  // namespace
}  // namespace chromalyst::shell
