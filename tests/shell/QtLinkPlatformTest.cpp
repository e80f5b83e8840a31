#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <thread>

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

}  // namespace
}  // namespace chromalyst::shell
