/*
 * Drives a POSIX serial device for the port number set by SetComNumber. OpenDevice takes it
 * exclusively with flock, an optional UUCP lock file and TIOCEXCL, then sets raw mode and the line
 * settings. OpenPort then starts the status, read and write threads, giving each this port and
 * fd_. Input goes through inBuffer_ under readLock_: TakeFromDriver appends bytes from the
 * descriptor, and ReadBuffer and ReadByte take them from the front, with ReadByte keeping its own
 * copy in taken_. Output is queued in outBuffer_ under writeLock_ and announced on outputReady_.
 * Bytes-available and line events are posted through the dispatcher and run only while alive_
 * still points at the port. wakeFd_ wakes the reader when room is made or a hold ends.
 */
#include "link/CommPort.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "link/CommPortLine.h"
#include "link/CommPortThreads.h"

namespace chromalyst {
namespace {

// The limit applies to each thread's start signal on its own, so an open can wait up to three
// seconds.
constexpr auto StartLimit = std::chrono::milliseconds(1000);

// The drain ends on EAGAIN, which must not become the open's last error.
void DrainEventFd(int fd) {
  const int saved = errno;
  std::uint64_t value = 0;
  // A non-blocking eventfd read returns the counter and resets it. The loop stops at EAGAIN, and a
  // missing descriptor skips it.
  while (fd >= 0 && read(fd, &value, sizeof value) > 0) {
  }
  errno = saved;
}

bool InGroup(gid_t group) {
  // The effective group is checked first, then the supplementary list. getgroups(0, nullptr) only
  // returns its length.
  if (getegid() == group) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// " (the user must be a member of the <group> group)" where that would give
// the rights, else "".
std::string GroupHint(const std::string& path) {
  struct stat st {};
  // A hint is only given when the group has both read and write rights, the group is not root's
  // and the user is not already in it. If the name lookup fails, gid 20 reads "number 20".
  if (stat(path.c_str(), &st) != 0) return {};
  constexpr mode_t readWrite = S_IRGRP | S_IWGRP;
  if ((st.st_mode & readWrite) != readWrite || st.st_gid == 0 || InGroup(st.st_gid)) return {};
  std::string name = "number " + std::to_string(st.st_gid);
  group entry{};
  group* found = nullptr;
  std::vector<char> buffer(4096);
  if (getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    name = found->gr_name;
  }
  return " (the user must be a member of the " + name + " group)";
}

}  // namespace

// ENOTTY gets its own wording because the device opened but is no serial line. Only EACCES gets
// the group hint.
std::string DescribeOpenError(const std::string& path, int error) {
  std::string text = path + ": ";
  if (error == ENOTTY) {
    text += "not a serial port";
  } else {
    text += std::error_code(error, std::generic_category()).message();
  }
  if (error == EACCES) text += GroupHint(path);
  return text;
}

void ApplyCOMPortSettings(TCustomCommPort& port) {
  // The defaults are port 1, 115200 baud 8N1, 4096-byte buffers, the port closed, DTR and RTS low
  // and every event monitored. The line settings only reach the driver on a later open.
  port.SetComNumber(1);
  port.SetBaudRate(TBaudRate::cbr115200);
  port.SetParity(TParity::paNone);
  port.SetStopbits(TStopbits::sb1_0);
  port.SetDatabits(8);
  port.SetInSize(4096);
  port.SetOutSize(4096);
  port.SetOpen(false);
  port.SetDTR(false);
  port.SetRTS(false);
  port.SetMonitorEvents(TC32EventState::All());
}

// wakeFd_ is non-blocking, so WakeReader and DrainEventFd never wait. Posted callbacks hold a copy
// of alive_, not the port.
TCustomCommPort::TCustomCommPort(IDispatcher* dispatcher, PortTable ports)
    : dispatcher_(dispatcher),
      ports_(std::move(ports)),
      wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      alive_(std::make_shared<TCustomCommPort*>(this)) {}

TCustomCommPort::~TCustomCommPort() {
  ClosePort();
  if (wakeFd_ >= 0) close(wakeFd_);
  *alive_ = nullptr;
}

void TCustomCommPort::SetOpen(bool open) {
  if (open) {
    OpenPort();
  } else {
    ClosePort();
  }
}

void TCustomCommPort::OpenPort() {
  // Opening an open port does nothing. Every failure below leaves open_ false with lastOpenError_
  // set.
  if (open_) return;
  if (inSize_ < 0 || outSize_ < 0) {
    lastOpenError_ = "the buffer sizes must not be negative";
    return;
  }
  inBuffer_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(inSize_));
  outBuffer_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(outSize_));
  inCapacity_ = inSize_;
  outCapacity_ = outSize_;
  inCount_ = 0;
  outCount_ = 0;
  // errno is cleared so OnOpen gets only an error left by the steps of this open.
  errno = 0;
  noDevice_ = false;

