#include "shell/QtLinkPlatform.h"

#include <QThread>
#include <utility>

#include "platform/ErrorBoundary.h"

namespace chromalyst::shell {

QtClock::QtClock() {
  elapsed_.start();
}

std::uint32_t QtClock::NowMs() const {
  // Wraps after 49.7 days by design; the link takes differences modulo 2^32.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(elapsed_.elapsed()));
}

QtTimer::QtTimer(std::uint32_t intervalMs, std::function<void()> onTick) {
  timer_.setInterval(static_cast<int>(intervalMs));
  // Precise: a coarse timer may fire up to 5 % early, and the link then re-arms
  // for the rest of its time-out.
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, Guarded(std::move(onTick)));
}

void QtTimer::SetEnabled(bool enabled) {
  if (enabled) {
    timer_.start();  // restarts the interval, as the link expects
  } else {
    timer_.stop();
  }
}

bool QtTimer::Enabled() const {
  return timer_.isActive();
}

std::unique_ptr<ITimer> QtTimerService::CreateTimer(std::uint32_t intervalMs,
                                                    std::function<void()> onTick) {
  return std::make_unique<QtTimer>(intervalMs, std::move(onTick));
}

QtDispatcher::QtDispatcher() = default;

void QtDispatcher::Post(std::function<void()> task) {
  QMetaObject::invokeMethod(&target_, Guarded(std::move(task)), Qt::QueuedConnection);
}

void QtDispatcher::Invoke(std::function<void()> task) {
  if (QThread::currentThread() == target_.thread()) {
    task();  // a blocking queued call from the UI thread itself would deadlock
    return;
  }
  QMetaObject::invokeMethod(&target_, std::move(task), Qt::BlockingQueuedConnection);
}

}  // namespace chromalyst::shell
