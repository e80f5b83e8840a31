#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/CommPort.h"
#include "link/CommPortLine.h"

namespace chromalyst {
namespace {

using namespace std::chrono_literals;

// Generous: only a broken port ever waits this long.
constexpr auto Deadline = 10s;

// The UI thread of the tests: tasks queue up and run when the test says so.
class TestDispatcher : public IDispatcher {
 public:
  void Post(std::function<void()> task) override {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    posted_.notify_all();
  }
  void Invoke(std::function<void()> task) override {
    std::mutex doneLock;
    std::condition_variable doneSignal;
    bool done = false;
    Post([&] {
      task();
      std::lock_guard lock(doneLock);
      done = true;
      doneSignal.notify_all();
    });
    std::unique_lock lock(doneLock);
    doneSignal.wait(lock, [&] { return done; });
  }

  // Runs queued tasks as they come until `condition` holds; false at the deadline.
  bool RunUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + Deadline;
    while (!condition()) {
      std::unique_lock lock(mutex_);
      if (!posted_.wait_until(lock, end, [this] { return !tasks_.empty(); })) return false;
      std::function<void()> task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
    }
    return true;
  }

  // Waits until at least one task is queued, without running it.
  bool WaitPosted() {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, Deadline, [this] { return !tasks_.empty(); });
  }

  std::size_t Pending() {
    std::lock_guard lock(mutex_);
    return tasks_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> tasks_;
};

// A pseudo-terminal: the test writes on the master, the port opens the slave.
// `observer` is a second descriptor of the slave, opened before the port's
// exclusive open, to look at the line settings and the driver's queue.
class Pty {
 public:
  Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    char name[128] = {};
    if (ptsname_r(master_, name, sizeof name) != 0) return;
    slavePath_ = name;
    observer_ = open(name, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  }
  ~Pty() {
    CloseMaster();
    if (observer_ >= 0) close(observer_);
  }

  bool Ok() const { return master_ >= 0 && observer_ >= 0; }
  const std::string& SlavePath() const { return slavePath_; }
  int Observer() const { return observer_; }

  void Write(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }
  // Bytes the driver holds that the port has not taken yet.
  int DriverHolds() const {
    int held = 0;
    return ioctl(observer_, FIONREAD, &held) == 0 ? held : -1;
  }

 private:
  int master_ = -1;
  int observer_ = -1;
  std::string slavePath_;
};

std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>((i * 31 + i / 251 + seed) & 0xFF);
  }
  return bytes;
}

// Polls what the system gives no event for, up to the deadline.
bool Eventually(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + Deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

PortTable TableFor(std::initializer_list<PortOverride> entries) {
  PortTable table("/dev", [] { return std::vector<std::string>{}; });
  for (const PortOverride& e : entries) table.SetOverride(e);
  return table;
}

class CommPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pty_.Ok()) GTEST_SKIP() << "no pseudo-terminals here";
    port_.SetComNumber(3);
    port_.SetBaudRate(TBaudRate::cbr115200);
    port_.SetBytesAvailableHandler([this] { ++available_; });
    port_.OnTriggerAvail = [this](TCustomCommPort&, std::uint16_t count) { lastCount_ = count; };
  }

  // Waits until the port has reported `count` bytes through both handlers.
  bool ReceiveUntil(int count) {
    const int before = available_;
    return ui_.RunUntil([&] { return lastCount_ >= count && available_ > before; });
  }

  std::vector<std::uint8_t> TakeAll() {
    std::vector<std::uint8_t> bytes;
    while (port_.InputAvailable()) bytes.push_back(port_.ReadByte());
    return bytes;
  }

  Pty pty_;
  TestDispatcher ui_;
  TCommPort port_{&ui_, TableFor({{3, pty_.SlavePath()}})};
  int available_ = 0;
  int lastCount_ = 0;
};

