#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/DeviceLinkListener.h"
#include "link/FrameConsumer.h"
#include "link/FrameScanner.h"
#include "link/LinkPlatform.h"
#include "link/LinkPort.h"

namespace chromalyst {

// The device search and the acquisition of frames, driven by events: the
// ticks of SearchTimer (3000 ms) and DataTimer (1000 ms), the port's
// bytes-available notification, deadline timers and Stop(). Nothing waits or
// polls; between events the link costs nothing.
//
// A search and a run never nest: a new one ends the active one first. A
// DataTimer tick during a run starts a fresh run (the partial body is
// dropped); a SearchTimer tick during a run ends the run and searches. Ticks
// that come during a search are ignored: the search arms DataTimer itself
// once it has a port.
//
// A found instrument is remembered by its device (ILinkPort::DeviceIdentity),
// so when other adapters come or go and the numbers shift, the next search
// takes the instrument's new number; when it is gone, the search probes
// again. A port chosen by hand keeps meaning its number.
//
// One bytes-available call does bounded work: it hands at most one frame to
// the listener and reads at most ReadBudget bytes, then leaves the rest to a
// later turn of the event loop, so a gap-free stream faster than the window
// cannot hold the UI thread. Every frame read goes to the frame consumers
// first (the data path: the status log, the recorder). A frame with a whole
// newer frame's bytes already waiting behind it is stale for the display:
// the listener does not see it (SetDropStaleFrames); in that mode bytes that
// come within DisplayIntervalMs of the last frame handed over wait until
// then, so a fast stream is shown at 10 frames/s and consumed whole.
class DeviceLink {
 public:
  enum class State { Idle, Searching, Syncing, Receiving, Stopped };

  static constexpr std::uint32_t SearchIntervalMs = 3000;
  static constexpr std::uint32_t DataIntervalMs = 1000;
  static constexpr std::uint32_t ProbeMs = 1000;
  static constexpr std::uint32_t WaitingMs = 5000;
  static constexpr std::uint32_t GiveUpMs = 20000;
  static constexpr std::uint32_t BodyMs = 5000;
  static constexpr int ProbedPorts = 8;
  static constexpr std::uint8_t Abandoned = 255;
  static constexpr std::size_t ReadBudget = 4 * FrameSize;
  // With stale frames dropped, bytes are read at most this often after a
  // frame was handed over: the window shows at most 10 readings a second,
  // as many as an eye can read, and a gap-free stream costs it a fraction
  // of what every frame would. (Its own paint passes, for the mouse and the
  // keyboard, still come up to 25 times a second.)
  static constexpr std::uint32_t DisplayIntervalMs = 100;

  // Creates SearchTimer (enabled) and DataTimer (disabled) and takes over the
  // port's bytes-available handler. All references must outlive the link.
  DeviceLink(ILinkPort& port, IClock& clock, ITimerService& timers, IDeviceLinkListener& listener);
  ~DeviceLink();
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  // The splash window's port choice (LblCOM): 0 automatic, 1..32 manual.
  // Read by the next search.
  void SetManualPort(int port);
  int ManualPort() const { return manualPort_; }

  // On (the window): a frame with a newer whole frame already waiting is not
  // shown; its consumers still get it. Off: every frame is also handed to
  // the listener, however late.
  void SetDropStaleFrames(bool drop) { dropStaleFrames_ = drop; }
  // Every frame read, complete or cut short, good or bad, goes to these,
  // before the display decides whether it shows it.
  FrameConsumers& Consumers() { return consumers_; }
  // Frames the display skipped as stale so far.
  std::uint64_t StaleFramesDropped() const { return staleDropped_; }

  // Both timers off, and the active search or run is held where it is: it
  // reads no byte and no time-out ends it, so what the window shows stays
  // still while a long action (a dialog, a save) runs.
  void PauseAcquisition();
  // Discards the input received so far and arms both timers. A held search
  // or run goes on with its clock, which may have run out meanwhile.
  void ResumeAcquisition();
  // The window closes (StopFlag): ends the active search or run, closes the
  // port, arms nothing again. A search ended so leaves FoundPort 255.
  void Stop();

  State CurrentState() const { return state_; }
  bool Stopped() const { return stopped_; }
  std::uint8_t FoundPort() const { return foundPort_; }
  std::uint8_t SelectedPort() const { return selectedPort_; }
  bool SearchTimerEnabled() const;
  bool DataTimerEnabled() const;
  // ReceiveBuffer and the marker window.
  const FrameScanner& Scanner() const { return scanner_; }

 private:
  class Deadline;

  void OnSearchTick();
  void OnDataTick();
  void OnBytesAvailable();
  void OnDeadline();
  void FlushPending();

  void StartSearch();
  void NextProbe();
  void BeginProbe(int port);
  void EndProbe(bool found);
  void FinishSearch();

  void StartRun();
  void StartPass();
  void ReadBytes();
  void SyncByte(std::uint8_t byte);
  void BeginReceive();
  void EndBody(bool complete);
  void ShowWaitingState();
  void GiveUp();

  // While searching, a port with nothing behind it is passed over without a
  // word; the port of a run says why it cannot be opened, whatever the cause.
  void OpenPort(int port, bool searching);
  void ArmDeadline(std::uint32_t start, std::uint32_t limitMs);
  void ArmDeadlineForState();

  ILinkPort& port_;
  IClock& clock_;
  ITimerService& timers_;
  IDeviceLinkListener& listener_;
  std::unique_ptr<ITimer> searchTimer_;
  std::unique_ptr<ITimer> dataTimer_;
  std::unique_ptr<Deadline> deadline_;
  // Fires on the next turn of the event loop to read what a bounded call left.
  std::unique_ptr<ITimer> moreInput_;
  // Reads what came too soon after a frame was handed over.
  std::unique_ptr<ITimer> paced_;
  FrameScanner scanner_;
  FrameConsumers consumers_;

  State state_ = State::Idle;
  bool stopped_ = false;
  bool paused_ = false;
  bool portKnown_ = false;
  int manualPort_ = 0;
  std::uint8_t foundPort_ = 0;
  std::uint8_t selectedPort_ = 0;
  int probePort_ = 0;
  std::uint32_t start_ = 0;
  bool reading_ = false;
  bool dropStaleFrames_ = true;
  std::uint64_t staleDropped_ = 0;
  int framesThisCall_ = 0;  // frames handed over by the running ReadBytes
  bool handedOver_ = false;
  std::uint32_t lastHandOverMs_ = 0;
  std::string foundIdentity_;  // the found device, "" when known by number only
  // Guards against the window re-entering the link while it handles a frame
  // (a modal message box runs a nested event loop).
  bool inListener_ = false;
  bool pendingBytes_ = false;
  bool pendingSearchTick_ = false;
  bool pendingDataTick_ = false;
};

}  // namespace chromalyst
