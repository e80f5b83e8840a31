/*
 * Runs a single-threaded poll loop that drives timers, watched readable descriptors and tasks
 * posted from other threads. Each pass runs the queued tasks, then the due timers, then polls the
 * wake eventfd and every watched descriptor, with a time-out taken from the nearest enabled timer.
 * A timer's state lives in a record shared by the loop's list and the handle, so destroying the
 * handle disables and unlists it. Invoke runs a task directly only on the thread that called Run;
 * from any other thread it queues the task and blocks until the task has run or the loop has
 * finished.
 */
#include "link/EventLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>

namespace chromalyst {

// dueMs is on the NowMs64 clock.
struct EventLoop::TimerRecord {
  std::uint64_t intervalMs = 0;
  std::uint64_t dueMs = 0;
  bool enabled = false;
  std::function<void()> onTick;
};

class EventLoop::Timer : public ITimer {
 public:
  Timer(EventLoop& loop, std::shared_ptr<TimerRecord> record)
      : loop_(loop), record_(std::move(record)) {}
  // Disabled first, so a record already collected in RunDueTimers' due list is skipped there.
  ~Timer() override {
    record_->enabled = false;
    std::erase(loop_.timers_, record_);
  }
  void SetEnabled(bool enabled) override {
    record_->enabled = enabled;
    // Enabling restarts the full interval from now: a 1000 ms timer enabled at 5000 falls due at
    // 6000. Disabling leaves dueMs as it is.
    if (enabled) record_->dueMs = loop_.NowMs64() + record_->intervalMs;
  }
  bool Enabled() const override { return record_->enabled; }

 private:
  EventLoop& loop_;
  std::shared_ptr<TimerRecord> record_;
};

EventLoop::EventLoop() {
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

EventLoop::~EventLoop() {
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
  }
  taskDone_.notify_all();
  ::close(wakeFd_);
}

std::uint64_t EventLoop::NowMs64() const {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
         static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

std::uint32_t EventLoop::NowMs() const {
  // Truncated to 32 bits, so this value wraps every 2^32 ms, about 49.7 days.
  return static_cast<std::uint32_t>(NowMs64());
}

std::unique_ptr<ITimer> EventLoop::CreateTimer(std::uint32_t intervalMs,
                                               std::function<void()> onTick) {
  auto record = std::make_shared<TimerRecord>();
  record->intervalMs = intervalMs;
  record->onTick = std::move(onTick);
  timers_.push_back(record);
  return std::make_unique<Timer>(*this, std::move(record));
}

void EventLoop::Wake() {
  const std::uint64_t one = 1;
  // A full counter already means "wake up"; nothing to do on failure.
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

void EventLoop::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    // Once the loop has finished, tasks are dropped without running.
    if (finished_) return;
    tasks_.push_back(std::move(task));
  }
  Wake();
}

void EventLoop::Invoke(std::function<void()> task) {
  if (std::this_thread::get_id() == loopThread_) {
    task();
    return;
  }
  bool done = false;
  std::unique_lock lock(mutex_);
  if (finished_) return;
  tasks_.push_back([this, &task, &done] {
    task();
    std::lock_guard doneLock(mutex_);
    done = true;
    taskDone_.notify_all();
  });
  Wake();
  // task and done live on this stack, which is why the queued lambda may capture them by
  // reference. If the loop finishes first, Run clears the queue and the lambda never runs.
  taskDone_.wait(lock, [&] { return done || finished_; });
}

void EventLoop::WatchReadable(int fd, std::function<void()> onReadable) {
  watches_.emplace_back(fd, std::move(onReadable));
}

void EventLoop::Quit() {
  quit_ = true;
  Wake();
}

bool EventLoop::RunPostedTasks() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping under the lock lets tasks post further tasks without deadlock; those wait for the
    // next pass. Quit drops the rest of the batch.
    batch.swap(tasks_);
  }
  for (auto& task : batch) {
    if (quit_) break;
    task();
  }
  return !batch.empty();
}

void EventLoop::RunDueTimers() {
  const std::uint64_t now = NowMs64();
  std::vector<std::shared_ptr<TimerRecord>> due;
  for (const auto& t : timers_) {
    if (t->enabled && t->dueMs <= now) due.push_back(t);
  }
  // Due timers fire in the order they fell due.
  std::sort(due.begin(), due.end(),
            [](const auto& a, const auto& b) { return a->dueMs < b->dueMs; });
  for (const auto& t : due) {
    // An earlier tick may have disabled, restarted or destroyed this timer.
    if (quit_ || !t->enabled || t->dueMs > now) continue;
    // The next due time is set before the tick, so the callback can still disable or restart the
    // timer.
    t->dueMs = now + t->intervalMs;
    t->onTick();
  }
}

int EventLoop::PollTimeoutMs() {
  {
    std::lock_guard lock(mutex_);
    // Queued tasks make the poll return at once.
    if (!tasks_.empty()) return 0;
  }
  std::uint64_t next = UINT64_MAX;
  for (const auto& t : timers_) {
    if (t->enabled) next = std::min(next, t->dueMs);
  }
  if (next == UINT64_MAX) return -1;
  const std::uint64_t now = NowMs64();
  if (next <= now) return 0;
  // Capped at 60 s; -1 above makes poll wait with no time-out.
  return static_cast<int>(std::min<std::uint64_t>(next - now, 60000));
}

void EventLoop::Run() {
  loopThread_ = std::this_thread::get_id();
  std::vector<pollfd> fds;
  while (!quit_) {
    RunPostedTasks();
    if (quit_) break;
    RunDueTimers();
    if (quit_) break;
    fds.clear();
    fds.push_back({wakeFd_, POLLIN, 0});
    for (const auto& [fd, handler] : watches_) fds.push_back({fd, POLLIN, 0});
    const int ready = ::poll(fds.data(), fds.size(), PollTimeoutMs());
    if (ready <= 0) continue;  // time-out, or EINTR from a signal
    if (fds[0].revents != 0) {
      std::uint64_t count = 0;
      // Reading resets the eventfd counter so the next poll blocks again.
      [[maybe_unused]] const auto got = ::read(wakeFd_, &count, sizeof count);
    }
    for (std::size_t i = 1; i < fds.size() && !quit_; ++i) {
      // fds[0] is the wake descriptor, so fds[i] pairs with watches_[i - 1].
      if (fds[i].revents != 0) watches_[i - 1].second();
    }
  }
  // After the loop ends, queued tasks are discarded and any blocked Invoke caller is released.
  std::lock_guard lock(mutex_);
  finished_ = true;
  tasks_.clear();
  taskDone_.notify_all();
}

}  // namespace chromalyst
