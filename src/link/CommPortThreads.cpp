#include "link/CommPortThreads.h"

#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "link/CommPort.h"

namespace chromalyst {
namespace {

constexpr int ReadCeilingMs = 500;
// Pause after the other side went away (a closed pseudo-terminal, an
// unplugged adapter), so a dead line costs no CPU while the port stays open.
constexpr int PeerGoneBackoffMs = 100;
// A line delivers its bytes a few at a time (a paced line, a USB bridge's
// packets): after the first of a burst the reader lets the rest arrive for
// this long before waking the window, which then takes them in one go
// instead of a wake-up per packet. Far below a frame's time at the line rate.
constexpr int GatherMs = 8;
// While the window holds bytes it has not taken, the reader looks at the line
// only this often: far less than the driver can hold at the line rate.
constexpr int PendingWaitMs = 50;
// More than this at once is a fast stream: no waiting for the rest.
constexpr int GatherBelowBytes = 512;
constexpr auto WriteRetry = std::chrono::milliseconds(100);
constexpr auto StopRetry = std::chrono::milliseconds(20);

// A modem-line wait (TIOCMIWAIT) ends only on a line change or a signal, so
// closing interrupts it with this signal, whose handler does nothing.
int InterruptSignal() {
  return SIGRTMIN + 2;
}

void IgnoreInterrupt(int) {}

void InstallInterruptHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_handler = IgnoreInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait must return EINTR
    sigaction(InterruptSignal(), &action, nullptr);
  });
}

void DrainEventFd(int fd) {
  std::uint64_t value = 0;
  while (read(fd, &value, sizeof value) > 0) {
  }
}

}  // namespace

TCommThread::~TCommThread() {
  // The owner stops the thread first; Wake is no longer there to call.
  if (thread_.joinable()) {
    terminated_ = true;
    thread_.join();
  }
}

void TCommThread::Start() {
  thread_ = std::thread([this] {
    Execute();
    {
      std::lock_guard lock(signalLock_);
      finished_ = true;
    }
    signal_.notify_all();
  });
}

bool TCommThread::WaitStarted(std::chrono::milliseconds limit) {
  std::unique_lock lock(signalLock_);
  return signal_.wait_for(lock, limit, [this] { return started_; });
}

void TCommThread::SignalStarted() {
  {
    std::lock_guard lock(signalLock_);
    started_ = true;
  }
  signal_.notify_all();
}

void TCommThread::Stop() {
  if (!thread_.joinable()) return;
  terminated_ = true;
  std::unique_lock lock(signalLock_);
  // Woken again until it has ended: a wake-up that lands just before the
  // thread enters its wait would otherwise be lost.
  while (!finished_) {
    lock.unlock();
    Wake();
    lock.lock();
    signal_.wait_for(lock, StopRetry, [this] { return finished_; });
  }
  lock.unlock();
  thread_.join();
}

bool TCommThread::Stopping() const {
  return terminated_ || port_.closing_;
}

TStatusThread::TStatusThread(TCustomCommPort& port, int fd) : TCommThread(port, fd) {
  InstallInterruptHandler();
}

void TStatusThread::Execute() {
  // The first report is posted, not awaited: the UI thread is still in the
  // open, waiting for this thread's signal.
  int bits = 0;
  if (fd_ >= 0 && ioctl(fd_, TIOCMGET, &bits) == 0) {
    port_.PostLineEvents(port_.UpdateLineStates(bits, true));
  }
  SignalStarted();
  constexpr int Lines = TIOCM_CTS | TIOCM_DSR | TIOCM_CD | TIOCM_RNG;
  while (!Stopping()) {
    if (ioctl(fd_, TIOCMIWAIT, Lines) == 0) {
      if (Stopping()) break;
      if (ioctl(fd_, TIOCMGET, &bits) == 0) {
        port_.PostLineEvents(port_.UpdateLineStates(bits, false));
      }
      port_.NotifyAvailable();
    } else if (errno != EINTR) {
      // No modem-line waits here (a pseudo-terminal, a device gone): nothing
      // to report until the port closes.
      std::unique_lock lock(waitLock_);
      idle_.wait(lock, [this] { return Stopping(); });
    }
  }
}

