/*
 * Checks the manual window TForm_1 in three ways. It tests which keys pressed in its text box hide
 * the window, and that reopening keeps the scroll position and screen place without creating a
 * second window. It also checks that the static manual text lists every hot key in both languages,
 * along with the maker's contact block. ShowActive runs before every key press because a closing
 * key leaves the window hidden, and a key sent to an inactive window would prove nothing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <vector>

#include "shell/MainCommands.h"
#include "shell/MakerData.h"
#include "shell/UnitForm_1.h"

namespace chromalyst::shell {
namespace {

// Opens the window through ShowManual and requires that it becomes active with Memo1 holding
// focus, so the key clicks that follow reach the text box.
void ShowActive(TForm_1& manual) {
  manual.ShowManual();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&manual));
  ASSERT_EQ(QApplication::focusWidget(), manual.Memo1());
}

TEST(ManualWindow, CharacterKeysCloseItAndScrollKeysDoNot) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool closes;
  };
  // Scroll and navigation keys, including a lone Shift press, must leave the window open.
  // Printable characters, Space, Return, Escape, Backspace and Ctrl+A close it.
  const Case cases[] = {
      {Qt::Key_Down, Qt::NoModifier, false},     {Qt::Key_Up, Qt::NoModifier, false},
      {Qt::Key_PageDown, Qt::NoModifier, false}, {Qt::Key_PageUp, Qt::NoModifier, false},
      {Qt::Key_Home, Qt::NoModifier, false},     {Qt::Key_End, Qt::NoModifier, false},
      {Qt::Key_Shift, Qt::NoModifier, false},    {Qt::Key_A, Qt::NoModifier, true},
      {Qt::Key_7, Qt::NoModifier, true},         {Qt::Key_Space, Qt::NoModifier, true},
      {Qt::Key_Return, Qt::NoModifier, true},    {Qt::Key_Escape, Qt::NoModifier, true},
      {Qt::Key_Backspace, Qt::NoModifier, true}, {Qt::Key_A, Qt::ControlModifier, true},
  };
  TForm_1 manual;
  EXPECT_EQ(manual.windowTitle(), QStringLiteral("Manual "));
  EXPECT_EQ(manual.size(), QSize(607, 442));
  // The same window object is reopened for each case, so each case also checks that a window
  // closed by the previous key can be shown and focused again.
  for (const Case& c : cases) {
    SCOPED_TRACE(QTest::toString(QKeySequence(c.key | c.modifiers)));
    ShowActive(manual);
    QTest::keyClick(manual.Memo1(), c.key, c.modifiers);
    EXPECT_EQ(manual.isVisible(), !c.closes);
  }
}

TEST(ManualWindow, ShowingAgainBringsTheSameWindowBackScrolledWhereItWasLeft) {
  TForm_1 manual;
  ShowActive(manual);
  QScrollBar* bar = manual.Memo1()->verticalScrollBar();
  // The scroll check needs text taller than the box; with a maximum of 0 the three PageDown
  // presses could not move the bar.
  ASSERT_GT(bar->maximum(), 0) << "the manual is longer than its box";
  for (int i = 0; i < 3; ++i) QTest::keyClick(manual.Memo1(), Qt::Key_PageDown);
  const int scrolled = bar->value();
  EXPECT_GT(scrolled, 0);
  const QPoint place = manual.pos();
  QTest::keyClick(manual.Memo1(), Qt::Key_Q);
  ASSERT_FALSE(manual.isVisible());
  ShowActive(manual);
  ShowActive(manual);  // F1 while it is open: the same window, in front
  EXPECT_EQ(bar->value(), scrolled);
  EXPECT_EQ(manual.pos(), place);
  // Counts visible top-level TForm_1 widgets to confirm that the two reopenings created no second
  // manual window.
  int manuals = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<TForm_1*>(top) != nullptr && top->isVisible()) ++manuals;
  }
  EXPECT_EQ(manuals, 1);
}

TEST(ManualWindow, TextNamesEveryKeyInBothLanguagesAndTheMakersContacts) {
  const QString text = TForm_1::ManualText();
  // Each binding once in the Russian and once in the English hot-key list:
  // every function key the main window answers, and the Ctrl keys.
  QStringList bindings = {QStringLiteral("Ctrl+Q / Ctrl "), QStringLiteral("Ctrl+S ")};
  // The expected bindings follow MainCommands. Each of F1 to F35 that ForFunctionKey answers adds
  // an entry; for Key_F9 the number is Key_F9 - Key_F1 + 1 = 9, giving "F9 ".
  for (int key = Qt::Key_F1; key <= Qt::Key_F35; ++key) {
    if (MainCommands::ForFunctionKey(key))
      bindings << QStringLiteral("F%1 ").arg(key - Qt::Key_F1 + 1);
  }
  EXPECT_TRUE(bindings.contains(QStringLiteral("F9 ")));
  for (const QString& binding : bindings) {
    SCOPED_TRACE(binding.toStdString());
    // The leading newline counts a binding only where it starts a line. A count of 2 means exactly
    // one entry in each language's list.
    EXPECT_EQ(text.count(QStringLiteral("\n") + binding), 2);
  }
  for (const char* phrase : {"115200 baud, 8 data bits, no parity, 1 stop bit, no handshake",
                             "COM 1 to 8", "390 to 760 nm", "CRI_KQ.xls"}) {
    EXPECT_TRUE(text.contains(QString::fromLatin1(phrase))) << phrase;
  }
  // Both contact blocks, English and Russian, must appear whole, joined line by line exactly as
  // ContactBlock returns them.
  for (bool russian : {false, true}) {
    EXPECT_TRUE(text.contains(ContactBlock(russian).join(QLatin1Char('\n'))));
  }
}

}  // namespace
}  // namespace chromalyst::shell