  const std::string path = ports_.PathOf(comNumber_);
  if (path.empty()) {
    noDevice_ = true;
    lastOpenError_ = "no serial device for port " + std::to_string(comNumber_);
    ReleaseBuffers();
    return;
  }
  if (!OpenDevice(path)) {
    ReleaseBuffers();
    return;
  }

  closing_ = false;
  // Wakes left from an earlier session are drained so the new reader does not wake at once.
  // readerWantsRoom_ starts false for the same reason.
  DrainEventFd(wakeFd_);
  readerWantsRoom_ = false;
  try {
    // A thread that does not signal in time does not stop the open.
    statusThread_ = std::make_unique<TStatusThread>(*this, fd_);
    statusThread_->Start();
    statusThread_->WaitStarted(StartLimit);
    readThread_ = std::make_unique<TReadThread>(*this, fd_);
    readThread_->Start();
    readThread_->WaitStarted(StartLimit);
    writeThread_ = std::make_unique<TWriteThread>(*this, fd_);
    writeThread_->Start();
    writeThread_->WaitStarted(StartLimit);
  } catch (const std::system_error& e) {
    // closing_ is set before the threads are stopped, as ClosePort does.
    closing_ = true;
    StopThreadsAndRelease();
    lastOpenError_ = path + ": cannot start the port threads (" + e.what() + ")";
    return;
  }

  // open_ is set only once all three threads have started.
  open_ = true;
  lastOpenError_.clear();
  const int lastError = errno;
  if (OnOpen) OnOpen(*this, lastError);
}

bool TCustomCommPort::OpenDevice(const std::string& path) {
  // O_NONBLOCK stops the open from waiting on the line and makes empty reads return EAGAIN, which
  // TakeFromDriver treats as nothing to take. noDevice_ below marks errors that mean there is no
  // device.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    noDevice_ = errno == ENOENT || errno == ENODEV || errno == ENXIO;
    lastOpenError_ = DescribeOpenError(path, errno);
    return false;
  }
  // No sharing: the lock keeps out programs that honour it, TIOCEXCL the
  // rest (root excepted).
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A held flock is reported as EBUSY, so the text says the device is busy.
    const int error = errno == EWOULDBLOCK ? EBUSY : errno;
    close(fd);
    lastOpenError_ = DescribeOpenError(path, error);
    return false;
  }
  // Programs that do not flock still honour the UUCP lock file.
  if (!lockDirectory_.empty() &&
      uucpLock_.Acquire(lockDirectory_, path) == UucpLock::Result::Busy) {
    close(fd);
    lastOpenError_ = DescribeOpenError(path, EBUSY);
    // The lock owner's PID is added only when the lock file named one.
    if (uucpLock_.Owner() != 0) {
      lastOpenError_ += " (in use by PID " + std::to_string(uucpLock_.Owner()) + ")";
    }
    return false;
  }
  ioctl(fd, TIOCEXCL);
  // Each step runs only while the ones before it succeeded. The first failing step's error is the
  // one reported.
  int error = commline::MakeRaw(fd);
  if (error == 0) error = commline::ApplyBitRate(fd, baudRate_);
  if (error == 0) error = commline::ApplyParity(fd, parity_);
  if (error == 0) error = commline::ApplyStopbits(fd, stopbits_);
  if (error == 0) error = commline::ApplyDatabits(fd, databits_);
  if (error != 0) {
    // Undoes exclusive mode, the descriptor and the UUCP lock, in the reverse order of taking
    // them.
    ioctl(fd, TIOCNXCL);
    close(fd);
    uucpLock_.Release();
    lastOpenError_ = DescribeOpenError(path, error);
    return false;
  }
  fd_ = fd;
  return true;
}

