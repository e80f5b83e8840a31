#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "link/LinkPlatform.h"
#include "link/LinkPort.h"
#include "shell/Dialogs.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace chromalyst::shell::testing {

// Records every message box and answers from a script (Ok when it runs out).
class ScriptedDialogs final : public IDialogs {
 public:
  struct Shown {
    QString title;
    QString text;
    DialogIcon icon;
    DialogButtons buttons;
  };

  DialogAnswer Message(QWidget*, const QString& title, const QString& text, DialogIcon icon,
                       DialogButtons buttons) override {
    shown.push_back({title, text, icon, buttons});
    if (answers.empty()) return DialogAnswer::Ok;
    const DialogAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<Shown> shown;
  std::deque<DialogAnswer> answers;
};

class FakeClock final : public IClock {
 public:
  std::uint32_t NowMs() const override { return now; }
  std::uint32_t now = 0;
};

// Timers that fire only when a test says so.
class FakeTimerService final : public ITimerService {
 public:
  class Timer final : public ITimer {
   public:
    explicit Timer(std::function<void()> tick) : onTick(std::move(tick)) {}
    void SetEnabled(bool on) override { enabled = on; }
    bool Enabled() const override { return enabled; }
    std::function<void()> onTick;
    bool enabled = false;
  };

  std::unique_ptr<ITimer> CreateTimer(std::uint32_t intervalMs,
                                      std::function<void()> onTick) override {
    auto timer = std::make_unique<Timer>(std::move(onTick));
    byInterval.push_back({intervalMs, timer.get()});
    return timer;
  }

  // Fires the enabled timer of that interval; false when there is none.
  bool Fire(std::uint32_t intervalMs) {
    for (auto& [interval, timer] : byInterval) {
      if (interval == intervalMs && timer->enabled) {
        timer->onTick();
        return true;
      }
    }
    return false;
  }

  std::vector<std::pair<std::uint32_t, Timer*>> byInterval;
};

// A serial port whose line carries what the test queues; only port numbers
// in `openable` open.
class FakePort final : public ILinkPort {
 public:
  void SetComNumber(int number) override { comNumber = number; }
  int ComNumber() const override { return comNumber; }
  void SetOpen(bool on) override {
    if (!on) {
      open = false;
      return;
    }
    if (open) return;
    open = comNumber == openable;
    lastError = open ? "" : openError;
  }
  bool Open() const override { return open; }
  bool InputAvailable() const override { return open && !input.empty(); }
  std::uint8_t ReadByte() override {
    const std::uint8_t byte = input.front();
    input.pop_front();
    return byte;
  }
  void PurgeInput() override { input.clear(); }
  std::string LastOpenError() const override { return lastError; }
  void SetBytesAvailableHandler(std::function<void()> handler) override {
    bytesAvailable = std::move(handler);
  }

  // Queues bytes and tells the link, as the reader thread would.
  template <class Bytes>
  void Deliver(const Bytes& bytes) {
    input.insert(input.end(), bytes.begin(), bytes.end());
    if (bytesAvailable) bytesAvailable();
  }

  int comNumber = 0;
  int openable = 3;
  std::string openError;
  bool open = false;
  std::string lastError;
  std::deque<std::uint8_t> input;
  std::function<void()> bytesAvailable;
};

}  // namespace chromalyst::shell::testing
