#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "link/LinkPlatform.h"

namespace chromalyst::shell {

// Milliseconds from a monotonic clock, truncated to 32 bits like the tick
// count the link's time-outs are written for.
class QtClock final : public IClock {
 public:
  QtClock();
  std::uint32_t NowMs() const override;

 private:
  QElapsedTimer elapsed_;
};

class QtTimer final : public ITimer {
 public:
  QtTimer(std::uint32_t intervalMs, std::function<void()> onTick);
  void SetEnabled(bool enabled) override;
  bool Enabled() const override;

 private:
  QTimer timer_;
};

// Timers run on the thread that creates them: the UI thread.
class QtTimerService final : public ITimerService {
 public:
  std::unique_ptr<ITimer> CreateTimer(std::uint32_t intervalMs,
                                      std::function<void()> onTick) override;
};

// Runs tasks on the thread the dispatcher was created on (the UI thread).
class QtDispatcher final : public IDispatcher {
 public:
  QtDispatcher();
  void Post(std::function<void()> task) override;
  void Invoke(std::function<void()> task) override;

 private:
  // A plain QObject with the UI thread's affinity: the target of queued calls.
  QObject target_;
};

}  // namespace chromalyst::shell
