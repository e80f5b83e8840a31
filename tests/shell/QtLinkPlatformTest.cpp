#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ErrorBoundary.h"

#include "shell/QtLinkPlatform.h"

namespace chromalyst::shell {
namespace {

TEST(QtDispatcher, PostFromAnotherThreadRunsLaterOnTheUiThread) {
  QtDispatcher dispatcher;
  QThread* ranOn = nullptr;
  std::thread worker([&] { dispatcher.Post([&] { ranOn = QThread::currentThread(); }); });
  worker.join();
  EXPECT_EQ(ranOn, nullptr);  // queued, not run by the posting thread
  QCoreApplication::processEvents();
  EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST(QtDispatcher, InvokeWaitsForTheUiThreadOrRunsAtOnceOnIt) {
  QtDispatcher dispatcher;
  bool ranInline = false;
  dispatcher.Invoke([&] { ranInline = true; });
  EXPECT_TRUE(ranInline);

  QThread* ranOn = nullptr;
  bool returnedAfterRun = false;
  std::thread worker([&] {
    dispatcher.Invoke([&] { ranOn = QThread::currentThread(); });
    returnedAfterRun = ranOn != nullptr;
  });
  while (ranOn == nullptr) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  worker.join();
  EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
  EXPECT_TRUE(returnedAfterRun);
}

// An error in a link timer tick or a posted task stops at the handler's
// boundary and reaches the general error reporter; Qt's event delivery never
// sees it, and later events still run.
TEST(QtLinkPlatform, ErrorsInTicksAndPostedTasksGoToTheGeneralErrorReport) {
  std::vector<std::string> reported;
  GeneralErrorReporter() = [&](const std::string& what) { reported.push_back(what); };
  QtTimerService timers;
  auto timer = timers.CreateTimer(0, [] { throw std::runtime_error("tick failed"); });
  timer->SetEnabled(true);
  QtDispatcher dispatcher;
  dispatcher.Post([] { throw std::runtime_error("task failed"); });
  bool later = false;
  dispatcher.Post([&] { later = true; });
  while (reported.size() < 2 || !later) QCoreApplication::processEvents();
  timer->SetEnabled(false);
  GeneralErrorReporter() = nullptr;
  std::sort(reported.begin(), reported.end());
  EXPECT_EQ(reported, (std::vector<std::string>{"task failed", "tick failed"}));
}

}  // namespace
}  // namespace chromalyst::shell
