/*
 * Tests EventLoop on a real thread with real timers, tasks posted from other threads and a pipe.
 * Each test ends the loop by calling Quit from a callback, which is what lets Run return.
 */
#include "link/EventLoop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace chromalyst {
namespace {

// fast (5 ms) disables itself after one tick, self (10 ms) destroys its own timer, never is
// disabled before Run, and slow (40 ms) quits, so each enabled timer ticks exactly once, in order
// of due time.
TEST(EventLoopTest, TimersFireByDueTimeUntilDisabledOrDestroyed) {
  EventLoop loop;
  std::vector<std::string> ticks;
  std::unique_ptr<ITimer> fast, slow, never, self;
  fast = loop.CreateTimer(5, [&] {
    ticks.push_back("fast");
    fast->SetEnabled(false);
  });
  never = loop.CreateTimer(1, [&] { ticks.push_back("never"); });
  self = loop.CreateTimer(10, [&] {
    ticks.push_back("self");
    self.reset();  // a tick may destroy its own timer
  });
  slow = loop.CreateTimer(40, [&] {
    ticks.push_back("slow");
    loop.Quit();
  });
  fast->SetEnabled(true);
  self->SetEnabled(true);
  slow->SetEnabled(true);
  never->SetEnabled(true);
  never->SetEnabled(false);
  loop.Run();
  EXPECT_EQ(ticks, (std::vector<std::string>{"fast", "self", "slow"}));
}

TEST(EventLoopTest, TasksFromOtherThreadsRunOnTheLoopThread) {
  EventLoop loop;
  const auto loopThread = std::this_thread::get_id();
  std::thread::id postedOn, invokedOn;
  int invoked = 0;
  int seenAfterInvoke = 0;
  std::thread worker([&] {
    // Invoke blocks the worker until the task has run on the loop thread.
    loop.Invoke([&] {
      invokedOn = std::this_thread::get_id();
      invoked = 42;
    });
    seenAfterInvoke = invoked;  // Invoke returned only after the task ran
    // Post queues the task; it runs on the loop thread and ends Run.
    loop.Post([&] {
      postedOn = std::this_thread::get_id();
      loop.Quit();
    });
  });
  loop.Run();
  worker.join();
  EXPECT_EQ(invokedOn, loopThread);
  EXPECT_EQ(postedOn, loopThread);
  EXPECT_EQ(seenAfterInvoke, 42);
}

TEST(EventLoopTest, ReadableDescriptorWakesTheLoopAndInvokeAfterTheEndDoesNotHang) {
  EventLoop loop;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  char got = 0;
  loop.WatchReadable(fds[0], [&] {
    ASSERT_EQ(::read(fds[0], &got, 1), 1);
    loop.Quit();
  });
  std::thread writer([&] { ASSERT_EQ(::write(fds[1], "q", 1), 1); });
  loop.Run();
  writer.join();
  EXPECT_EQ(got, 'q');
  bool ran = false;
  // Run has returned, so this Invoke returns without running the task, and the join does not hang.
  std::thread late([&] { loop.Invoke([&] { ran = true; }); });
  late.join();
  EXPECT_FALSE(ran);
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace chromalyst
