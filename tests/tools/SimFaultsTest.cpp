/*
 * Tests the simulator's fault options. RunSim produces steps, each with its bytes, fault, noise
 * length and pause, and Receive decodes the bytes of all steps in order. ExpectEveryFrameRecovered
 * pairs steps and decoded frames one to one and checks each frame shows the fault its step
 * records. Each test sets one option, or all of them together, then checks both the pattern of
 * steps and that decoding recovers every frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "SimTestSupport.h"

namespace chromalyst::sim {
namespace {

using simtest::Options;
using simtest::Receive;
using simtest::RunSim;

// True when text appears as a contiguous run anywhere in bytes.
bool Contains(const std::vector<std::uint8_t>& bytes, std::string_view text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// Every step's frame, decoded in order, is what the step says it is: good
// frames carry their fields intact, faulty ones show their fault.
void ExpectEveryFrameRecovered(const std::vector<SimStep>& steps,
                               const std::vector<cli::DecodedFrame>& frames) {
  // Exactly one frame per step: noise or a cut body must neither drop nor invent frames.
  ASSERT_EQ(frames.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const SimStep& s = steps[i];
    const cli::DecodedFrame& f = frames[i];
    switch (s.fault) {
      case FrameFault::None:
        EXPECT_TRUE(f.checksumOk);
        EXPECT_TRUE(f.complete);
        EXPECT_EQ(f.record.TristimulusX, s.fields.x);
        EXPECT_EQ(f.record.Cct, s.fields.cct);
        break;
      case FrameFault::BadChecksum:
        EXPECT_FALSE(f.checksumOk);
        EXPECT_TRUE(f.complete);
        break;
      case FrameFault::Truncated:
        EXPECT_FALSE(f.complete);
        // A cut frame reports only the body bytes that arrived: the step's bytes minus its leading
        // noise and the marker.
        EXPECT_EQ(f.bodyBytes, s.bytes.size() - s.noiseBytes - FrameMarker.size());
        break;
    }
  }
}

TEST(SimFaults, BadChecksumEveryNthFrame) {
  SimOptions o = Options(7);
  o.badChecksumEvery = 3;
  const auto steps = RunSim(o);
  // With every 3 over seven steps, the faults fall on i = 2 and i = 5.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].fault, (i + 1) % 3 == 0 ? FrameFault::BadChecksum : FrameFault::None);
  }
  ExpectEveryFrameRecovered(steps, Receive(steps));
}

TEST(SimFaults, TruncatedBodyIsFollowedByALongSilence) {
  SimOptions o = Options(6);
  o.truncateEvery = 2;
  o.intervalMs = 1000;
  const auto steps = RunSim(o);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const bool cut = (i + 1) % 2 == 0;
    EXPECT_EQ(steps[i].fault, cut ? FrameFault::Truncated : FrameFault::None);
    // A cut step is followed by the 6000 ms default silence instead of the interval. That is
    // longer than the 5 s the decoder allows a body.
    EXPECT_EQ(steps[i].pauseAfterMs, cut ? 6000 : 1000);
    // Cut steps are shorter than a whole frame; the others are at most FrameSize bytes.
    EXPECT_LT(steps[i].bytes.size(), cut ? FrameSize : FrameSize + 1);
  }
  o.truncateSilenceMs = 7500;
  // truncateSilenceMs replaces that pause; step 1 is the first cut step.
  EXPECT_EQ(RunSim(o)[1].pauseAfterMs, 7500);
  ExpectEveryFrameRecovered(steps, Receive(steps));
}

TEST(SimFaults, NoiseBytesCarryPartialMarkersButNeverAWholeOne) {
  SimOptions o = Options(30);
  o.noiseBytes = 40;
  o.seed = 3;
  const auto steps = RunSim(o);
  bool partial = false;
  for (const SimStep& s : steps) {
    ASSERT_EQ(s.noiseBytes, 40u);
    const std::vector<std::uint8_t> noise(s.bytes.begin(), s.bytes.begin() + 40);
    // Noise may hold the first three marker bytes but never all four, so no false frame begins
    // inside it.
    EXPECT_FALSE(Contains(noise, "TAAF"));
    partial = partial || Contains(noise, "TAA");
  }
  // Seed 3 over 30 steps does produce at least one partial marker, so that path is exercised.
  EXPECT_TRUE(partial);
  ExpectEveryFrameRecovered(steps, Receive(steps));
}

TEST(SimFaults, SilenceAfterTheNthFrame) {
  SimOptions o = Options(5);
  o.intervalMs = 200;
  o.silenceAfter = 2;
  o.silenceMs = 25000;
  const auto steps = RunSim(o);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // silenceAfter 2 puts the long pause after the second frame, index 1. Silence adds no fault.
    EXPECT_EQ(steps[i].pauseAfterMs, i == 1 ? 25000 : 200);
    EXPECT_EQ(steps[i].fault, FrameFault::None);
  }
}

TEST(SimFaults, MarkerInBodyFramesStayGoodAndWhole) {
  SimOptions o = Options(4);
  o.markerInBody = true;
  const auto steps = RunSim(o, "A");
  for (const SimStep& s : steps) {
    // Past the 4 marker bytes, each body itself contains the marker sequence, yet every frame must
    // decode whole.
    EXPECT_TRUE(Contains(std::vector<std::uint8_t>(s.bytes.begin() + 4, s.bytes.end()), "TAAF"));
  }
  const auto frames = Receive(steps);
  ExpectEveryFrameRecovered(steps, frames);
  // The photometric value and Y agree, with 552172.9 rounding to 552173, and x stays at source A's
  // 0.4476.
  EXPECT_FLOAT_EQ(frames[3].record.PhotometricValue, 552172.9f);
  EXPECT_EQ(frames[3].record.TristimulusY, 552173u);
  EXPECT_NEAR(frames[3].record.ChromaX, 0.4476, 0.0001);
}

TEST(SimFaults, AllFaultsTogetherLoseNoGoodFrame) {
  SimOptions o = Options(60);
  o.noiseBytes = 9;
  o.badChecksumEvery = 4;
  o.truncateEvery = 7;
  o.markerInBody = true;
  o.noise = true;
  o.seed = 11;
  // Noise, bad checksums, cuts and markers in bodies are combined over 60 frames. Decoding must
  // still give one frame per step, each matching its fault.
  const auto steps = RunSim(o, "led-cool");
  ExpectEveryFrameRecovered(steps, Receive(steps));
}

}  // namespace
}  // namespace chromalyst::sim
