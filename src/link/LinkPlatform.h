#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace chromalyst {

// What the link needs from its surroundings, so the same code runs under the
// Qt event loop, the command-line loop and the tests' fake time.

// Milliseconds since an arbitrary start, unsigned 32-bit; differences are
// taken in unsigned arithmetic so a wrap of the counter breaks no wait.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual std::uint32_t NowMs() const = 0;
};

inline std::uint32_t ElapsedMs(std::uint32_t now, std::uint32_t start) {
  return now - start;
}

// A repeating timer of a fixed interval that calls its handler on the UI
// thread while enabled. Enabling restarts the interval.
class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
};

class ITimerService {
 public:
  virtual ~ITimerService() = default;
  virtual std::unique_ptr<ITimer> CreateTimer(std::uint32_t intervalMs,
                                              std::function<void()> onTick) = 0;
};

// Hands work from a component thread over to the UI thread.
class IDispatcher {
 public:
  virtual ~IDispatcher() = default;
  // Runs `task` on the UI thread later; returns at once.
  virtual void Post(std::function<void()> task) = 0;
  // Runs `task` on the UI thread and waits until it has run.
  virtual void Invoke(std::function<void()> task) = 0;
};

}  // namespace chromalyst