void TCustomCommPort::ClosePort() {
  // closing_ is set even when the port is already closed.
  closing_ = true;
  if (!open_) return;
  ring_ = false;
  rlsd_ = false;
  StopThreadsAndRelease();
  open_ = false;
}

void TCustomCommPort::StopThreadsAndRelease() {
  // Writer, reader, status: no thread may outlive the descriptor.
  if (writeThread_) {
    writeThread_->Stop();
    writeThread_.reset();
  }
  if (readThread_) {
    readThread_->Stop();
    readThread_.reset();
  }
  if (statusThread_) {
    statusThread_->Stop();
    statusThread_.reset();
  }
  // The exclusive mode outlives this descriptor while another one is open.
  ioctl(fd_, TIOCNXCL);
  close(fd_);
  fd_ = -1;
  uucpLock_.Release();
  // The recorded DTR state goes back to low, matching a closed port.
  dtr_ = false;
  ReleaseBuffers();
}

// The input buffer is freed under readLock_ and the output buffer under writeLock_. taken_ and the
// availability flags are reset so the next open starts empty.
void TCustomCommPort::ReleaseBuffers() {
  {
    std::lock_guard lock(readLock_);
    inBuffer_.reset();
    inCapacity_ = 0;
    inCount_ = 0;
  }
  taken_.reset();
  takenPos_ = takenCount_ = 0;
  availableHeld_ = false;
  availablePending_ = false;
  std::lock_guard lock(writeLock_);
  outBuffer_.reset();
  outCapacity_ = 0;
  outCount_ = 0;
}

std::uint8_t TCustomCommPort::ReadByte() {
  // taken_ is used up first. When it is empty, all buffered input, up to inCapacity_, moves into
  // it. A result of 0 can also mean no byte, so callers use InputCount to tell the two apart.
  if (takenPos_ == takenCount_) {
    if (inCount_.load(std::memory_order_relaxed) <= 0 || !HandleValid()) return 0;
    if (!taken_) taken_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(inCapacity_));
    takenPos_ = takenCount_ = 0;
    // With takenPos_ == takenCount_ == 0, ReadBuffer skips its early step and reads straight from
    // inBuffer_.
    const int got = ReadBuffer(taken_.get(), inCapacity_);
    takenCount_ = got;
    if (takenCount_ == 0) return 0;
  }
  return taken_[static_cast<std::size_t>(takenPos_++)];
}

std::size_t TCustomCommPort::InputCount() const {
  // Three unread bytes in taken_ and 10 in inBuffer_ give 13.
  return static_cast<std::size_t>(takenCount_ - takenPos_) +
         static_cast<std::size_t>(std::max(0, inCount_.load(std::memory_order_relaxed)));
}

int TCustomCommPort::ReadBuffer(std::uint8_t* destination, int wanted) {
  if (!HandleValid() || destination == nullptr || wanted <= 0) return 0;
  // What ReadByte took out already comes first.
  const int early = std::min(wanted, takenCount_ - takenPos_);
  if (early > 0) {
    std::memcpy(destination, taken_.get() + takenPos_, static_cast<std::size_t>(early));
    takenPos_ += early;
    return early + ReadBuffer(destination + early, wanted - early);
  }
  // A held call means the reader may have left newer bytes in the driver
  // (see the read thread): the window's paced read takes them now, so the
  // frame it shows is the newest one.
  if (availableHeld_) TakeFromDriver(fd_);
  int taken = 0;
  {
    std::lock_guard lock(readLock_);
    const int count = inCount_;
    taken = std::min(wanted, count);
    if (taken <= 0) return 0;
    std::memcpy(destination, inBuffer_.get(), static_cast<std::size_t>(taken));
    // With 10 bytes held and 4 taken, the other 6 move to the front and inCount_ becomes 6.
    std::memmove(inBuffer_.get(), inBuffer_.get() + taken, static_cast<std::size_t>(count - taken));
    inCount_ = count - taken;
  }
  // The reader is woken only if it asked for room. Taking bytes also ends a held announcement.
  if (taken > 0 && readerWantsRoom_.exchange(false)) WakeReader();
  if (taken > 0) ReleaseAvailableHold();
  return taken;
}