TEST_F(CommPortTest, OpensRawAndDeliversBytesInOrder) {
  int opened = 0;
  int openError = -1;
  port_.OnOpen = [&](TCustomCommPort&, int error) {
    ++opened;
    openError = error;
  };
  port_.SetOpen(true);
  ASSERT_TRUE(port_.Open()) << port_.LastOpenError();
  EXPECT_EQ(openError, 0);
  EXPECT_TRUE(port_.HandleValid());
  EXPECT_EQ(port_.LastOpenError(), "");
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(port_.InputAvailable());
  EXPECT_EQ(port_.ReadByte(), 0);

  termios t{};
  ASSERT_EQ(tcgetattr(pty_.Observer(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B115200));
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);

  // Bytes a cooked line would eat or change: CR, ^C, ^D, XOFF, DEL.
  const std::vector<std::uint8_t> sent = {'T',  'A',  'A',  'F',  '\r', 0x03,
                                          0x04, 0x13, 0x7F, 0x00, 0xFF};
  pty_.Write(sent);
  ASSERT_TRUE(ReceiveUntil(static_cast<int>(sent.size())));
  EXPECT_EQ(lastCount_, static_cast<int>(sent.size()));
  EXPECT_EQ(TakeAll(), sent);
  EXPECT_EQ(port_.ReadByte(), 0);

  // Another pass of bytes after the handler ran reports again.
  pty_.Write({1, 2, 3});
  ASSERT_TRUE(ReceiveUntil(3));
  std::uint8_t got[8] = {};
  EXPECT_EQ(port_.ReadBuffer(got, 2), 2);
  EXPECT_EQ(port_.ReadBuffer(got + 2, 8), 1);
  EXPECT_EQ(std::vector<std::uint8_t>(got, got + 3), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(CommPortTest, OpenAndCloseTwiceAreHarmless) {
  Pty other;
  ASSERT_TRUE(other.Ok());
  TCommPort port(&ui_, TableFor({{3, pty_.SlavePath()}, {4, other.SlavePath()}}));
  int opened = 0;
  port.OnOpen = [&](TCustomCommPort&, int) { ++opened; };

  port.SetOpen(false);  // closing a closed port changes nothing
  EXPECT_FALSE(port.Open());
  EXPECT_EQ(port.LastOpenError(), "");

  port.SetComNumber(3);
  port.SetOpen(true);
  ASSERT_TRUE(port.Open());
  port.SetComNumber(4);
  port.SetOpen(true);  // no reopen: the number is not read again
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(port.ComNumber(), 4);
  pty_.Write({0x42});
  ASSERT_TRUE(Eventually([&] { return port.InputAvailable(); }));
  EXPECT_EQ(port.ReadByte(), 0x42);

  port.SetOpen(false);
  EXPECT_FALSE(port.Open());
  EXPECT_FALSE(port.HandleValid());
  port.SetOpen(false);
  port.SetOpen(true);  // now the new number counts
  ASSERT_TRUE(port.Open());
  EXPECT_EQ(opened, 2);
  other.Write({0x24});
  ASSERT_TRUE(Eventually([&] { return port.InputAvailable(); }));
  EXPECT_EQ(port.ReadByte(), 0x24);
}

TEST_F(CommPortTest, PurgeDropsHeldBytesAndKeepsLaterOnes) {
  port_.SetOpen(true);
  ASSERT_TRUE(port_.Open());
  pty_.Write(Pattern(100, 1));
  ASSERT_TRUE(ReceiveUntil(100));
  port_.PurgeInput();
  EXPECT_FALSE(port_.InputAvailable());
  EXPECT_EQ(port_.ReadByte(), 0);

  pty_.Write({7, 8, 9});
  ASSERT_TRUE(ReceiveUntil(3));
  EXPECT_EQ(TakeAll(), (std::vector<std::uint8_t>{7, 8, 9}));
}

TEST_F(CommPortTest, FullBufferStopsAtInSizeWithoutOverwritingHeldBytes) {
  port_.SetInSize(4096);
  port_.SetOpen(true);
  ASSERT_TRUE(port_.Open());
  const std::vector<std::uint8_t> sent = Pattern(12000, 5);
  int largest = 0;
  port_.OnTriggerAvail = [&](TCustomCommPort&, std::uint16_t count) {
    lastCount_ = count;
    largest = std::max(largest, static_cast<int>(count));
  };
  // The master blocks when the driver is full, so the sender gets a thread.
  std::thread sender([&] { pty_.Write(sent); });

  ASSERT_TRUE(ReceiveUntil(4096));
  // Full: the rest waits in the driver, and the buffer holds the first bytes.
  ASSERT_TRUE(Eventually([&] { return pty_.DriverHolds() > 0; }));
  std::vector<std::uint8_t> got(sent.size());
  ASSERT_EQ(port_.ReadBuffer(got.data(), 5000), 4096);
  EXPECT_TRUE(std::equal(got.begin(), got.begin() + 4096, sent.begin()));

  // Taking bytes lets the reader go on; everything arrives once, in order.
  std::size_t total = 4096;
  ASSERT_TRUE(Eventually([&] {
    total += static_cast<std::size_t>(
        port_.ReadBuffer(got.data() + total, static_cast<int>(got.size() - total)));
    return total == sent.size();
  }));
  sender.join();
  EXPECT_EQ(got, sent);
  ui_.RunUntil([&] { return ui_.Pending() == 0; });
  EXPECT_LE(largest, 4096);
}

TEST_F(CommPortTest, AtMostOneNotificationWaitsForTheUiThread) {
  port_.SetOpen(true);
  ASSERT_TRUE(port_.Open());
  pty_.Write({1});
  ASSERT_TRUE(ui_.WaitPosted());
  for (std::uint8_t b = 2; b <= 4; ++b) {
    pty_.Write({b});
    ASSERT_TRUE(Eventually([&] { return pty_.DriverHolds() == 0; }));
  }
  EXPECT_EQ(ui_.Pending(), 1u);
  ASSERT_TRUE(ReceiveUntil(4));
  EXPECT_EQ(lastCount_, 4);
  EXPECT_EQ(TakeAll(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

// A handler that leaves the bytes for a later read of its own holds the
// notifications: more bytes wake nobody until a read or a purge, and bytes
// that came during the hold are announced when it ends.
TEST_F(CommPortTest, AHeldNotificationWaitsForTheNextReadOrPurge) {
  port_.SetOpen(true);
  ASSERT_TRUE(port_.Open());
  const auto deliver = [&](std::uint8_t b) {
    pty_.Write({b});
    return Eventually([&] { return pty_.DriverHolds() == 0 && port_.InputCount() > 0; });
  };
  for (const bool endByPurge : {false, true}) {
    ASSERT_TRUE(deliver(1));
    ASSERT_TRUE(ReceiveUntil(1));
    port_.HoldBytesAvailable();
    ASSERT_TRUE(deliver(2));
    std::this_thread::sleep_for(50ms);  // the reader's gathering wait is over
    EXPECT_EQ(ui_.Pending(), 0u) << "purge " << endByPurge;

    if (endByPurge) {
      port_.PurgeInput();
      ASSERT_TRUE(deliver(3));
      ASSERT_TRUE(ReceiveUntil(1));
      EXPECT_EQ(TakeAll(), (std::vector<std::uint8_t>{3}));
    } else {
      std::uint8_t first = 0;
      ASSERT_EQ(port_.ReadBuffer(&first, 1), 1);  // the read ends the hold...
      EXPECT_EQ(first, 1);
      EXPECT_EQ(ui_.Pending(), 1u);  // at once, not at the reader's next round
      const int before = available_;
      ASSERT_TRUE(ui_.RunUntil([&] { return available_ > before; }));  // ...and announces the rest
      EXPECT_EQ(TakeAll(), (std::vector<std::uint8_t>{2}));
    }
  }
}

// While a call is held the reader leaves new bytes in the driver; the read
// that ends the hold takes them too, so a paced window shows its newest frame.
TEST_F(CommPortTest, TheReadThatEndsAHoldTakesWhatWaitsInTheDriver) {
  port_.SetOpen(true);
  ASSERT_TRUE(port_.Open());
  pty_.Write({1});
  ASSERT_TRUE(ReceiveUntil(1));
  port_.HoldBytesAvailable();
  pty_.Write({2});  // still taken: the reader learns of the hold after it
  ASSERT_TRUE(Eventually([&] { return port_.InputCount() == 2; }));
  pty_.Write({3, 4});
  // The parked reader leaves these in the driver for a while (on a very slow
  // machine it may have taken them already: then they are in the port).
  ASSERT_TRUE(Eventually([&] { return pty_.DriverHolds() == 2 || port_.InputCount() == 4; }));
  std::uint8_t got[8] = {};
  ASSERT_EQ(port_.ReadBuffer(got, 8), 4);
  EXPECT_EQ(std::vector<std::uint8_t>(got, got + 4), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST_F(CommPortTest, CustomRatesAndLineSettingsApplyWhileOpen) {
  port_.SetBaudRate(TBaudRate::cbr256000);
  port_.SetOpen(true);
  ASSERT_TRUE(port_.Open()) << port_.LastOpenError();
  EXPECT_EQ(commline::ReadBitRate(pty_.Observer()), 256000u);

  // Pseudo-terminals force 8 bits without the parity bit, so only the flags
  // they keep are checked here.
  port_.SetBaud(56000);
  port_.SetParity(TParity::paMark);
  port_.SetStopbits(TStopbits::sb2_0);
  EXPECT_EQ(commline::ReadBitRate(pty_.Observer()), 56000u);
  termios t{};
  ASSERT_EQ(tcgetattr(pty_.Observer(), &t), 0);
  EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), static_cast<tcflag_t>(PARODD | CMSPAR));
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);

  port_.SetBaudRate(TBaudRate::cbr9600);
  port_.SetParity(TParity::paEven);
  port_.SetStopbits(TStopbits::sb1_0);
  port_.SetDatabits(9);  // refused: stored, the driver keeps its size
  EXPECT_EQ(port_.Databits(), 9);
  ASSERT_EQ(tcgetattr(pty_.Observer(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR | CSTOPB), 0u);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
}

TEST_F(CommPortTest, FailedOpensLeaveThePortClosedAndSayWhy) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("commport-file-" + std::to_string(getpid()));
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (f != nullptr) std::fclose(f);
  }

  const struct {
    int number;
    std::string error;
    bool noDevice;  // silence to the search, not a fault to show
  } cases[] = {
      {5, "/nonexistent/ttyUSB9: No such file or directory", true},
      {6, file.string() + ": not a serial port", false},
      {0, "no serial device for port 0", true},
      {-2, "no serial device for port -2", true},
      {33, "no serial device for port 33", true},
      {7, "no serial device for port 7", true},
  };
  TCommPort port(&ui_, TableFor({{5, "/nonexistent/ttyUSB9"}, {6, file.string()}}));
  int opened = 0;
  port.OnOpen = [&](TCustomCommPort&, int) { ++opened; };
  for (const auto& c : cases) {
    port.SetComNumber(c.number);
    for (int attempt = 0; attempt < 3; ++attempt) {
      port.SetOpen(true);
      EXPECT_FALSE(port.Open()) << c.number;
      EXPECT_FALSE(port.HandleValid());
      EXPECT_FALSE(port.InputAvailable());
      EXPECT_EQ(port.ReadByte(), 0);
      EXPECT_EQ(port.LastOpenError(), c.error);
      EXPECT_EQ(port.LastOpenFoundNoDevice(), c.noDevice) << c.number;
    }
  }
  EXPECT_EQ(opened, 0);
  std::filesystem::remove(file);

  // A refused line setting fails the open too, and a later good open clears the reason.
  port_.SetDatabits(9);
  port_.SetOpen(true);
  EXPECT_FALSE(port_.Open());
  EXPECT_EQ(port_.LastOpenError(), pty_.SlavePath() + ": Invalid argument");
  EXPECT_FALSE(port_.LastOpenFoundNoDevice());
  port_.SetDatabits(8);
  port_.SetOpen(true);
  EXPECT_TRUE(port_.Open());
  EXPECT_EQ(port_.LastOpenError(), "");
}

TEST_F(CommPortTest, SecondOpenOfTheSameDeviceIsRefused) {
  port_.SetOpen(true);
  ASSERT_TRUE(port_.Open());
  TCommPort second(&ui_, TableFor({{3, pty_.SlavePath()}}));
  second.SetComNumber(3);
  second.SetOpen(true);
  EXPECT_FALSE(second.Open());
  EXPECT_EQ(second.LastOpenError(), pty_.SlavePath() + ": Device or resource busy");
}

TEST_F(CommPortTest, MissingRightsOnAFileNoGroupMayUseNameNoGroup) {
  if (geteuid() == 0) GTEST_SKIP() << "root opens any file";
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("commport-locked-" + std::to_string(getpid()));
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (f != nullptr) std::fclose(f);
  }
  chmod(file.c_str(), 0);
  TCommPort port(&ui_, TableFor({{1, file.string()}}));
  port.SetComNumber(1);
  port.SetOpen(true);
  EXPECT_FALSE(port.Open());
  // Mode 0: no group may use it, so none is named.
  EXPECT_EQ(port.LastOpenError(), file.string() + ": Permission denied");
  std::filesystem::remove(file);
}

TEST_F(CommPortTest, PeerGoneKeepsThePortOpenUntilClosed) {
  port_.SetOpen(true);
  ASSERT_TRUE(port_.Open());
  pty_.Write({9, 8});
  ASSERT_TRUE(ReceiveUntil(2));
  pty_.CloseMaster();
  // The held bytes stay readable; the line is only silent.
  EXPECT_TRUE(port_.Open());
  EXPECT_EQ(TakeAll(), (std::vector<std::uint8_t>{9, 8}));
  port_.SetOpen(false);
  EXPECT_FALSE(port_.Open());
}

TEST_F(CommPortTest, QueuedNotificationOutlivingThePortDoesNothing) {
  {
    TCommPort port(&ui_, TableFor({{3, pty_.SlavePath()}}));
    port.SetComNumber(3);
    port.SetBytesAvailableHandler([this] { ++available_; });
    port.SetOpen(true);
    ASSERT_TRUE(port.Open());
    pty_.Write({1});
    ASSERT_TRUE(ui_.WaitPosted());
  }
  ui_.RunUntil([&] { return ui_.Pending() == 0; });
  EXPECT_EQ(available_, 0);
}

}  // namespace
}  // namespace chromalyst
