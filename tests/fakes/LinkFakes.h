#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "link/DeviceLinkListener.h"
#include "link/LinkPlatform.h"
#include "link/LinkPort.h"
#include "link/LinkTexts.h"

namespace chromalyst::testing {

// Manual time: a clock, repeating timers and scheduled events that run only
// when the test advances the time, in the order they fall due. The clock
// wraps to 0 at 20000 ms, inside the longest waits of the link.
class FakeTime : public IClock, public ITimerService {
 public:
  static constexpr std::uint32_t Origin = 0xFFFFFFFFu - 20000u + 1u;

  std::uint32_t NowMs() const override { return static_cast<std::uint32_t>(Origin + now_); }
  // Milliseconds since the test began.
  std::uint64_t Elapsed() const { return now_; }

  std::unique_ptr<ITimer> CreateTimer(std::uint32_t intervalMs,
                                      std::function<void()> onTick) override {
    auto record = std::make_shared<Record>();
    record->interval = intervalMs;
    record->onTick = std::move(onTick);
    records_.push_back(record);
    return std::make_unique<Timer>(*this, record);
  }

  // Runs `action` when the time reaches `atMs` (since the test began).
  void At(std::uint64_t atMs, std::function<void()> action) {
    events_.push_back({atMs, sequence_++, std::move(action)});
  }

  void AdvanceTo(std::uint64_t targetMs) {
    for (;;) {
      // Scheduled events first at equal times: bytes that have arrived are
      // read before a time-out of the same moment.
      auto event = std::min_element(events_.begin(), events_.end(), [](auto& a, auto& b) {
        return a.at != b.at ? a.at < b.at : a.sequence < b.sequence;
      });
      std::shared_ptr<Record> timer;
      for (const auto& r : records_) {
        if (r->enabled && (!timer || r->due < timer->due)) timer = r;
      }
      const bool eventDue = event != events_.end() && event->at <= targetMs;
      const bool timerDue = timer && timer->due <= targetMs;
      if (!eventDue && !timerDue) break;
      if (eventDue && (!timerDue || event->at <= timer->due)) {
        now_ = std::max(now_, event->at);
        auto action = std::move(event->action);
        events_.erase(event);
        action();
      } else {
        now_ = std::max(now_, timer->due);
        timer->due = now_ + timer->interval;
        auto keep = timer;  // the tick may destroy its own timer
        keep->onTick();
      }
    }
    now_ = std::max(now_, targetMs);
  }
  void Advance(std::uint64_t ms) { AdvanceTo(now_ + ms); }

 private:
  struct Record {
    std::uint64_t interval = 0;
    std::uint64_t due = 0;
    bool enabled = false;
    std::function<void()> onTick;
  };
  class Timer : public ITimer {
   public:
    Timer(FakeTime& time, std::shared_ptr<Record> record) : time_(time), record_(record) {}
    ~Timer() override {
      record_->enabled = false;
      std::erase(time_.records_, record_);
    }
    void SetEnabled(bool enabled) override {
      record_->enabled = enabled;
      if (enabled) record_->due = time_.now_ + record_->interval;
    }
    bool Enabled() const override { return record_->enabled; }

   private:
    FakeTime& time_;
    std::shared_ptr<Record> record_;
  };
  struct Event {
    std::uint64_t at;
    std::uint64_t sequence;
    std::function<void()> action;
  };

  std::uint64_t now_ = 0;
  std::uint64_t sequence_ = 0;
  std::vector<std::shared_ptr<Record>> records_;
  std::vector<Event> events_;
};

// A serial port whose devices send scheduled bytes. Bytes sent to a port that
// is not open on that number are lost, as on a real line. Opens and closes
// are written to the shared log.
class FakePort : public ILinkPort {
 public:
  FakePort(FakeTime& time, std::vector<std::string>& log) : time_(time), log_(log) {}

  // Device `port` sends `bytes` at `atMs`.
  void Send(int port, std::uint64_t atMs, std::vector<std::uint8_t> bytes) {
    time_.At(atMs, [this, port, bytes = std::move(bytes)] {
      if (!open_ || com_ != port) return;
      input_.insert(input_.end(), bytes.begin(), bytes.end());
      Announce();
    });
  }
  // Bytes that arrive now on the open port, handed to the link by one
  // bytes-available call that returns before this does.
  void Deliver(const std::vector<std::uint8_t>& bytes) {
    input_.insert(input_.end(), bytes.begin(), bytes.end());
    Announce();
  }
  // Port `port` cannot be opened; `reason` is what the system says, and
  // `noDevice` whether it only found nothing behind the number.
  void Refuse(int port, std::string reason, bool noDevice = false) {
    refused_[port] = {std::move(reason), noDevice};
  }