// Drops the driver's input queue and both copies, then wakes a reader that was waiting for room.
void TCustomCommPort::PurgeInput() {
  if (HandleValid()) tcflush(fd_, TCIFLUSH);
  takenPos_ = takenCount_ = 0;
  {
    std::lock_guard lock(readLock_);
    inCount_ = 0;
  }
  if (readerWantsRoom_.exchange(false)) WakeReader();
  ReleaseAvailableHold();
}

void TCustomCommPort::SetBytesAvailableHandler(std::function<void()> handler) {
  bytesAvailable_ = std::move(handler);
}

// A setting the driver refuses while open keeps the driver's previous one.
void TCustomCommPort::SetBaudRate(TBaudRate rate) {
  // The value is stored even while the port is closed. OpenDevice applies it on the next open.
  baudRate_ = rate;
  if (HandleValid()) commline::ApplyBitRate(fd_, rate);
}

void TCustomCommPort::SetParity(TParity parity) {
  parity_ = parity;
  if (HandleValid()) commline::ApplyParity(fd_, parity);
}

void TCustomCommPort::SetStopbits(TStopbits stopbits) {
  stopbits_ = stopbits;
  if (HandleValid()) commline::ApplyStopbits(fd_, stopbits);
}

void TCustomCommPort::SetDatabits(int databits) {
  databits_ = databits;
  if (HandleValid()) commline::ApplyDatabits(fd_, databits);
}

void TCustomCommPort::SetBaud(int bitsPerSecond) {
  // A rate with no matching TBaudRate is ignored.
  if (const auto rate = BaudRateFromValue(bitsPerSecond)) SetBaudRate(*rate);
}

void TCustomCommPort::SetDTR(bool raised) {
  dtr_ = raised;
  if (!HandleValid()) return;
  int line = TIOCM_DTR;
  ioctl(fd_, raised ? TIOCMBIS : TIOCMBIC, &line);
  // OnDTRSignal fires only while the device is open and the status thread exists.
  if (OnDTRSignal && statusThread_) OnDTRSignal(*this);
}

void TCustomCommPort::SetRTS(bool raised) {
  rts_ = raised;
  if (!HandleValid()) return;
  int line = TIOCM_RTS;
  ioctl(fd_, raised ? TIOCMBIS : TIOCMBIC, &line);
}

void TCustomCommPort::DispatchLineEvents(TC32EventState mask) {
  using E = TC32EventType;
  // Events are dispatched in this fixed order. evError passes 0 as its code.
  if (mask.Contains(E::evRlsd) && OnRLSDSignal) OnRLSDSignal(*this);
  if (mask.Contains(E::evBreak) && OnBreakSignal) OnBreakSignal(*this);
  if (mask.Contains(E::evCTS) && OnCTSSignal) OnCTSSignal(*this);
  if (mask.Contains(E::evDSR) && OnDSRSignal) OnDSRSignal(*this);
  if (mask.Contains(E::evError) && OnErrorSignal) OnErrorSignal(*this, 0);
  if (mask.Contains(E::evRing) && OnRingSignal) OnRingSignal(*this);
  if (mask.Contains(E::evTxEmpty) && OnTxEmptySignal) OnTxEmptySignal(*this);
}

int TCustomCommPort::QueueOutput(const std::uint8_t* data, int length) {
  if (!open_ || data == nullptr || length <= 0) return 0;
  int queued = 0;
  {
    std::lock_guard lock(writeLock_);
    // Only what fits is queued: with 4000 of 4096 bytes queued, an offer of 200 queues 96. The
    // caller must resend the rest.
    queued = std::min(length, outCapacity_ - outCount_);
    std::memcpy(outBuffer_.get() + outCount_, data, static_cast<std::size_t>(queued));
    outCount_ += queued;
  }
  outputReady_.notify_all();
  return queued;
}

bool TCustomCommPort::RoomForInput() {
  if (inCount_ < inCapacity_) return true;
  // The flag is raised before the second look, so ReadBuffer's exchange(false) wakes the reader
  // for any bytes taken in between.
  readerWantsRoom_ = true;
  // Bytes taken between the two looks would otherwise go unnoticed.
  return inCount_ < inCapacity_;
}

