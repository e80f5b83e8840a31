/*
 * Tests the general error report. ErrorReportText decides whether a full stop is added to a
 * message. RunReportingErrors runs a callable, turns an Error it throws into one error box sent
 * through the dialogs it is given, and returns whether the callable finished. The application does
 * the same for an Error escaping a Qt slot, and the event loop still handles later events.
 * ScriptedDialogs records each box instead of showing it.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "fakes/DialogFakes.h"
#include "platform/Error.h"
#include "shell/Application.h"
#include "shell/Dialogs.h"

namespace chromalyst::shell {
namespace {

using chromalyst::testing::ScriptedDialogs;

// The cases show the rule: a point follows a last character after '.' in code order, such as '/'
// (0x2F), digits, ':', '?', letters and Cyrillic, but not '.', '!' (0x21), '-' (0x2D) or a blank
// (0x20); an empty text stays empty.
TEST(GeneralErrorReport, AppendsPointOnlyAfterCharactersSortingAfterIt) {
  struct Case {
    QString text;
    QString shown;
  };
  const Case cases[] = {
      {QStringLiteral("'abc' is not a valid integer value"),
       QStringLiteral("'abc' is not a valid integer value.")},
      {QStringLiteral("Disk full."), QStringLiteral("Disk full.")},
      {QStringLiteral("Code 5"), QStringLiteral("Code 5.")},
      {QStringLiteral("Reason:"), QStringLiteral("Reason:.")},
      {QStringLiteral("Why?"), QStringLiteral("Why?.")},
      {QStringLiteral("a/"), QStringLiteral("a/.")},
      {QStringLiteral("Stop!"), QStringLiteral("Stop!")},
      {QStringLiteral("range 1-"), QStringLiteral("range 1-")},
      {QStringLiteral("ends in a blank "), QStringLiteral("ends in a blank ")},
      {QStringLiteral("Ошибка"), QStringLiteral("Ошибка.")},
      {QString(), QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorReportText(c.text), c.shown) << c.text.toStdString();
  }
}

TEST(GeneralErrorReport, HandlerErrorShowsOneErrorBoxAndSkipsTheRest) {
  ScriptedDialogs dialogs;
  bool restRan = false;
  // The throw leaves the lambda, so restRan can only stay false; it checks that the rest of a
  // handler is skipped rather than resumed.
  const bool completed = RunReportingErrors(dialogs, nullptr, [&] {
    throw Error("'abc' is not a valid integer value");
    restRan = true;
  });
  EXPECT_FALSE(completed);
  EXPECT_FALSE(restRan);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Chromalyst"));
  EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("'abc' is not a valid integer value."));
  EXPECT_EQ(dialogs.shown[0].icon, DialogIcon::Error);
  EXPECT_EQ(dialogs.shown[0].buttons, DialogButtons::Ok);

  dialogs.shown.clear();
  // A callable that returns normally gives true and leaves no box behind.
  EXPECT_TRUE(RunReportingErrors(dialogs, nullptr, [] {}));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(GeneralErrorReport, ErrorEscapingAnEventHandlerIsReportedAndTheLoopGoesOn) {
  auto* app = static_cast<ChromalystApplication*>(QCoreApplication::instance());
  ScriptedDialogs dialogs;
  // The fake is local, so the application's pointer to it is cleared at 540 before the fake is
  // destroyed.
  app->SetDialogs(&dialogs);
  QPushButton failing(QStringLiteral("fail"));
  QObject::connect(&failing, &QPushButton::clicked,
                   [] { throw Error("The file cannot be written"); });
  int laterClicks = 0;
  QPushButton later(QStringLiteral("later"));
  QObject::connect(&later, &QPushButton::clicked, [&] { ++laterClicks; });

  QTest::mouseClick(&failing, Qt::LeftButton);
  // The second click shows that the event loop kept dispatching after the first slot threw.
  QTest::mouseClick(&later, Qt::LeftButton);
  app->SetDialogs(nullptr);

  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("The file cannot be written."));
  EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Chromalyst"));
  EXPECT_EQ(laterClicks, 1);
}

}  // namespace
}  // namespace chromalyst::shell
