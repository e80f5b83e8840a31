/*
 * Tests the simulator's pseudo-terminal output and its launcher. While no peer has the slave open,
 * PtySink discards bytes and counts them. Each peer that opens the slave gets raw mode at 115200
 * baud and only bytes written after it opened. SimLauncher starts the simulator on a pty, where a
 * FrameScanner must find a valid frame, and leaving its scope must stop and reap the process.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "link/FrameScanner.h"
#include "platform/Error.h"
#include "platform/pty/SimLauncher.h"
#include "sim/SimOutput.h"

namespace chromalyst::sim {
using pty::SimLauncher;
namespace {

// Waits for up to `atMostMs` for bytes and returns what came.
std::string ReadSome(int fd, int atMostMs) {
  std::string out;
  pollfd p{fd, POLLIN, 0};
  // A timeout or poll error gives an empty string; only one read is made, so at most 512 bytes
  // come back.
  if (::poll(&p, 1, atMostMs) <= 0) return out;
  char buffer[512];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) out.assign(buffer, static_cast<std::size_t>(n));
  return out;
}

int OpenSlave(const std::string& path) {
  // O_NOCTTY keeps the pty from becoming the test's controlling terminal, and O_NONBLOCK keeps
  // reads from hanging.
  return ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

bool Write(PtySink& sink, std::string_view text) {
  return sink.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

TEST(SimPty, DropsBytesWhileNoOneListensAndDeliversFreshOnesToEachPeer) {
  PtySink sink;
  ASSERT_FALSE(sink.SlavePath().empty());
  EXPECT_FALSE(sink.PeerOpen());
  // Far more than a pty buffers: must neither block nor fail.
  const std::string lots(100000, 'x');
  // Write reports success with no peer listening, and every byte counts as dropped.
  EXPECT_TRUE(Write(sink, lots));
  EXPECT_EQ(sink.BytesDropped(), lots.size());

  for (const char* message : {"first peer", "second peer"}) {
    const int slave = OpenSlave(sink.SlavePath());
    ASSERT_GE(slave, 0);
    termios t{};
    ASSERT_EQ(::tcgetattr(slave, &t), 0);
    // In raw mode there is no line buffering or echo, so frame bytes pass unchanged and are not
    // sent back.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(::cfgetispeed(&t), static_cast<speed_t>(B115200));
    EXPECT_TRUE(sink.PeerOpen());
    EXPECT_TRUE(Write(sink, message));
    EXPECT_EQ(ReadSome(slave, 2000), message);  // nothing stale before it
    ::close(slave);
    // Once the peer closes, writes succeed but go nowhere. They must not reach the next peer.
    EXPECT_FALSE(sink.PeerOpen());
    EXPECT_TRUE(Write(sink, "into the void"));
  }
}

TEST(SimLauncher, GivesAPtyThatStreamsFramesAndStopsTheSimulator) {
  pid_t pid = -1;
  {
    // Source A at 20 ms per frame, so the frame found must show A's x of 0.4476 and CCT of 2856.
    SimLauncher launcher({"--source", "A", "--interval-ms", "20"});
    pid = launcher.Pid();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(launcher.Running());
    const int slave = OpenSlave(launcher.PtyPath());
    ASSERT_GE(slave, 0) << launcher.PtyPath();
    FrameScanner scanner;
    bool found = false;
    for (int reads = 0; reads < 200 && !found; ++reads) {
      for (const char c : ReadSome(slave, 2000)) {
        // Bytes are pushed one at a time until the scanner reports a whole body, which must pass
        // its checksum.
        if (scanner.Push(static_cast<std::uint8_t>(c)) != FrameScanner::Result::Body) continue;
        TMeasurement m;
        ASSERT_TRUE(DecodeFrameBody(scanner.Body(), true, m));
        EXPECT_NEAR(m.ChromaX, 0.4476, 0.0001);
        EXPECT_EQ(m.Cct, 2856u);
        found = true;
        break;
      }
    }
    EXPECT_TRUE(found);
    ::close(slave);
  }
  // Stopped and reaped: the process is gone.
  EXPECT_EQ(::kill(pid, 0), -1);
  // ESRCH means no such process; an unreaped zombie would still answer kill and fail this check.
  EXPECT_EQ(errno, ESRCH);
}

TEST(SimLauncher, ReportsASimulatorThatRefusesItsArguments) {
  // A source the simulator refuses and a program path that does not exist both surface as Error
  // from the constructor.
  EXPECT_THROW(SimLauncher({"--source", "nowhere"}), Error);
  EXPECT_THROW(SimLauncher({}, "/nonexistent/orvex-sim"), Error);
}

}  // namespace
}  // namespace chromalyst::sim