  void SetComNumber(int number) override { com_ = number; }
  int ComNumber() const override { return com_; }
  void SetOpen(bool open) override {
    if (open == open_) return;
    if (open) {
      auto refused = refused_.find(com_);
      if (com_ <= 0 || refused != refused_.end()) {
        lastOpenError_ = refused != refused_.end() ? refused->second.first : "";
        noDevice_ = refused != refused_.end() && refused->second.second;
        return;
      }
      lastOpenError_.clear();
      noDevice_ = false;
    }
    open_ = open;
    input_.clear();
    held_ = false;
    log_.push_back(std::to_string(time_.Elapsed()) + (open ? " open " : " close ") +
                   std::to_string(com_));
  }
  bool Open() const override { return open_; }
  bool InputAvailable() const override { return !input_.empty(); }
  std::size_t InputCount() const override { return input_.size(); }
  // The device behind each number, by a stable name; a test renumbers by
  // changing the map, as plugging in another adapter does.
  std::map<int, std::string> devices;
  std::string DeviceIdentity(int number) const override {
    const auto it = devices.find(number);
    return it == devices.end() ? std::string() : it->second;
  }
  int PortOfDevice(const std::string& identity, int preferred) const override {
    if (DeviceIdentity(preferred) == identity) return preferred;
    for (const auto& [number, name] : devices) {
      if (name == identity) return number;
    }
    return 0;
  }
  // Bytes read so far, one at a time as the link reads them.
  std::size_t bytesRead = 0;
  std::uint8_t ReadByte() override {
    if (input_.empty()) return 0;
    const std::uint8_t byte = input_.front();
    input_.pop_front();
    ++bytesRead;
    held_ = false;
    return byte;
  }
  void PurgeInput() override {
    input_.clear();
    held_ = false;
  }
  // As the real port: after a hold, arriving bytes call nobody until the
  // link reads or purges.
  int holds = 0;
  void HoldBytesAvailable() override {
    ++holds;
    held_ = true;
  }
  std::string LastOpenError() const override { return lastOpenError_; }
  bool LastOpenFoundNoDevice() const override { return noDevice_; }
  void SetBytesAvailableHandler(std::function<void()> handler) override {
    handler_ = std::move(handler);
  }

 private:
  FakeTime& time_;
  std::vector<std::string>& log_;
  int com_ = 0;
  bool open_ = false;
  std::deque<std::uint8_t> input_;
  std::map<int, std::pair<std::string, bool>> refused_;
  std::string lastOpenError_;
  bool noDevice_ = false;
  std::function<void()> handler_;
  bool held_ = false;

  void Announce() {
    if (handler_ && !held_) handler_();
  }
};

// The window side: writes what it is told to the shared log as
// "<ms> <what>", keeps the frame bodies, and judges them by their checksum.
class RecordingListener : public IDeviceLinkListener {
 public:
  RecordingListener(FakeTime& time, std::vector<std::string>& log) : time_(time), log_(log) {}

  struct Frame {
    FrameBody body;
    bool complete;
  };
  std::vector<Frame> frames;
  RunDecision decision = RunDecision::Continue;
  std::function<void()> duringFrame;  // runs inside OnFrameBody

  void OnSearchStarted() override { Log("search"); }
  void OnStatus(LinkStatus status, StatusColour colour) override {
    Log("status " + std::string(LinkStatusText(status, "eng")) + " " +
        std::string(StatusColourName(colour)));
  }
  void OnStatusColour(StatusColour colour) override {
    Log("colour " + std::string(StatusColourName(colour)));
  }
  void OnIndicator(Indicator indicator) override {
    Log("indicator " + std::string(IndicatorName(indicator)));
  }
  void OnPortShown(int port) override { Log("shown " + std::to_string(port)); }
  void OnPortKnown(int port) override { Log("known " + std::to_string(port)); }
  void OnSearchFinished() override { Log("found"); }
  void OnReceiving() override { Log("receiving"); }
  RunDecision OnBeforeProcessing() override {
    if (decision == RunDecision::Abort) throw std::runtime_error("not a whole number");
    return decision;
  }
  bool OnFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool complete) override {
    Frame frame{};
    std::copy(body.begin(), body.end(), frame.body.begin());
    frame.complete = complete;
    frames.push_back(frame);
    const bool good = BodyChecksum(body) == body[ChecksumOffset];
    Log(std::string("frame ") + (complete ? "complete " : "cut ") + (good ? "good" : "bad"));
    if (duringFrame) duringFrame();
    return good;
  }
  void OnBodyTimedOut() override { Log("body timed out"); }
  void OnGaveUp() override { Log("gave up"); }
  void OnPortOpenFailed(int port, const std::string& reason) override {
    Log("open failed " + std::to_string(port) + " " + reason);
  }
  void OnRunError(const std::string& what) override { Log("error " + what); }

 private:
  void Log(const std::string& what) {
    log_.push_back(std::to_string(time_.Elapsed()) + " " + what);
  }
  FakeTime& time_;
  std::vector<std::string>& log_;
};

}  // namespace chromalyst::testing