// Appends at most the free room behind the bytes already held. A read of 0, or any error besides
// EAGAIN and EINTR, returns PeerGone.
TCustomCommPort::Transfer TCustomCommPort::TakeFromDriver(int fd) {
  std::lock_guard lock(readLock_);
  const int count = inCount_;
  const int room = inCapacity_ - count;
  if (room <= 0) return Transfer::Nothing;
  // Behind the bytes already held, never more than fits.
  const ssize_t got = read(fd, inBuffer_.get() + count, static_cast<std::size_t>(room));
  if (got > 0) {
    inCount_ = std::min(count + static_cast<int>(got), inCapacity_);
    return Transfer::Moved;
  }
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return Transfer::Nothing;
  return Transfer::PeerGone;
}

void TCustomCommPort::NotifyAvailable() {
  if (dispatcher_ == nullptr || inCount_ <= 0) return;
  // While one call is pending, no further call is posted, so callbacks never pile up in the
  // dispatcher.
  if (availablePending_.exchange(true)) return;
  dispatcher_->Post([alive = alive_] {
    if (*alive != nullptr) (*alive)->RunAvailable();
  });
}

void TCustomCommPort::HoldBytesAvailable() {
  availableHeld_ = true;
  // Setting availablePending_ stops NotifyAvailable from posting until ReadBuffer or PurgeInput
  // releases the hold.
  availablePending_ = true;
}

void TCustomCommPort::ReleaseAvailableHold() {
  if (!availableHeld_) return;
  availableHeld_ = false;
  availablePending_ = false;
  // Bytes that came while the hold was on were not announced, and the reader
  // may have left newer ones in the driver.
  NotifyAvailable();
  WakeReader();
}

void TCustomCommPort::RunAvailable() {
  // Cleared before the count is read: bytes arriving from now on post again.
  availablePending_ = false;
  if (readerParked_.load()) WakeReader();
  const int count = inCount_;
  if (count <= 0) return;
  // The copy of alive_ lets bytesAvailable_ be skipped if OnTriggerAvail destroyed the port. A
  // count of 70000 is passed as 65535.
  const auto alive = alive_;
  if (OnTriggerAvail) OnTriggerAvail(*this, static_cast<std::uint16_t>(std::min(count, 0xFFFF)));
  if (*alive != nullptr && bytesAvailable_) bytesAvailable_();
}

void TCustomCommPort::WakeReader() {
  // Adds 1 to the eventfd counter, which makes the reader's descriptor readable.
  const std::uint64_t one = 1;
  if (wakeFd_ >= 0 && write(wakeFd_, &one, sizeof one) < 0) {
    // The counter is already non-zero: the reader wakes anyway.
  }
}

TC32EventState TCustomCommPort::UpdateLineStates(int modemBits, bool all) {
  TC32EventState changed;
  const auto update = [&](std::atomic<bool>& line, int bit, TC32EventType event) {
    const bool now = (modemBits & bit) != 0;
    // exchange returns the old state, so only changed lines are reported unless all is set. CTS
    // going from low to high adds evCTS.
    if (line.exchange(now) != now || all) changed.Include(event);
  };
  update(rlsd_, TIOCM_CD, TC32EventType::evRlsd);
  update(cts_, TIOCM_CTS, TC32EventType::evCTS);
  update(dsr_, TIOCM_DSR, TC32EventType::evDSR);
  update(ring_, TIOCM_RNG, TC32EventType::evRing);
  if (changed.Contains(TC32EventType::evCTS)) {
    // The writer waits for CTS.
    { std::lock_guard lock(writeLock_); }
    outputReady_.notify_all();
  }
  return changed;
}

void TCustomCommPort::PostLineEvents(TC32EventState mask) {
  // Nothing is posted for an empty mask or when there is no dispatcher.
  if (dispatcher_ == nullptr || mask.Empty()) return;
  dispatcher_->Post([alive = alive_, mask] {
    if (*alive != nullptr) (*alive)->DispatchLineEvents(mask);
  });
}

}  // namespace chromalyst