void TStatusThread::Wake() {
  { std::lock_guard lock(waitLock_); }
  idle_.notify_all();
  pthread_kill(thread_.native_handle(), InterruptSignal());
}

void TReadThread::Execute() {
  SignalStarted();
  while (!Stopping()) {
    if (port_.availablePending_.load() && port_.RoomForInput()) {
      // The window has not taken the last bytes yet (it is busy, or it waits
      // for its display interval): more reads now would only wake this
      // thread again and again. The driver keeps the bytes meanwhile; the
      // window taking the call or reading wakes this thread at once.
      port_.readerParked_ = true;
      if (port_.availablePending_.load()) {
        pollfd wake{port_.wakeFd_, POLLIN, 0};
        poll(&wake, 1, PendingWaitMs);
      }
      port_.readerParked_ = false;
      if (Stopping()) break;
    }
    // With the buffer full the descriptor is not watched for input, so a
    // readable line cannot spin the thread; taking bytes wakes it.
    pollfd fds[2] = {{port_.wakeFd_, POLLIN, 0}, {fd_, 0, 0}};
    if (port_.RoomForInput()) fds[1].events = POLLIN;
    const int ready = poll(fds, 2, ReadCeilingMs);
    if (Stopping()) break;
    if (ready > 0 && (fds[0].revents & POLLIN) != 0) DrainEventFd(port_.wakeFd_);
    bool peerGone = (fds[1].revents & POLLNVAL) != 0;
    // Bytes are announced when some came, and again after a quiet
    // ReadCeilingMs in case the window let a call pass; a wake-up alone
    // (the window took the call) announces nothing.
    bool announce = ready == 0;
    if (!peerGone && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      if (fds[1].events != 0) {
        const int before = port_.inCount_.load(std::memory_order_relaxed);
        const TCustomCommPort::Transfer moved = port_.TakeFromDriver(fd_);
        peerGone = moved == TCustomCommPort::Transfer::PeerGone;
        announce = announce || moved == TCustomCommPort::Transfer::Moved;
        const int got = port_.inCount_.load(std::memory_order_relaxed) - before;
        if (moved == TCustomCommPort::Transfer::Moved && got < GatherBelowBytes) {
          pollfd wake{port_.wakeFd_, POLLIN, 0};
          poll(&wake, 1, GatherMs);
        }
      } else {
        peerGone = true;
      }
    }
    if (announce) port_.NotifyAvailable();
    if (peerGone) {
      pollfd wake{port_.wakeFd_, POLLIN, 0};
      poll(&wake, 1, PeerGoneBackoffMs);
    }
  }
}

void TReadThread::Wake() {
  port_.WakeReader();
}

void TWriteThread::Execute() {
  SignalStarted();
  std::unique_lock lock(port_.writeLock_);
  while (true) {
    port_.outputReady_.wait(lock,
                            [this] { return Stopping() || (port_.outCount_ > 0 && port_.cts_); });
    if (Stopping()) break;
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) != 0) queued = 0;
    const int count = port_.outCount_;
    const int n = std::min(count, port_.outCapacity_ - queued);
    const ssize_t written =
        n > 0 ? write(fd_, port_.outBuffer_.get(), static_cast<std::size_t>(n)) : 0;
    if (written > 0) {
      const int sent = static_cast<int>(written);
      std::memmove(port_.outBuffer_.get(), port_.outBuffer_.get() + sent,
                   static_cast<std::size_t>(count - sent));
      port_.outCount_ = count - sent;
      continue;
    }
    // The driver takes nothing now; try again a little later.
    port_.outputReady_.wait_for(lock, WriteRetry, [this] { return Stopping(); });
  }
}

void TWriteThread::Wake() {
  { std::lock_guard lock(port_.writeLock_); }
  port_.outputReady_.notify_all();
}

}  // namespace chromalyst
