#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "link/LinkPlatform.h"

namespace chromalyst {

// The command line's event loop: the clock, the timers and the dispatcher
// the link needs, without Qt. Run() sleeps in poll() until the next timer is
// due, a task is posted or a watched descriptor is readable; it never spins.
// Timers are created, enabled and fire on the loop's thread; Post, Invoke and
// Quit may be called from any thread.
class EventLoop : public IClock, public ITimerService, public IDispatcher {
 public:
  EventLoop();
  ~EventLoop() override;
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // CLOCK_MONOTONIC in milliseconds, wrapping at 2^32.
  std::uint32_t NowMs() const override;

  std::unique_ptr<ITimer> CreateTimer(std::uint32_t intervalMs,
                                      std::function<void()> onTick) override;

  void Post(std::function<void()> task) override;
  // On the loop's thread the task runs at once. From another thread the call
  // waits until the loop has run it, or returns without running it once the
  // loop has ended, so a component thread cannot hang at shutdown.
  void Invoke(std::function<void()> task) override;

  // Calls `onReadable` on the loop's thread whenever `fd` can be read (the
  // handler must drain it). For a signal self-pipe, for instance.
  void WatchReadable(int fd, std::function<void()> onReadable);

  // Runs until Quit(); tasks posted before Run() run first.
  void Run();
  void Quit();

 private:
  struct TimerRecord;
  class Timer;

  std::uint64_t NowMs64() const;
  void Wake();
  bool RunPostedTasks();
  void RunDueTimers();
  int PollTimeoutMs();

  int wakeFd_ = -1;
  std::atomic<bool> quit_{false};
  std::mutex mutex_;
  std::condition_variable taskDone_;
  std::deque<std::function<void()>> tasks_;
  bool finished_ = false;  // guarded by mutex_
  std::thread::id loopThread_;
  std::vector<std::shared_ptr<TimerRecord>> timers_;
  std::vector<std::pair<int, std::function<void()>>> watches_;
};

}  // namespace chromalyst
