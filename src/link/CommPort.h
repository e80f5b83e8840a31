#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "link/CommPortTypes.h"
#include "link/LinkPlatform.h"
#include "link/LinkPort.h"
#include "link/PortTable.h"
#include "link/UucpLock.h"

namespace chromalyst {

class TCommThread;
class TStatusThread;
class TReadThread;
class TWriteThread;

// The serial port component. It opens one port by number (through the port
// table), applies the line settings, and while open runs three threads: the
// status thread watches the modem lines, the read thread moves what the driver
// receives into the input buffer, the write thread sends the output buffer.
// The program takes received bytes one at a time from the UI thread.
//
// Handlers always run on the UI thread: the threads Post them through the
// dispatcher given at construction (without a dispatcher, no handler runs and
// the port is only polled). Posting rather than waiting keeps a closing UI
// thread from deadlocking with a thread that waits for it.
//
// Every member is for the UI thread; the threads use only what they share
// under the locks or through atomics.
class TCustomCommPort : public ILinkPort {
 public:
  explicit TCustomCommPort(IDispatcher* dispatcher, PortTable ports = PortTable());
  ~TCustomCommPort() override;
  TCustomCommPort(const TCustomCommPort&) = delete;
  TCustomCommPort& operator=(const TCustomCommPort&) = delete;

  // ILinkPort
  void SetComNumber(int number) override { comNumber_ = number; }
  int ComNumber() const override { return comNumber_; }
  void SetOpen(bool open) override;
  bool Open() const override { return open_; }
  bool InputAvailable() const override {
    return takenPos_ < takenCount_ || inCount_.load(std::memory_order_relaxed) > 0;
  }
  std::uint8_t ReadByte() override;
  std::size_t InputCount() const override;
  void PurgeInput() override;
  std::string LastOpenError() const override { return lastOpenError_; }
  bool LastOpenFoundNoDevice() const override { return noDevice_; }
  void SetBytesAvailableHandler(std::function<void()> handler) override;
  void HoldBytesAvailable() override;
  std::string DeviceIdentity(int number) const override { return ports_.IdentityOf(number); }
  int PortOfDevice(const std::string& identity, int preferred) const override {
    return ports_.NumberOf(identity, preferred);
  }

  // Where the UUCP lock files live (UucpLock::DefaultDirectory); "" takes
  // none. Read by the next open.
  void SetLockDirectory(std::string directory) { lockDirectory_ = std::move(directory); }

  TBaudRate BaudRate() const { return baudRate_; }
  void SetBaudRate(TBaudRate rate);
  TParity Parity() const { return parity_; }
  void SetParity(TParity parity);
  TStopbits Stopbits() const { return stopbits_; }
  void SetStopbits(TStopbits stopbits);
  int Databits() const { return databits_; }
  void SetDatabits(int databits);
  // Used by the next open for the buffers.
  int InSize() const { return inSize_; }
  void SetInSize(int size) { inSize_ = size; }
  int OutSize() const { return outSize_; }
  void SetOutSize(int size) { outSize_ = size; }
  bool DTR() const { return dtr_; }
  void SetDTR(bool raised);
  bool RTS() const { return rts_; }
  void SetRTS(bool raised);
  // The rate of BaudRate; writing one of the fifteen rates selects its member,
  // any other number is ignored.
  int Baud() const { return BaudRateValue(baudRate_); }
  void SetBaud(int bitsPerSecond);
  // Stored only: the status thread watches every modem line whatever it holds.
  TC32EventState MonitorEvents() const { return monitorEvents_; }
  void SetMonitorEvents(TC32EventState events) { monitorEvents_ = events; }

  // Takes up to `wanted` received bytes into `destination`; returns how many.
  int ReadBuffer(std::uint8_t* destination, int wanted);
  bool HandleValid() const { return fd_ >= 0; }

  // Last known modem lines (carrier detect, clear to send, data set ready,
  // ring). Devices without modem lines (a pseudo-terminal) leave them false.
  bool LineRLSD() const { return rlsd_; }
  bool LineCTS() const { return cts_; }
  bool LineDSR() const { return dsr_; }
  bool LineRing() const { return ring_; }

  // Calls the assigned handlers for the events of `mask` in the fixed order
  // RLSD, break, CTS, DSR, line error, ring, transmit empty.
  void DispatchLineEvents(TC32EventState mask);

