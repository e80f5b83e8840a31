#include "link/DeviceLink.h"

#include <exception>
#include <utility>

namespace chromalyst {

// One pending time-out at a time. The timer of the last interval is kept, so
// the steady flow of frames (5001 ms for sync and body alike) creates none.
// A replaced timer lives until the next replacement, because it may be the
// one whose tick is running.
class DeviceLink::Deadline {
 public:
  Deadline(ITimerService& timers, std::function<void()> onExpire)
      : timers_(timers), onExpire_(std::move(onExpire)) {}

  void Arm(std::uint32_t delayMs) {
    if (!timer_ || intervalMs_ != delayMs) {
      if (timer_) timer_->SetEnabled(false);
      retired_ = std::move(timer_);
      timer_ = timers_.CreateTimer(delayMs, [this] {
        timer_->SetEnabled(false);
        onExpire_();
      });
      intervalMs_ = delayMs;
    }
    timer_->SetEnabled(true);
  }

  void Cancel() {
    if (timer_) timer_->SetEnabled(false);
  }

 private:
  ITimerService& timers_;
  std::function<void()> onExpire_;
  std::unique_ptr<ITimer> timer_;
  std::unique_ptr<ITimer> retired_;
  std::uint32_t intervalMs_ = 0;
};

DeviceLink::DeviceLink(ILinkPort& port, IClock& clock, ITimerService& timers,
                       IDeviceLinkListener& listener)
    : port_(port), clock_(clock), timers_(timers), listener_(listener) {
  deadline_ = std::make_unique<Deadline>(timers_, [this] { OnDeadline(); });
  searchTimer_ = timers_.CreateTimer(SearchIntervalMs, [this] { OnSearchTick(); });
  dataTimer_ = timers_.CreateTimer(DataIntervalMs, [this] { OnDataTick(); });
  moreInput_ = timers_.CreateTimer(0, [this] {
    moreInput_->SetEnabled(false);
    OnBytesAvailable();
  });
  paced_ = timers_.CreateTimer(DisplayIntervalMs, [this] {
    paced_->SetEnabled(false);
    OnBytesAvailable();
  });
  searchTimer_->SetEnabled(true);
  port_.SetBytesAvailableHandler([this] { OnBytesAvailable(); });
}

DeviceLink::~DeviceLink() {
  port_.SetBytesAvailableHandler([] {});
}

void DeviceLink::SetManualPort(int port) {
  manualPort_ = port;
}

bool DeviceLink::SearchTimerEnabled() const {
  return searchTimer_->Enabled();
}
bool DeviceLink::DataTimerEnabled() const {
  return dataTimer_->Enabled();
}

void DeviceLink::PauseAcquisition() {
  searchTimer_->SetEnabled(false);
  dataTimer_->SetEnabled(false);
  paused_ = true;
  deadline_->Cancel();
}

void DeviceLink::ResumeAcquisition() {
  if (stopped_) return;
  paused_ = false;
  port_.PurgeInput();
  searchTimer_->SetEnabled(true);
  dataTimer_->SetEnabled(true);
  if (!inListener_) ArmDeadlineForState();
}

void DeviceLink::Stop() {
  if (stopped_) return;
  stopped_ = true;
  if (state_ == State::Searching) foundPort_ = Abandoned;
  state_ = State::Stopped;
  deadline_->Cancel();
  searchTimer_->SetEnabled(false);
  dataTimer_->SetEnabled(false);
  moreInput_->SetEnabled(false);
  paced_->SetEnabled(false);
  port_.SetOpen(false);
}

// --- events ---------------------------------------------------------------

void DeviceLink::OnSearchTick() {
  searchTimer_->SetEnabled(false);
  if (stopped_) return;
  if (inListener_) {
    pendingSearchTick_ = true;
    return;
  }
  if (state_ == State::Searching) return;
  // A run in progress ends here; the search closes its port (known port).
  deadline_->Cancel();
  StartSearch();
}

void DeviceLink::OnDataTick() {
  dataTimer_->SetEnabled(false);
  if (stopped_) return;
  if (inListener_) {
    pendingDataTick_ = true;
    return;
  }
  if (state_ == State::Searching) return;
  deadline_->Cancel();
  StartRun();
}

void DeviceLink::OnBytesAvailable() {
  if (paused_) return;  // the bytes wait in the port; Resume discards them
  if (inListener_) {
    pendingBytes_ = true;
    return;
  }
  if (dropStaleFrames_ && handedOver_ && state_ != State::Searching &&
      ElapsedMs(clock_.NowMs(), lastHandOverMs_) < DisplayIntervalMs) {
    // Too soon after the last frame shown: the bytes wait, and by the time
    // they are read an older frame among them is stale.
    if (!paced_->Enabled()) paced_->SetEnabled(true);
    port_.HoldBytesAvailable();  // the paced read takes them
    return;
  }
  ReadBytes();
}

void DeviceLink::OnDeadline() {
  if (inListener_ || paused_) return;
  const std::uint32_t elapsed = ElapsedMs(clock_.NowMs(), start_);
  switch (state_) {
    case State::Searching:
      if (elapsed > ProbeMs) {
        EndProbe(false);
      } else {
        ArmDeadline(start_, ProbeMs);
      }
      break;
    case State::Syncing:
      if (elapsed > WaitingMs) ShowWaitingState();
      if (elapsed > GiveUpMs) {
        GiveUp();
      } else {
        ArmDeadline(start_, elapsed > WaitingMs ? GiveUpMs : WaitingMs);
      }
      break;
    case State::Receiving:
      if (elapsed > BodyMs) {
        scanner_.CutShort();
        listener_.OnStatus(LinkStatus::Waiting, StatusColour::Blue);
        listener_.OnIndicator(Indicator::Black);
        listener_.OnBodyTimedOut();
        EndBody(false);
      } else {
        ArmDeadline(start_, BodyMs);
      }
      break;
    case State::Idle:
    case State::Stopped:
      break;
  }
}

void DeviceLink::FlushPending() {
  if (stopped_) return;
  if (std::exchange(pendingSearchTick_, false)) {
    pendingDataTick_ = false;  // the search arms DataTimer itself
    if (state_ != State::Searching) {
      deadline_->Cancel();
      StartSearch();
    }
  } else if (std::exchange(pendingDataTick_, false)) {
    if (state_ != State::Searching) {
      deadline_->Cancel();
      StartRun();
    }
  }
  if (std::exchange(pendingBytes_, false)) ReadBytes();
}

// --- device search --------------------------------------------------------

void DeviceLink::StartSearch() {
  state_ = State::Searching;
  listener_.OnSearchStarted();
  probePort_ = 0;
  NextProbe();
}

void DeviceLink::NextProbe() {
  if (portKnown_ && manualPort_ == 0 && !foundIdentity_.empty()) {
    // The found device under the number it has now; gone, it is searched for.
    const int now = port_.PortOfDevice(foundIdentity_, selectedPort_);
    if (now == 0) {
      portKnown_ = false;
      foundIdentity_.clear();
      port_.SetOpen(false);  // the run's port; each probe opens its own
    } else {
      selectedPort_ = static_cast<std::uint8_t>(now);
    }
  }
  if (portKnown_) {
    // A remembered port is taken without a probe; a later manual choice wins.
    if (manualPort_ != 0) selectedPort_ = static_cast<std::uint8_t>(manualPort_);
    port_.SetComNumber(selectedPort_);
    foundPort_ = selectedPort_;
    listener_.OnPortShown(selectedPort_);
    listener_.OnPortKnown(selectedPort_);
    // Closes a port that a run left open; the next run opens it again.
    port_.SetOpen(false);
    FinishSearch();
    return;
  }
  if (manualPort_ != 0) {
    // Remembered now, taken from the next port on: port 1 is still probed.
    selectedPort_ = static_cast<std::uint8_t>(manualPort_);
    portKnown_ = true;
    listener_.OnPortKnown(selectedPort_);
  }
  BeginProbe(probePort_ % ProbedPorts + 1);
}

void DeviceLink::BeginProbe(int port) {
  probePort_ = port;
  scanner_.Sync();
  port_.SetComNumber(port);
  listener_.OnPortShown(port);
  OpenPort(port, true);
  // The probe time counts from the moment the open returns.
  start_ = clock_.NowMs();
  ArmDeadline(start_, ProbeMs);
  ReadBytes();
}

void DeviceLink::EndProbe(bool found) {
  deadline_->Cancel();
  port_.SetOpen(false);
  if (found) {
    FinishSearch();
  } else {
    NextProbe();
  }
}

void DeviceLink::FinishSearch() {
  state_ = State::Idle;
  listener_.OnStatus(LinkStatus::Waiting, StatusColour::Black);
  dataTimer_->SetEnabled(true);
  listener_.OnSearchFinished();
}

// --- acquisition ----------------------------------------------------------

void DeviceLink::StartRun() {
  port_.SetComNumber(foundPort_);
  // No effect on a port that is still open; port 0 opens nothing and the run
  // is silent.
  OpenPort(foundPort_, false);
  StartPass();
}

void DeviceLink::StartPass() {
  state_ = State::Syncing;
  scanner_.Sync();
  start_ = clock_.NowMs();
  ArmDeadline(start_, WaitingMs);
  ReadBytes();
}

void DeviceLink::ReadBytes() {
  // StartPass and BeginProbe call in here from inside the loop; the loop that
  // is already running takes the bytes, so frames in one batch do not recurse.
  if (reading_ || paused_) return;
  reading_ = true;
  framesThisCall_ = 0;
  std::size_t budget = ReadBudget;
  while ((state_ == State::Searching || state_ == State::Syncing || state_ == State::Receiving) &&
         !paused_ && port_.InputAvailable()) {
    if (budget == 0 || framesThisCall_ > 0) {
      // The rest on the next turn of the event loop, after painting and input.
      moreInput_->SetEnabled(true);
      break;
    }
    --budget;
    const std::uint8_t byte = port_.ReadByte();
    if (state_ == State::Searching) {
      if (scanner_.Push(byte) == FrameScanner::Result::Marker) {
        scanner_.Sync();
        foundPort_ = static_cast<std::uint8_t>(probePort_);
        selectedPort_ = foundPort_;
        portKnown_ = true;
        foundIdentity_ = port_.DeviceIdentity(probePort_);
        listener_.OnPortKnown(probePort_);
        EndProbe(true);
      }
    } else if (state_ == State::Syncing) {
      SyncByte(byte);
    } else if (scanner_.Push(byte) == FrameScanner::Result::Body) {
      EndBody(true);
    }
  }
  reading_ = false;
}

void DeviceLink::SyncByte(std::uint8_t byte) {
  const bool marker = scanner_.Push(byte) == FrameScanner::Result::Marker;
  listener_.OnIndicator(Indicator::Green);
  if (marker) {
    BeginReceive();
    return;
  }
  // Bytes without a marker keep the waiting state and the give-up in force.
  const std::uint32_t elapsed = ElapsedMs(clock_.NowMs(), start_);
  if (elapsed > WaitingMs) ShowWaitingState();
  if (elapsed > GiveUpMs) GiveUp();
}

void DeviceLink::ShowWaitingState() {
  listener_.OnStatus(LinkStatus::Waiting, StatusColour::Blue);
  listener_.OnIndicator(Indicator::All);
}

void DeviceLink::GiveUp() {
  deadline_->Cancel();
  state_ = State::Idle;
  foundPort_ = 0;
  searchTimer_->SetEnabled(true);
  listener_.OnGaveUp();
  listener_.OnIndicator(Indicator::Black);
  // The port stays open; the next search closes it.
}

void DeviceLink::BeginReceive() {
  state_ = State::Receiving;
  listener_.OnStatus(LinkStatus::Receiving, StatusColour::Green);
  listener_.OnReceiving();
  listener_.OnIndicator(Indicator::Green);
  start_ = clock_.NowMs();
  ArmDeadline(start_, BodyMs);
}

void DeviceLink::EndBody(bool complete) {
  deadline_->Cancel();
  state_ = State::Idle;
  // A newer frame is already waiting: the display only needs that one.
  const bool stale = complete && dropStaleFrames_ && port_.InputCount() >= FrameSize;
  if (stale) {
    ++staleDropped_;
  } else {
    ++framesThisCall_;
    handedOver_ = true;
    lastHandOverMs_ = clock_.NowMs();
  }
  inListener_ = true;
  bool good = false;
  RunDecision decision = RunDecision::Continue;
  try {
    // The data path: every frame, shown or not.
    consumers_.Deliver(scanner_.Body(), complete);
    // The display path.
    if (!stale && !stopped_) {
      decision = listener_.OnBeforeProcessing();
      if (decision == RunDecision::Continue && !stopped_) {
        good = listener_.OnFrameBody(scanner_.Body(), complete);
        if (good) listener_.OnStatusColour(StatusColour::Green);
        listener_.OnIndicator(Indicator::Black);
        if (!good) {
          listener_.OnStatusColour(StatusColour::Red);
          listener_.OnIndicator(Indicator::Red);
        }
      }
    }
  } catch (const std::exception& e) {
    inListener_ = false;
    // The run stops where it is: port open, no timer armed.
    listener_.OnRunError(e.what());
    FlushPending();
    return;
  }
  inListener_ = false;
  if (stopped_) return;
  if (decision == RunDecision::EndRun) {
    searchTimer_->SetEnabled(true);
    dataTimer_->SetEnabled(true);
  } else if (decision == RunDecision::Continue) {
    StartPass();
  }
  FlushPending();
}

void DeviceLink::OpenPort(int port, bool searching) {
  port_.SetOpen(true);
  if (port == 0 || port_.Open()) return;
  const std::string reason = port_.LastOpenError();
  if (reason.empty() || (searching && port_.LastOpenFoundNoDevice())) return;
  listener_.OnPortOpenFailed(port, reason);
}

void DeviceLink::ArmDeadlineForState() {
  switch (state_) {
    case State::Searching:
      ArmDeadline(start_, ProbeMs);
      break;
    case State::Syncing:
      ArmDeadline(start_, WaitingMs);
      break;
    case State::Receiving:
      ArmDeadline(start_, BodyMs);
      break;
    case State::Idle:
    case State::Stopped:
      break;
  }
}

void DeviceLink::ArmDeadline(std::uint32_t start, std::uint32_t limitMs) {
  const std::uint32_t elapsed = ElapsedMs(clock_.NowMs(), start);
  // "Greater than" the limit: the first moment that counts is limit + 1.
  deadline_->Arm(elapsed > limitMs ? 1 : limitMs - elapsed + 1);
}

}  // namespace chromalyst
