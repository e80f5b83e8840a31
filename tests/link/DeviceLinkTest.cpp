/*
 * Tests DeviceLink on a fake port, a fake clock and a recording listener, all writing to one
 * shared log of "<ms> <event>" entries. Each test scripts what a device sends with port.Send at
 * given times, then moves the clock with time.AdvanceTo, and checks the log for entries, their
 * order or their absence. The tests cover the search that probes ports, the run that reads frames
 * from the chosen port, the timeouts on silence and on cut bodies, and pause, resume and stop.
 * Parameterised suites vary the byte stream and the moment of stopping.
 */
#include "link/DeviceLink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/LinkFakes.h"
#include "link/FrameCodec.h"

namespace chromalyst {
namespace {

using testing::FakePort;
using testing::FakeTime;
using testing::RecordingListener;

// Builds one whole encoded frame whose kind byte and X value follow `kind`, so frames sent at
// different times can be told apart.
std::vector<std::uint8_t> Frame(std::uint8_t kind) {
  FrameFields fields;
  fields.kind = kind;
  fields.x = 1000u + kind;
  fields.cct = 2856;
  const auto frame = EncodeFrame(fields);
  return {frame.begin(), frame.end()};
}

// Copies the characters byte for byte; used for the "TAAF" marker and for noise.
std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Drops the first `from` bytes, which must not exceed the size; SplitMarker uses it to send a
// frame without the two marker bytes already sent as "TA".
std::vector<std::uint8_t> Tail(const std::vector<std::uint8_t>& bytes, std::size_t from) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end()};
}

