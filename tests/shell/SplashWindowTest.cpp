/*
 * Tests the splash window TLogo over the main form of MainFormTest, using a fake language store
 * and a URL opener that only records addresses. The tests cover several areas: how the stored
 * language is read and applied, when it is written back, and how the port combo box hands its
 * choice to the form state and link. They also cover which keys and clicks close the window, the
 * close timer, the link labels' fonts and cursors, and the Ctrl+T line fan overlay. TearDown fails
 * any test in which a message box was shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <vector>

#include "FakeLanguageStore.h"
#include "MainFormFixture.h"
#include "diagrams/ui/DiagramSet.h"
#include "platform/chart/TChart.h"
#include "shell/LineFanOverlay.h"
#include "shell/MakerData.h"
#include "shell/Unit3.h"

namespace chromalyst::shell {
namespace {

using testing::FakeLanguageStore;

class SplashTest : public testing::MainFormTest {
 protected:
  // No handler may have ended in the general error report.
  void TearDown() override {
    // The fixture's dialogs record every box, so any entry at all counts as a failure of the test
    // that just ran.
    for (const auto& box : dialogs.shown)
      ADD_FAILURE() << "message box: " << box.text.toStdString();
  }
  // A splash over the store's current value, showing, active, links captured.
  std::unique_ptr<TLogo> MakeSplash(const char* stored = "") {
    // The store is filled before construction because the splash reads the language while it is
    // being built. The opener is replaced so that link clicks only append to opened.
    store.stored = QString::fromUtf8(stored);
    auto logo = std::make_unique<TLogo>(*form, &store);
    logo->SetUrlOpener([this](const QUrl& url) { opened.push_back(url); });
    return logo;
  }
  static void ShowActive(TLogo& logo) {
    logo.show();
    logo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&logo));
  }
  static QString MemoLine(const TLogo& logo, int line) {
    // QStringList::value returns an empty string for a line past the end, so a short memo fails
    // the comparison instead of indexing out of range.
    return logo.Ui().Memo1->toPlainText().split(QLatin1Char('\n')).value(line);
  }

  FakeLanguageStore store;
  std::vector<QUrl> opened;
};

TEST_F(SplashTest, StartReadsTheStoredLanguageAndAppliesItWithoutWriting) {
  struct Case {
    const char* stored;
    bool russian;
  };
  // Matching is exact: "RUS" and "rus " with a trailing blank give English, just as an empty or
  // unknown value does.
  const Case cases[] = {{"", false},    {"eng", false}, {"rus", true},
                        {"RUS", false}, {"deu", false}, {"rus ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    form->State().lblLand = "x";
    store.writes.clear();
    auto logo = MakeSplash(c.stored);
    const TLogo::Elements& ui = logo->Ui();
    EXPECT_EQ(form->State().lblLand, c.russian ? "rus" : "eng");
    // Russian shows ImgRUS and hides ImgENG, and English the reverse. The labels, tooltips, second
    // contact line and chart title all follow the same choice.
    EXPECT_EQ(ui.ImgRUS->isHidden(), !c.russian);
    EXPECT_EQ(ui.ImgENG->isHidden(), c.russian);
    EXPECT_EQ(ui.LblSet->text(),
              c.russian ? QStringLiteral("НАСТРОЙКА") : QStringLiteral("SETTING"));
    EXPECT_EQ(ui.lblVer->text(),
              c.russian ? QStringLiteral("версия:") : QStringLiteral("version:"));
    // The language chooser speaks the other language.
    EXPECT_EQ(ui.lblSelect->text(),
              c.russian ? QStringLiteral("language") : QStringLiteral("язык"));
    EXPECT_EQ(ui.Label5->toolTip(), c.russian ? QStringLiteral("Перейти на сайт")
                                              : QStringLiteral("Site of the company"));
    EXPECT_EQ(ui.Label2->toolTip(), c.russian ? QStringLiteral("Написать письмо автору")
                                              : QStringLiteral("mailto: ") + SupportEmail());
    EXPECT_EQ(MemoLine(*logo, 1), ContactBlock(c.russian).value(1));
    EXPECT_EQ(form->Diagrams().Chart1()->Title(),
              c.russian ? QStringLiteral("Диаграмма хроматичности в системе x,y (МКО-31)")
                        : QStringLiteral("CIE 1931 xy Chromaticity Diagram"));
    // Starting only reads the store; a write happens only on a switch or a close.
    EXPECT_TRUE(store.writes.empty());
  }
}

// Both blocks have ten lines: the maker name first, a single blank at index 4, and a last line
// ending with the support mail address.
TEST_F(SplashTest, ContactBlocksHaveTenLinesWithABlankFifth) {
  for (bool russian : {false, true}) {
    const QStringList block = ContactBlock(russian);
    ASSERT_EQ(block.size(), 10);
    EXPECT_EQ(block[0], MakerName());
    EXPECT_EQ(block[4], QStringLiteral(" "));
    EXPECT_TRUE(block[9].endsWith(SupportEmail()));
  }
}

TEST_F(SplashTest, SwitchingStoresAtOnceAndEveryClosingStoresAgain) {
  auto logo = MakeSplash("");
  ShowActive(*logo);
  // F12 switches the English start to Russian and writes "rus" at once, before any closing.
  QTest::keyClick(logo.get(), Qt::Key_F12);  // Russian
  EXPECT_TRUE(logo->isVisible()) << "a switch keeps the window open";
  EXPECT_EQ(form->State().lblLand, "rus");
  EXPECT_FALSE(logo->Ui().ImgRUS->isHidden());
  EXPECT_EQ(store.writes, std::vector<QString>{QStringLiteral("rus")});

  // Calling the timer handler on the shown window hides it and writes again, so two writes have
  // happened and "rus" is stored.
  logo->Timer1Timer();
  EXPECT_FALSE(logo->isVisible());
  EXPECT_EQ(store.writes.size(), 2u);
  EXPECT_EQ(store.stored, QStringLiteral("rus"));

  // The next start is Russian; a click on the Russian flag goes back to English.
  auto next = MakeSplash(store.stored.toUtf8().constData());
  EXPECT_EQ(form->State().lblLand, "rus");
  next->show();
  // A click on the visible flag switches to the other language, stores it, and swaps which flag
  // shows, so the next click lands on ImgENG and switches back.
  QTest::mouseClick(next->Ui().ImgRUS, Qt::LeftButton);
  EXPECT_TRUE(next->isVisible());
  EXPECT_EQ(form->State().lblLand, "eng");
  EXPECT_EQ(store.stored, QStringLiteral("eng"));
  EXPECT_FALSE(next->Ui().ImgENG->isHidden());
  EXPECT_TRUE(next->Ui().ImgRUS->isHidden());
  QTest::mouseClick(next->Ui().ImgENG, Qt::LeftButton);
  EXPECT_EQ(form->State().lblLand, "rus");
}

TEST_F(SplashTest, PortChoiceRulesForAutoAndEveryPort) {
  auto logo = MakeSplash();
  const TLogo::Elements& ui = logo->Ui();
  ASSERT_EQ(ui.cbPort->count(), 33);
  EXPECT_EQ(ui.cbPort->itemText(0), QStringLiteral("AUTO"));
  // Nothing is handed over before the first choice.
  EXPECT_EQ(ui.LblCOM->text(), QStringLiteral("COM port"));
  EXPECT_EQ(form->State().LblCOM, "0");
  EXPECT_EQ(form->State().LblCOMHint, "Auto");

  // For each item n from 1 to 32, the form state gets n as text with a Manual hint and the link's
  // manual port becomes n. The splash caption stays "COM port".
  for (int item = 1; item <= 32; ++item) {
    SCOPED_TRACE(item);
    ui.cbPort->setCurrentIndex(item);
    EXPECT_EQ(ui.cbPort->currentText(), QStringLiteral("COM %1").arg(item));
    EXPECT_EQ(form->State().LblCOM, std::to_string(item));
    EXPECT_EQ(form->State().LblCOMHint, "Manual");
    EXPECT_EQ(ui.LblCOM->toolTip(), QStringLiteral("Manual"));
    EXPECT_EQ(ui.LblCOM->text(), QStringLiteral("COM port")) << "the splash caption stays";
    EXPECT_EQ(form->Link().ManualPort(), item);
  }
  // Returning to item 0 restores the automatic setting and only then changes the caption to "COM
  // 1", with two blanks.
  ui.cbPort->setCurrentIndex(0);
  EXPECT_EQ(form->State().LblCOM, "0");
  EXPECT_EQ(form->State().LblCOMHint, "Auto");
  EXPECT_EQ(ui.LblCOM->text(), QStringLiteral("COM  1"));
  EXPECT_EQ(ui.LblCOM->toolTip(), QStringLiteral("Auto"));
  EXPECT_EQ(form->Link().ManualPort(), 0);

  // F9 applies the choice again: the main window's state is set back to it.
  form->State().LblCOM = "9";
  ShowActive(*logo);
  // F9, sent to the focused combo box, sets the state back from "9" to "0" and leaves the splash
  // open.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
  EXPECT_EQ(form->State().LblCOM, "0");
  EXPECT_TRUE(logo->isVisible());
}

TEST_F(SplashTest, KeysWithoutCtrlCloseAndStillReachThePortList) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool closes;
    int portItem;        // the item selected afterwards
    std::size_t writes;  // to the settings store
  };
  // Keys without Ctrl close the splash with one write and still reach the combo box, so Down also
  // moves to item 1. Ctrl keys neither close nor write. F11 is a language switch: the window stays
  // open and one write is made.
  const Case cases[] = {
      {Qt::Key_Space, Qt::NoModifier, true, 0, 1},
      {Qt::Key_Down, Qt::NoModifier, true, 1, 1},
      {Qt::Key_Escape, Qt::NoModifier, true, 0, 1},
      {Qt::Key_A, Qt::ShiftModifier, true, 0, 1},
      {Qt::Key_F10, Qt::NoModifier, true, 0, 1},
      {Qt::Key_A, Qt::ControlModifier, false, 0, 0},
      {Qt::Key_Down, Qt::ControlModifier, false, 0, 0},
      {Qt::Key_Control, Qt::ControlModifier, false, 0, 0},
      {Qt::Key_F11, Qt::NoModifier, false, 0, 1},  // the switch stores
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QTest::toString(QKeySequence(c.key | c.modifiers)));
    // A fresh splash per case, and writes are cleared after showing, so each case counts only what
    // its own key caused.
    auto logo = MakeSplash();
    ShowActive(*logo);
    ASSERT_EQ(QApplication::focusWidget(), logo->Ui().cbPort);
    store.writes.clear();
    QTest::keyClick(logo->Ui().cbPort, c.key, c.modifiers);
    EXPECT_EQ(logo->isVisible(), !c.closes);
    EXPECT_EQ(store.writes.size(), c.writes);
    EXPECT_EQ(logo->Ui().cbPort->currentIndex(), c.portItem);
    if (c.portItem == 1) {
      EXPECT_EQ(form->State().LblCOM, "1");
    }
  }
}

TEST_F(SplashTest, TimerClosesAfterSixSecondsAtStartAndTenFromTheAboutButton) {
  auto logo = MakeSplash();
  EXPECT_TRUE(logo->Timer1().isActive());
  EXPECT_EQ(logo->Timer1().interval(), TLogo::StartIntervalMs);
  // A tick while the window is hidden does nothing.
  logo->Timer1Timer();
  EXPECT_TRUE(store.writes.empty());

  int interval = 0;
  bool shown = false;
  // The zero-delay shot runs while ShowAbout is still open, since shown is true when it returns.
  // It records the About interval, then ticks the timer to close the window.
  QTimer::singleShot(0, logo.get(), [&] {
    interval = logo->Timer1().interval();
    shown = logo->isVisible();
    logo->Timer1Timer();
  });
  logo->ShowAbout();
  EXPECT_TRUE(shown);
  EXPECT_EQ(interval, TLogo::AboutIntervalMs);
  EXPECT_FALSE(logo->isVisible());
  // The single write comes from the closing tick; the timer itself stays active after the window
  // hides.
  EXPECT_EQ(store.writes.size(), 1u);
  EXPECT_TRUE(logo->Timer1().isActive());
}

TEST_F(SplashTest, LinksOpenTheirAddressAndRestartTheCountdown) {
  auto logo = MakeSplash();
  logo->show();
  const TLogo::Elements& ui = logo->Ui();
  QTest::mouseClick(ui.Label2, Qt::LeftButton);
  QTest::mouseClick(ui.Label5, Qt::LeftButton);
  QTest::mouseClick(ui.Label4, Qt::LeftButton);
  // Each link label opens its own address through the captured opener and never hides the splash.
  ASSERT_EQ(opened.size(), 3u);
  // The blank and the quotes of the subject are encoded, never passed on raw.
  EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded),
            QStringLiteral(
                "mailto:support@orvex.example?x-priority=normal&subject=HELP%20%22Chromalyst%22"));
  EXPECT_EQ(opened[1], QUrl(QStringLiteral("https://www.orvex.example")));
  EXPECT_EQ(opened[2], QUrl(QStringLiteral("https://kq.orvex.example")));
  EXPECT_TRUE(logo->isVisible());
  EXPECT_TRUE(logo->Timer1().isActive());
  // Remaining time above StartIntervalMs minus one second shows that the clicks restarted the
  // countdown.
  EXPECT_GT(logo->Timer1().remainingTime(), TLogo::StartIntervalMs - 1000);
}

TEST_F(SplashTest, LinkFontsGrowUnderThePointerAndShrinkWhenItLeaves) {
  auto logo = MakeSplash();
  logo->show();
  for (QLabel* link : {logo->Ui().Label2, logo->Ui().Label4, logo->Ui().Label5}) {
    SCOPED_TRACE(link->objectName().toStdString());
    QTest::mouseMove(link, QPoint(3, 3));
    // A move event sent straight to the label, besides QTest::mouseMove, ensures the label
    // receives a MouseMove at (4, 4).
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), link->mapToGlobal(QPointF(4, 4)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(link, &move);
    // Under the pointer the font is 12 point bold; a Leave event brings it back to 10 point.
    EXPECT_EQ(link->font().pointSize(), 12);
    EXPECT_TRUE(link->font().bold());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(link->font().pointSize(), 10);
  }
  // Label2 and Label5 get the pointing hand, while Label4 keeps the busy cursor.
  EXPECT_EQ(logo->Ui().Label2->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(logo->Ui().Label5->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(logo->Ui().Label4->cursor().shape(), Qt::BusyCursor);
}

TEST_F(SplashTest, ClosesOnlyOnClicksOnItselfThePhotoAndTheContactBlock) {
  auto logo = MakeSplash();
  struct Case {
    const char* element;  // nullptr: the window itself
    QPoint at;            // in the element
    Qt::MouseButton button;
    bool closes;
  };
  const Case cases[] = {
      {nullptr, {5, 5}, Qt::LeftButton, true},      {"Image3", {10, 10}, Qt::LeftButton, true},
      {"Memo1", {50, 50}, Qt::LeftButton, true},    {nullptr, {5, 5}, Qt::RightButton, false},
      {"ImgENG", {5, 5}, Qt::LeftButton, false},    {"Label5", {5, 5}, Qt::LeftButton, false},
      {"Panel2", {300, 10}, Qt::LeftButton, false}, {"LblSet", {5, 5}, Qt::LeftButton, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element != nullptr ? c.element : "window");
    logo->show();
    QWidget* target = logo.get();
    if (c.element != nullptr) target = logo->findChild<QWidget*>(QString::fromLatin1(c.element));
    ASSERT_NE(target, nullptr);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(target)) target = memo->viewport();
    QTest::mouseClick(target, c.button, {}, c.at);
    EXPECT_EQ(logo->isVisible(), !c.closes);
  }
}

TEST_F(SplashTest, CtrlTStartsOneLineFanThatEndsOnItsOwn) {
  auto logo = MakeSplash();
  ShowActive(*logo);
  // Ctrl+T goes to the combo box, which holds focus, and keeps the splash open.
  QTest::keyClick(logo->Ui().cbPort, Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(logo->isVisible());
  LineFanOverlay* overlay = nullptr;
  // The overlay is a top-level widget, and the last one found is kept for the checks that follow.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<LineFanOverlay*>(top)) overlay = found;
  }
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(LineFanOverlay::Running());
  // The background is translucent exactly when the overlay draws a transparent backdrop. The
  // overlay never takes input and covers the splash's whole screen.
  EXPECT_EQ(overlay->testAttribute(Qt::WA_TranslucentBackground),
            overlay->Shows() == LineFanOverlay::Backdrop::Transparent);
  EXPECT_TRUE(overlay->windowFlags().testFlag(Qt::WindowTransparentForInput));
  EXPECT_EQ(overlay->geometry(), logo->screen()->geometry());
  // A second Ctrl+T while the fan runs starts no second one.
  QTest::keyClick(logo->Ui().cbPort, Qt::Key_T, Qt::ControlModifier);
  // Counting visible overlays shows that the second Ctrl+T created none while one was running.
  int overlays = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<LineFanOverlay*>(top) != nullptr && top->isVisible()) ++overlays;
  }
  EXPECT_EQ(overlays, 1);

  QPointer<LineFanOverlay> watch(overlay);
  // Step is called until it returns false, which drives the fan to its end without waiting on
  // timers. Afterwards Running is false, and the QPointer turning null shows the overlay was
  // destroyed.
  while (overlay->Step()) {
  }
  EXPECT_FALSE(LineFanOverlay::Running());
  EXPECT_TRUE(QTest::qWaitFor([&] { return watch.isNull(); }));
}

}  // namespace
}  // namespace chromalyst::shell
