#include "sim/SimOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/Error.h"

namespace chromalyst::sim {

namespace {

std::string ErrnoText(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

}  // namespace

FdSink::FdSink(const std::string& path) : path_(path) {
  if (path == "-") {
    fd_ = STDOUT_FILENO;
    path_ = "standard output";
    return;
  }
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) throw Error(ErrnoText("cannot open " + path));
  owned_ = true;
}

FdSink::~FdSink() {
  if (owned_) ::close(fd_);
}

bool FdSink::Write(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EPIPE) return false;
      throw Error(ErrnoText("cannot write to " + path_));
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

PtySink::PtySink() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) throw Error(ErrnoText("cannot create a pseudo-terminal"));
  const char* name = nullptr;
  if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
      (name = ::ptsname(master_)) == nullptr) {
    const std::string text = ErrnoText("cannot prepare the pseudo-terminal");
    ::close(master_);
    throw Error(text);
  }
  slavePath_ = name;
  // Settings made through the master apply to the slave and outlast its
  // openers: raw bytes at the instrument's speed, no echo.
  termios t{};
  if (::tcgetattr(master_, &t) == 0) {
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B115200);
    ::cfsetospeed(&t, B115200);
    ::tcsetattr(master_, TCSANOW, &t);
  }
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Until its slave has been opened once, a master reports no hang-up and
  // would queue what we write. Opening and closing the slave here puts it in
  // the hung-up state, so nothing piles up for the first program to come.
  const int slave = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave >= 0) ::close(slave);
}

PtySink::~PtySink() {
  if (master_ >= 0) ::close(master_);
}

void PtySink::DrainInput() {
  // The program never sends, but a peer that switches echo on would fill the
  // master's input; discard it.
  std::uint8_t junk[256];
  while (::read(master_, junk, sizeof junk) > 0) {
  }
}

bool PtySink::PeerOpen() {
  pollfd p{master_, POLLIN, 0};
  if (::poll(&p, 1, 0) < 0) return !hungUp_;
  if ((p.revents & POLLIN) != 0) DrainInput();
  const bool hungUp = (p.revents & POLLHUP) != 0;
  if (hungUp && !hungUp_) {
    // The peer left: throw away what it did not read, so the next one starts
    // with fresh frames.
    ::tcflush(master_, TCIOFLUSH);
  }
  hungUp_ = hungUp;
  return !hungUp_;
}

void PtySink::Idle() {
  PeerOpen();
}

bool PtySink::Write(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (!PeerOpen()) {
      dropped_ += bytes.size() - done;
      return true;
    }
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // The peer reads slower than we write: wait for room, as a real line
      // would simply take its time.
      pollfd p{master_, POLLOUT, 0};
      ::poll(&p, 1, 100);
      continue;
    }
    // EIO and the like: nobody at the other end right now.
    dropped_ += bytes.size() - done;
    return true;
  }
  return true;
}

bool LineRatePacer::Write(ByteSink& sink, std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kChunk = 16;
  const auto now = std::chrono::steady_clock::now();
  if (due_ < now) due_ = now;
  for (std::size_t i = 0; i < bytes.size(); i += kChunk) {
    std::this_thread::sleep_until(due_);
    const auto chunk = bytes.subspan(i, std::min(kChunk, bytes.size() - i));
    if (!sink.Write(chunk)) return false;
    due_ += ByteTime * static_cast<long>(chunk.size());
  }
  return true;
}

}  // namespace chromalyst::sim