  TC32OpenEvent OnOpen;
  TNotifyEvent OnBreakSignal;
  TNotifyEvent OnCTSSignal;
  TNotifyEvent OnDSRSignal;
  TC32ErrorEvent OnErrorSignal;
  TNotifyEvent OnRingSignal;
  TNotifyEvent OnRLSDSignal;
  TTriggerAvailEvent OnTriggerAvail;
  TNotifyEvent OnTxEmptySignal;
  TNotifyEvent OnDTRSignal;
  // Kept for completeness; nothing fires them.
  TNotifyEvent OnRxDSignal;
  TNotifyEvent OnTxDSignal;

 protected:
  // Appends bytes to the output buffer for the write thread; returns how many
  // fitted (0 while closed).
  int QueueOutput(const std::uint8_t* data, int length);

 private:
  friend class TCommThread;
  friend class TStatusThread;
  friend class TReadThread;
  friend class TWriteThread;

  void OpenPort();
  void ClosePort();
  bool OpenDevice(const std::string& path);
  void StopThreadsAndRelease();
  void ReleaseBuffers();

  // For the read thread.
  bool RoomForInput();
  enum class Transfer { Nothing, Moved, PeerGone };
  Transfer TakeFromDriver(int fd);
  void NotifyAvailable();
  void RunAvailable();
  void WakeReader();

  // For the status thread: stores the lines and returns the events of those
  // that changed (all four with `all`).
  TC32EventState UpdateLineStates(int modemBits, bool all);
  void PostLineEvents(TC32EventState mask);

  IDispatcher* dispatcher_;
  PortTable ports_;
  int fd_ = -1;
  std::unique_ptr<TStatusThread> statusThread_;
  std::unique_ptr<TWriteThread> writeThread_;
  std::unique_ptr<TReadThread> readThread_;

  int comNumber_ = 2;
  TBaudRate baudRate_ = TBaudRate::cbr19200;
  TParity parity_ = TParity::paNone;
  TStopbits stopbits_ = TStopbits::sb1_0;
  int databits_ = 8;
  TC32EventState monitorEvents_ = TC32EventState::All();
  bool dtr_ = false;
  bool rts_ = false;
  std::atomic<bool> rlsd_{false};
  std::atomic<bool> cts_{false};
  std::atomic<bool> dsr_{false};
  std::atomic<bool> ring_{false};
  bool open_ = false;
  std::atomic<bool> closing_{false};
  std::string lastOpenError_;
  bool noDevice_ = false;

  std::mutex writeLock_;
  std::condition_variable outputReady_;  // with writeLock_: output queued or CTS raised
  std::unique_ptr<std::uint8_t[]> outBuffer_;
  int outSize_ = 4096;
  int outCapacity_ = 0;  // OutSize at open: the size of outBuffer_
  int outCount_ = 0;

  UucpLock uucpLock_;
  std::string lockDirectory_ = UucpLock::DefaultDirectory;

  // Bytes the UI thread has taken from the input buffer in one block and
  // hands out one at a time, so the lock is taken once a block, not a byte.
  std::unique_ptr<std::uint8_t[]> taken_;
  int takenPos_ = 0;
  int takenCount_ = 0;

  std::mutex readLock_;
  std::unique_ptr<std::uint8_t[]> inBuffer_;
  int inSize_ = 2048;
  int inCapacity_ = 0;  // InSize at open: the size of inBuffer_
  std::atomic<std::int32_t> inCount_{0};

  int wakeFd_ = -1;                           // eventfd that wakes the read thread
  std::atomic<bool> readerWantsRoom_{false};  // the reader waits for bytes to be taken
  std::atomic<bool> availablePending_{false};
  // The reader waits for the window to take the pending call.
  std::atomic<bool> readerParked_{false};
  // UI thread: HoldBytesAvailable() keeps availablePending_ set until the
  // next read or purge.
  bool availableHeld_ = false;
  void ReleaseAvailableHold();
  std::function<void()> bytesAvailable_;
  // Cleared by the destructor so that tasks still queued do nothing.
  std::shared_ptr<TCustomCommPort*> alive_;
};

// The component with its properties; it adds nothing.
class TCommPort : public TCustomCommPort {
 public:
  using TCustomCommPort::TCustomCommPort;
};

// The text LastOpenError gives for an open of `path` that failed with errno
// `error`. For missing rights it names the group that would help: the
// device's own group when that group may read and write it and the user is
// not in it yet (never root's group).
std::string DescribeOpenError(const std::string& path, int error);

// The settings of the main window's port: port 1, 115200 bit/s 8N1, 4096-byte
// buffers, DTR and RTS low, all events monitored. The program polls, so no
// handler is assigned.
void ApplyCOMPortSettings(TCustomCommPort& port);

}  // namespace chromalyst