// `a` is taken by value so it can be appended to and returned without touching the caller's
// vector.
std::vector<std::uint8_t> Join(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Passes when `expected` appears in `log` in this order (other entries may
// come between).
::testing::AssertionResult InOrder(const std::vector<std::string>& log,
                                   const std::vector<std::string>& expected) {
  // Each search starts just past the previous match, so an expected entry that appears only before
  // its predecessor fails, and an entry listed twice needs two matches.
  auto at = log.begin();
  for (const auto& entry : expected) {
    at = std::find(at, log.end(), entry);
    if (at == log.end()) {
      std::string all;
      // On failure the whole log is printed, one indented entry per line, to show what happened
      // instead.
      for (const auto& line : log) all += "  " + line + "\n";
      return ::testing::AssertionFailure() << "missing or out of order: \"" << entry << "\"\nlog:\n"
                                           << all;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

// Matches whole entries only, so the time prefix must be exact.
bool Contains(const std::vector<std::string>& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

// Members are built in declaration order, so log, time, port and window all exist before link is
// constructed from them.
class DeviceLinkTest : public ::testing::Test {
 protected:
  // Frames from the device on `port` every second, at 500 ms past the second.
  void Stream(int devicePort, std::uint64_t fromMs, std::uint64_t toMs) {
    // With fromMs 500 the frames land at 500, 1500, 2500 and so on; the kind is t / 1000, so the
    // frame at 4500 carries kind 4.
    for (std::uint64_t t = fromMs; t <= toMs; t += 1000) {
      port.Send(devicePort, t, Frame(static_cast<std::uint8_t>(t / 1000)));
    }
  }
  // The device on port 1 shows its marker to the first search (3000 ms); the
  // run opens port 1 at 4100.
  void ConnectOnPort1() {
    port.Send(1, 3100, Bytes("TAAF"));
    // Reaching 4100 lets the probe see the marker and the run reopen port 1; the assert stops this
    // helper if that open never happens.
    time.AdvanceTo(4100);
    ASSERT_TRUE(Contains(log, "4100 open 1"));
  }

  std::vector<std::string> log;
  FakeTime time;
  FakePort port{time, log};
  RecordingListener window{time, log};
  DeviceLink link{port, time, time, window};
};

// Port 1 refuses with a message the search logs, port 2 refuses as missing (the `true` flag), and
// port 3 streams a frame every second. The probes start a second apart (3000, 4001, 5002); the
// frame at 5500 makes port 3 found, the probe closes it, the run reopens it at 6500, and the frame
// at 7500 is shown.
TEST_F(DeviceLinkTest, ProbesSilentPortsForASecondEachThenAcquiresFromTheFoundPort) {
  port.Refuse(1, "Permission denied");
  port.Refuse(2, "no serial device for port 2", true);
  Stream(3, 500, 9500);
  time.AdvanceTo(7600);
  // A missing device is passed over without an entry.
  EXPECT_FALSE(Contains(log, "4001 open failed 2 no serial device for port 2"));
  EXPECT_TRUE(
      InOrder(log, {"3000 search", "3000 shown 1", "3000 open failed 1 Permission denied",
                    "4001 shown 2", "5002 shown 3", "5002 open 3", "5500 known 3", "5500 close 3",
                    "5500 status Waiting data... black", "5500 found", "6500 open 3",
                    "7500 status Receiving data... green", "7500 receiving", "7500 indicator green",
                    "7500 frame complete good", "7500 colour green", "7500 indicator black"}));
  EXPECT_EQ(link.FoundPort(), 3);
  EXPECT_EQ(link.SelectedPort(), 3);
  EXPECT_EQ(window.frames.size(), 1u);
  // After one frame the link waits in Syncing for the next marker.
  EXPECT_EQ(link.CurrentState(), DeviceLink::State::Syncing);
}

// A manual port set before the first search is logged as known at 3000, yet port 1 is still probed
// first. The search then goes to 12 rather than 2 and takes it without opening it during the
// search; the run opens it at 5001.
TEST_F(DeviceLinkTest, ManualChoiceBeforeTheFirstSearchStillProbesPortOne) {
  link.SetManualPort(12);
  Stream(12, 500, 9500);
  time.AdvanceTo(5600);
  EXPECT_TRUE(
      InOrder(log, {"3000 search", "3000 known 12", "3000 shown 1", "3000 open 1", "4001 close 1",
                    "4001 shown 12", "4001 known 12", "4001 status Waiting data... black",
                    "5001 open 12", "5500 frame complete good"}));
  EXPECT_FALSE(Contains(log, "4001 open 12"));
  EXPECT_FALSE(Contains(log, "4001 shown 2"));
  EXPECT_EQ(link.FoundPort(), 12);
}

// After a resume the search comes 3000 ms later and the run opens the port 1000 ms after that.
// Choosing 5 at 5000 gives a search at 8000 that takes 5 unprobed. Choosing 0 at 10000 keeps 5, so
// the search at 13000 never shows port 1.
TEST_F(DeviceLinkTest, KnownPortIsTakenWithoutProbingAndALaterManualChoiceWins) {
  ConnectOnPort1();
  // Models a choice made while acquisition is held: pause, set the port, resume.
  const auto chooseOnSplash = [this](int choice) {
    link.PauseAcquisition();
    link.SetManualPort(choice);
    link.ResumeAcquisition();
  };
  time.AdvanceTo(5000);
  chooseOnSplash(5);
  time.AdvanceTo(10000);
  chooseOnSplash(0);  // "AUTO" again: the known port stays
  time.AdvanceTo(14500);
  EXPECT_TRUE(InOrder(log, {"8000 search", "8000 shown 5", "8000 known 5", "8000 close 5",
                            "8000 status Waiting data... black", "9000 open 5", "13000 search",
                            "13000 shown 5", "13000 known 5", "14000 open 5"}));
  EXPECT_FALSE(Contains(log, "13000 shown 1"));
  EXPECT_EQ(link.SelectedPort(), 5);
}

// `arrivals` are (ms, bytes) pairs sent on port 1 after connecting; `expected` must appear in the
// log in order, with other entries allowed between them; `name` becomes the test's name suffix.
struct StreamCase {
  const char* name;
  std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>> arrivals;
  std::vector<std::string> expected;
};

class DeviceLinkStreamTest : public DeviceLinkTest,
                             public ::testing::WithParamInterface<StreamCase> {};

TEST_P(DeviceLinkStreamTest, FindsFramesInTheByteStream) {
  ConnectOnPort1();
  for (const auto& [at, bytes] : GetParam().arrivals) port.Send(1, at, bytes);
  time.AdvanceTo(9000);
  EXPECT_TRUE(InOrder(log, GetParam().expected));
}

// Changes the frame's last byte so the frame no longer checks out and is reported as bad.
std::vector<std::uint8_t> BadFrame() {
  auto frame = Frame(7);
  frame.back() ^= 0x55;
  return frame;
}

// SplitMarker: "TA" alone at 4200 lights the indicator and the rest of the frame at 4500 completes
// it, so a marker may span two reads. NoiseBetweenFrames: "TTAxA" before a frame is skipped, and
// noise later lights the indicator without making a frame. BadChecksum: a bad frame turns the
// colour red and the next good frame turns it green again.
INSTANTIATE_TEST_SUITE_P(
    Streams, DeviceLinkStreamTest,
    ::testing::Values(
        StreamCase{"SplitMarker",
                   {{4200, Bytes("TA")}, {4500, Tail(Frame(1), 2)}},
                   {"4200 indicator green", "4500 receiving", "4500 frame complete good"}},
        StreamCase{
            "NoiseBetweenFrames",
            {{4200, Join(Bytes("TTAxA"), Frame(1))}, {4700, Bytes("noise")}, {5200, Frame(2)}},
            {"4200 frame complete good", "4200 indicator black", "4700 indicator green",
             "5200 receiving", "5200 frame complete good"}},
        StreamCase{"BadChecksum",
                   {{4200, BadFrame()}, {5200, Frame(2)}},
                   {"4200 frame complete bad", "4200 indicator black", "4200 colour red",
                    "4200 indicator red", "5200 status Receiving data... green",
                    "5200 frame complete good", "5200 colour green"}}),
    [](const ::testing::TestParamInfo<StreamCase>& p) { return std::string(p.param.name); });

// The second frame's marker and 200 body bytes come at 5200. About 5000 ms later (10201) the body
// times out and is shown as a bad cut frame; at 15202 the link shows it is waiting, and at 30202
// it gives up.
TEST_F(DeviceLinkTest, BodyCutShortIsJudgedWithThePreviousFramesBytesThenTheLinkGivesUp) {
  ConnectOnPort1();
  const auto first = Frame(1);
  const auto second = Frame(2);
  port.Send(1, 4200, first);
  port.Send(1, 5200, {second.begin(), second.begin() + 4 + 200});
  time.AdvanceTo(30300);
  EXPECT_TRUE(InOrder(
      log, {"4200 frame complete good", "5200 receiving", "10201 status Waiting data... blue",
            "10201 indicator black", "10201 body timed out", "10201 frame cut bad",
            "10201 colour red", "10201 indicator red", "15202 status Waiting data... blue",
            "15202 indicator all", "30202 gave up", "30202 indicator black"}));
  ASSERT_EQ(window.frames.size(), 2u);
  const auto& cut = window.frames[1];
  EXPECT_FALSE(cut.complete);
  // The first 200 body bytes are the ones that came; the rest equal the first frame's body at the
  // same offsets (4 skips the marker), so the body buffer is not cleared between frames.
  EXPECT_TRUE(std::equal(cut.body.begin(), cut.body.begin() + 200, second.begin() + 4));
  EXPECT_TRUE(std::equal(cut.body.begin() + 200, cut.body.end(), first.begin() + 4 + 200));
  // Given up: the port stays open until the search, 3000 ms later.
  EXPECT_EQ(link.FoundPort(), 0);
  // Giving up forgets the found port and arms the search but leaves the port open; the search at
  // 33202 closes it and the next run reopens it at 34202.
  EXPECT_TRUE(link.SearchTimerEnabled());
  EXPECT_TRUE(port.Open());
  time.AdvanceTo(34300);
  EXPECT_TRUE(InOrder(log, {"33202 search", "33202 shown 1", "33202 close 1",
                            "33202 status Waiting data... black", "34202 open 1"}));
}

// The run opens at 4100: 5001 ms of silence gives the waiting state at 9101 and 20001 ms gives up
// at 24101, not at 24100, leaving the link Idle.
TEST_F(DeviceLinkTest, SilenceShowsTheWaitingStateAfterFiveSecondsAndGivesUpAfterTwenty) {
  ConnectOnPort1();
  time.AdvanceTo(24200);
  EXPECT_TRUE(InOrder(log, {"9101 status Waiting data... blue", "9101 indicator all",
                            "24101 gave up", "24101 indicator black"}));
  EXPECT_FALSE(Contains(log, "24100 gave up"));
  EXPECT_EQ(link.CurrentState(), DeviceLink::State::Idle);
}

// `stopAt` is when Stop is called; `foundPort` is what FoundPort must return afterwards.
struct StopCase {
  const char* name;
  std::uint64_t stopAt;
  int foundPort;
};

class DeviceLinkStopTest : public DeviceLinkTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(DeviceLinkStopTest, StopClosesThePortAndNothingStartsAgain) {
  // The probe of port 1 opens at 3000 and the marker comes at 3500, so a stop at 3200 comes before
  // the device is found and one at 7000 during the run.
  port.Send(1, 3500, Bytes("TAAF"));
  time.AdvanceTo(GetParam().stopAt);
  link.Stop();
  const auto entries = log.size();
  // Stop's last act is to close port 1 at the moment of the call, and afterwards neither a resume
  // nor 53 more seconds add any entry.
  EXPECT_EQ(log.back(), std::to_string(GetParam().stopAt) + " close 1");
  EXPECT_EQ(link.FoundPort(), GetParam().foundPort);
  link.ResumeAcquisition();
  time.AdvanceTo(60000);
  EXPECT_EQ(log.size(), entries);
  EXPECT_FALSE(port.Open());
}

INSTANTIATE_TEST_SUITE_P(Stops, DeviceLinkStopTest,
                         ::testing::Values(StopCase{"DuringProbe", 3200, DeviceLink::Abandoned},
                                           StopCase{"DuringRun", 7000, 1}),
                         [](const ::testing::TestParamInfo<StopCase>& p) {
                           return std::string(p.param.name);
                         });

// Frames come every second from 500: found at 3500, port opened at 4500. A pause and resume at
// 6000 lets frames keep showing until the search at 9000 closes port 1; the run reopens it at
// 10000, so the frame at 9500 is lost and the one at 10500 is shown.
TEST_F(DeviceLinkTest, ResumeWhileFramesFlowResetsAndReconnectsAboutFourSecondsLater) {
  Stream(1, 500, 12500);
  time.AdvanceTo(6000);
  ASSERT_TRUE(InOrder(log, {"3500 found", "4500 open 1", "5500 frame complete good"}));
  link.PauseAcquisition();
  link.ResumeAcquisition();
  time.AdvanceTo(10600);
  EXPECT_TRUE(InOrder(
      log, {"6500 frame complete good", "7500 frame complete good", "8500 frame complete good",
            "9000 search", "9000 shown 1", "9000 close 1", "9000 status Waiting data... black",
            "10000 open 1", "10500 status Receiving data... green", "10500 frame complete good"}));
  // The fresh run at 7000 takes over the still open port.
  EXPECT_FALSE(Contains(log, "7000 open 1"));
  EXPECT_FALSE(Contains(log, "9500 frame complete good"));
}

// Frames from 6500 to 9500 arrive while acquisition is held; none are logged then, and after the
// resume the first frame shown is the one at 10500.
TEST_F(DeviceLinkTest, PauseHoldsTheRunStillAndResumeDiscardsWhatCameMeanwhile) {
  Stream(1, 500, 12500);
  time.AdvanceTo(6000);
  link.PauseAcquisition();
  const auto entries = log.size();
  time.AdvanceTo(10000);  // a dialog is open: frames arrive, nothing is shown
  EXPECT_EQ(log.size(), entries);
  link.ResumeAcquisition();
  time.AdvanceTo(10600);
  EXPECT_TRUE(InOrder(log, {"10500 receiving", "10500 frame complete good"}));
  EXPECT_EQ(window.frames.size(), 2u);  // 5500 and 10500
}

// The window's decision is returned when the first frame comes at 4200. EndRun leaves both timers
// armed; Abort disarms both and logs the error. Either way no frame is recorded, the link is Idle
// and the port stays open.
TEST_F(DeviceLinkTest, WindowEndingTheRunDecidesWhichTimersRunAgain) {
  struct Case {
    RunDecision decision;
    bool timersArmed;
    std::string logged;
  };
  for (const auto& c : {Case{RunDecision::EndRun, true, ""},
                        Case{RunDecision::Abort, false, "4200 error not a whole number"}}) {
    // Each case's objects write to the fixture's log, so it is emptied first; the fixture's own
    // clock is never moved here.
    log.clear();
    // Built in the fixture's order, so each case's link is made last and destroyed first at the
    // end of the iteration.
    FakeTime caseTime;
    FakePort casePort{caseTime, log};
    RecordingListener caseWindow{caseTime, log};
    DeviceLink caseLink{casePort, caseTime, caseTime, caseWindow};
    casePort.Send(1, 3100, Bytes("TAAF"));
    casePort.Send(1, 4200, Frame(1));
    caseWindow.decision = c.decision;
    caseTime.AdvanceTo(4200);
    EXPECT_TRUE(caseWindow.frames.empty());
    EXPECT_EQ(caseLink.CurrentState(), DeviceLink::State::Idle);
    EXPECT_TRUE(casePort.Open());
    EXPECT_EQ(caseLink.SearchTimerEnabled(), c.timersArmed);
    EXPECT_EQ(caseLink.DataTimerEnabled(), c.timersArmed);
    if (!c.logged.empty()) {
      EXPECT_TRUE(Contains(log, c.logged));
    }
  }
}

// Stop runs from the window's hook while the first frame is handled; the second frame, which came
// in the same bytes, is never shown.
TEST_F(DeviceLinkTest, StopFromInsideTheFrameHandlerEndsTheRun) {
  ConnectOnPort1();
  window.duringFrame = [this] { link.Stop(); };
  port.Send(1, 4200, Join(Frame(1), Frame(2)));
  time.AdvanceTo(10000);
  EXPECT_EQ(window.frames.size(), 1u);
  EXPECT_FALSE(port.Open());
  EXPECT_EQ(link.CurrentState(), DeviceLink::State::Stopped);
}

}  // namespace
}  // namespace chromalyst
