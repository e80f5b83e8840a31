// The link's timing rules, its memory of the found device across renumbering,
// and the bounded work of one bytes-available call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/DeviceLinkFixture.h"

namespace chromalyst {
namespace {

TEST_F(DeviceLinkTest, BodyLimitCountsFromTheMarkerNotFromTheLastByte) {
  ConnectOnPort1();
  const auto frame = Frame(1);
  // The marker and 100 body bytes, then one byte a second: the body keeps
  // getting bytes, but 5 s after its marker it is cut short.
  port.Send(1, 4200, {frame.begin(), frame.begin() + 4 + 100});
  for (std::uint64_t t = 5200; t <= 12200; t += 1000) port.Send(1, t, {0x11});
  time.AdvanceTo(12500);
  EXPECT_EQ(
      Between(log, 9201, 9201),
      (std::vector<std::string>{"9201 status Waiting data... blue", "9201 indicator black",
                                "9201 body timed out", "9201 frame cut bad", "9201 indicator black",
                                "9201 colour red", "9201 indicator red"}));
  ASSERT_EQ(window.frames.size(), 1u);
  EXPECT_FALSE(window.frames[0].complete);
  // Bytes 100..104 are the five that came in time.
  EXPECT_EQ(window.frames[0].body[104], 0x11);
}

TEST_F(DeviceLinkTest, NoiseDoesNotResetTheSyncClockSoANoisyLineStillGivesUp) {
  ConnectOnPort1();  // the run syncs from 4100
  for (std::uint64_t t = 4200; t <= 30000; t += 500) port.Send(1, t, Bytes("TAx"));
  time.AdvanceTo(30000);
  EXPECT_EQ(Between(log, 9101, 9101),
            (std::vector<std::string>{"9101 status Waiting data... blue", "9101 indicator all"}));
  EXPECT_EQ(Between(log, 24101, 24101),
            (std::vector<std::string>{"24101 status Waiting data... blue", "24101 indicator all",
                                      "24101 gave up", "24101 indicator black"}));
  EXPECT_FALSE(Contains(log, "9101 gave up"));
}

TEST_F(DeviceLinkTest, DataTimerTickDuringASearchStartsNoRun) {
  // No device anywhere: the search walks the ports a second each. A long
  // action ending at 3600 arms DataTimer, which ticks at 4600 mid-search.
  time.AdvanceTo(3500);
  link.PauseAcquisition();
  time.AdvanceTo(3600);
  link.ResumeAcquisition();
  time.AdvanceTo(5002);
  EXPECT_EQ(Between(log, 4001, 5002),
            (std::vector<std::string>{"4001 close 1", "4001 shown 2", "4001 open 2", "5002 close 2",
                                      "5002 shown 3", "5002 open 3"}));
  EXPECT_EQ(link.CurrentState(), DeviceLink::State::Searching);
}

TEST_F(DeviceLinkTest, FoundDeviceIsReopenedUnderItsNewNumberAfterRenumbering) {
  port.devices = {{1, "/dev/serial/by-id/usb-Orvex_KQ"}};
  ConnectOnPort1();
  Stream(1, 4500, 6500);
  time.AdvanceTo(7000);
  ASSERT_TRUE(Contains(log, "6500 frame complete good"));
  // Another adapter is plugged in and sorts first: the instrument is port 2
  // now and port 1 is a silent stranger.
  port.devices = {{1, "/dev/serial/by-id/usb-Other"}, {2, "/dev/serial/by-id/usb-Orvex_KQ"}};
  Stream(2, 7500, 14500);
  link.PauseAcquisition();  // a long action; its end searches again
  link.ResumeAcquisition();
  time.AdvanceTo(15000);
  EXPECT_TRUE(InOrder(log, {"10000 search", "10000 shown 2", "10000 known 2", "11000 open 2",
                            "11500 frame complete good"}));
  EXPECT_FALSE(Contains(log, "11000 open 1"));
  EXPECT_EQ(link.SelectedPort(), 2);
}

TEST_F(DeviceLinkTest, FoundDeviceThatIsGoneIsSearchedForAndAManualNumberKeepsItsMeaning) {
  port.devices = {{1, "/dev/ttyACM0"}};
  ConnectOnPort1();
  port.devices = {{1, "/dev/ttyUSB0"}};  // the instrument left, another took number 1
  link.PauseAcquisition();
  link.ResumeAcquisition();
  time.AdvanceTo(8500);
  // The run's port is closed before the probes, which open port by port.
  EXPECT_EQ(Between(log, 7100, 8101),
            (std::vector<std::string>{"7100 search", "7100 close 1", "7100 shown 1", "7100 open 1",
                                      "8101 close 1", "8101 shown 2", "8101 open 2"}));
  EXPECT_FALSE(Contains(log, "7100 known 1"));

  // A number chosen by hand is that number, whatever device it leads to.
  link.PauseAcquisition();
  link.SetManualPort(1);
  link.ResumeAcquisition();
  time.AdvanceTo(12500);
  EXPECT_TRUE(InOrder(log, {"11500 search", "11500 shown 1", "11500 known 1"}));
}

TEST_F(DeviceLinkTest, RunOnAPortWhosePathIsMissingSaysWhy) {
  port.Refuse(3, "/dev/serial/by-id/usb-Orvex_KQ: No such file or directory", true);
  link.SetManualPort(3);
  time.AdvanceTo(9000);
  // The search walks past missing devices in silence (see the probing test);
  // the run on the chosen port, at 5001, says why it gets nothing.
  EXPECT_TRUE(Contains(
      log, "5001 open failed 3 /dev/serial/by-id/usb-Orvex_KQ: No such file or directory"));
}

// A consumer of data: what it was handed, the kind byte of each good frame.
struct KindsConsumed : IFrameConsumer {
  void OnFrame(const ReceivedFrame& frame) override {
    kinds.push_back(frame.checksumOk ? frame.record.Kind : -1);
  }
  std::vector<int> kinds;
};

class BoundedReadTest : public DeviceLinkTest {
 protected:
  BoundedReadTest() { link.Consumers().Add(consumed); }
  KindsConsumed consumed;
  std::vector<std::uint8_t> FiveFrames() {
    std::vector<std::uint8_t> bytes;
    for (std::uint8_t k = 1; k <= 5; ++k) bytes = Join(bytes, Frame(k));
    return bytes;
  }
};

TEST_F(BoundedReadTest, OneCallHandsOverOneFrameAndLeavesTheRestToTheEventLoop) {
  link.SetDropStaleFrames(false);
  ConnectOnPort1();
  port.Deliver(FiveFrames());
  // The call returned after one frame: the window can paint before the next.
  EXPECT_EQ(window.frames.size(), 1u);
  EXPECT_EQ(port.InputCount(), 4 * FrameSize);
  time.Advance(0);
  ASSERT_EQ(window.frames.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(window.frames[i].body[0], i + 1) << i;
}

TEST_F(BoundedReadTest, StaleFramesAreDroppedAndOnlyTheNewestIsShown) {
  ConnectOnPort1();
  port.Deliver(Join(Bytes("noise"), FiveFrames()));
  time.Advance(0);
  ASSERT_EQ(window.frames.size(), 1u);
  EXPECT_EQ(window.frames[0].body[0], 5);
  EXPECT_EQ(link.StaleFramesDropped(), 4u);
  EXPECT_EQ(port.InputCount(), 0u);
  // Only the display skipped them: the data path got all five, in order.
  EXPECT_EQ(consumed.kinds, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(BoundedReadTest, FramesCloserThanTheDisplayIntervalWaitAndOnlyTheNewestIsShown) {
  ConnectOnPort1();
  port.Send(1, 4200, Frame(1));
  port.Send(1, 4210, Frame(2));  // 10 ms later: waits
  port.Send(1, 4220, Frame(3));  // makes frame 2 stale
  time.AdvanceTo(4400);
  // Read one display interval (100 ms) after the bytes came, when the timer
  // armed then fires.
  static_assert(DeviceLink::DisplayIntervalMs == 100);
  EXPECT_TRUE(InOrder(log, {"4200 frame complete good", "4310 frame complete good"}));
  EXPECT_FALSE(Contains(log, "4210 frame complete good"));
  EXPECT_FALSE(Contains(log, "4220 frame complete good"));
  ASSERT_EQ(window.frames.size(), 2u);
  EXPECT_EQ(window.frames[1].body[0], 3);
  EXPECT_EQ(link.StaleFramesDropped(), 1u);
  EXPECT_EQ(consumed.kinds, (std::vector<int>{1, 2, 3}));
  // Frame 3 woke nobody: the waiting link held the port's calls.
  EXPECT_EQ(port.holds, 1);

  // A recorder gets every frame at once.
  link.SetDropStaleFrames(false);
  port.Send(1, 5000, Frame(4));
  port.Send(1, 5010, Frame(5));
  time.AdvanceTo(5100);
  EXPECT_TRUE(InOrder(log, {"5000 frame complete good", "5010 frame complete good"}));
}

TEST_F(BoundedReadTest, BytesWithoutFramesAreReadInBoundedSlices) {
  ConnectOnPort1();
  port.Deliver(std::vector<std::uint8_t>(10 * DeviceLink::ReadBudget, 'x'));
  EXPECT_EQ(port.bytesRead - 4, DeviceLink::ReadBudget);  // 4: the search's marker
  time.Advance(0);
  EXPECT_EQ(port.InputCount(), 0u);
}

}  // namespace
}  // namespace chromalyst
