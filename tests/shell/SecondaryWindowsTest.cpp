/*
 * Drives the splash window TLogo and the manual window, with the splash built over the main form
 * provided by MainFormTest. The splash tests write a stored language, construct a splash, and
 * check several results: what the main form's state and first chart title became, which clicks
 * hide the splash, and how the port combo box hands its choice to the form's state and link. Every
 * splash in a test works on the same form, so each case first resets the state it checks.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "MainFormFixture.h"
#include "diagrams/ui/DiagramSet.h"
#include "platform/chart/TChart.h"
#include "shell/Unit3.h"
#include "shell/UnitForm_1.h"

namespace chromalyst::shell {
namespace {

using testing::MainFormTest;

TEST_F(MainFormTest, SplashReadsTheStoredLanguageAndStoresItOnEveryClosing) {
  struct Case {
    const char* stored;
    const char* language;
    const char* chart1Title;
  };
  // Only an exact "rus" chooses Russian. An empty or unknown stored value gives English, and the
  // first chart's title follows whichever language was chosen.
  const Case cases[] = {
      {"rus", "rus", "Диаграмма хроматичности в системе x,y (МКО-31)"},
      {"eng", "eng", "CIE 1931 xy Chromaticity Diagram"},
      {"", "eng", "CIE 1931 xy Chromaticity Diagram"},
      {"deu", "eng", "CIE 1931 xy Chromaticity Diagram"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    WriteStoredLanguage(QString::fromLatin1(c.stored));
    // "x" is neither language, so the check after construction proves the splash itself set
    // lblLand.
    form->State().lblLand = "x";
    TLogo logo(*form);
    EXPECT_EQ(form->State().lblLand, c.language);
    EXPECT_EQ(form->Diagrams().Chart1()->Title(), QString::fromUtf8(c.chart1Title));
    EXPECT_TRUE(logo.Timer1().isActive());
    EXPECT_EQ(logo.Timer1().interval(), 6000);

    // Setting "rus" after construction and then closing by a click on the photo shows that closing
    // stores the form's current language, not the one read at start.
    form->State().lblLand = "rus";
    logo.show();
    QTest::mouseClick(logo.findChild<QWidget*>(QStringLiteral("Image3")), Qt::LeftButton);
    EXPECT_FALSE(logo.isVisible());
    EXPECT_EQ(ReadStoredLanguage(), QStringLiteral("rus"));
  }
}

TEST_F(MainFormTest, SplashClosesOnlyOnClicksOnItselfThePhotoAndTheContactBlock) {
  TLogo logo(*form);
  struct Case {
    const char* element;  // nullptr: the window itself
    QPoint at;            // in the element
    Qt::MouseButton button;
    bool closes;
  };
  // Left clicks on the window, the photo Image3 and the text Memo1 close it. A right click, or
  // clicks on the flag, a link, the panel or the setting label, leave it open.
  const Case cases[] = {
      {nullptr, {5, 5}, Qt::LeftButton, true},      {"Image3", {10, 10}, Qt::LeftButton, true},
      {"Memo1", {50, 50}, Qt::LeftButton, true},    {nullptr, {5, 5}, Qt::RightButton, false},
      {"ImgENG", {5, 5}, Qt::LeftButton, false},    {"Label5", {5, 5}, Qt::LeftButton, false},
      {"Panel2", {300, 10}, Qt::LeftButton, false}, {"LblSet", {5, 5}, Qt::LeftButton, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element != nullptr ? c.element : "window");
    logo.show();
    QWidget* target = &logo;
    if (c.element != nullptr) target = logo.findChild<QWidget*>(QString::fromLatin1(c.element));
    ASSERT_NE(target, nullptr);
    // A plain text edit receives mouse input on its viewport, so the click is aimed there rather
    // than at the edit widget.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(target)) target = memo->viewport();
    QTest::mouseClick(target, c.button, {}, c.at);
    EXPECT_EQ(logo.isVisible(), !c.closes);
  }
  logo.hide();

  // Two of the links get the hand at creation; the other keeps the design's.
  EXPECT_EQ(logo.findChild<QWidget*>(QStringLiteral("Label2"))->cursor().shape(),
            Qt::PointingHandCursor);
  EXPECT_EQ(logo.findChild<QWidget*>(QStringLiteral("Label5"))->cursor().shape(),
            Qt::PointingHandCursor);
  EXPECT_EQ(logo.findChild<QWidget*>(QStringLiteral("Label4"))->cursor().shape(), Qt::BusyCursor);
}

TEST_F(MainFormTest, SplashPortChoiceGoesToTheMainWindowAndTheNextSearch) {
  TLogo logo(*form);
  auto* ports = logo.findChild<QComboBox*>(QStringLiteral("cbPort"));
  auto* note = logo.findChild<QLabel*>(QStringLiteral("LblCOM"));
  // 33 items: index 0 plus COM 1 to COM 32, with the text of item n naming port n.
  ASSERT_EQ(ports->count(), 33);
  EXPECT_EQ(ports->itemText(32), QStringLiteral("COM 32"));

  // Index 7 is COM 7. The form state records "7" with a Manual hint and the link's manual port
  // becomes 7, while the label keeps its "COM port" caption.
  ports->setCurrentIndex(7);
  EXPECT_EQ(form->State().LblCOM, "7");
  EXPECT_EQ(form->State().LblCOMHint, "Manual");
  EXPECT_EQ(note->text(), QStringLiteral("COM port"));
  EXPECT_EQ(note->toolTip(), QStringLiteral("Manual"));
  EXPECT_EQ(form->Link().ManualPort(), 7);

  // Index 0 is the automatic search. The state returns to "0" and the manual port to 0, and the
  // label shows "COM  1" with an Auto hint.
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
  // Navigation keys keep the window open; character keys, Space, Escape and Return hide it.
  const Case cases[] = {{Qt::Key_Down, false}, {Qt::Key_PageDown, false}, {Qt::Key_Home, false},
                        {Qt::Key_A, true},     {Qt::Key_Space, true},     {Qt::Key_Escape, true},
                        {Qt::Key_Return, true}};
  TForm_1 manual;
  EXPECT_EQ(manual.windowTitle(), QStringLiteral("Manual "));
  auto* memo = manual.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  ASSERT_NE(memo, nullptr);
  // Each case shows the window with show() alone and sends the key straight to the Memo1 found by
  // object name.
  for (const Case& c : cases) {
    manual.show();
    QTest::keyClick(memo, c.key);
    EXPECT_EQ(manual.isVisible(), !c.closes) << c.key;
  }
}

}  // namespace
}  // namespace chromalyst::shell
