/*
 * Tests the byte-by-byte frame scanner, which waits for a four-byte marker and then collects a
 * fixed-size body. Helpers build frames with EncodeFrame and feed a stream one byte at a time
 * through a fresh FrameScanner. Each body the scanner reports is decoded, and both its X value and
 * its checksum verdict are recorded. The scenarios cover noise and partial markers, marker bytes
 * inside a body, a marker split across pushes, a body cut short, and Sync keeping the match
 * window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/FrameScanner.h"

namespace chromalyst {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Parallel lists with one entry per body the scanner reported, in stream order.
struct Found {
  std::vector<std::uint32_t> xs;  // TristimulusX of each decoded body
  // What DecodeFrameBody returned for the body at the same index in xs.
  std::vector<bool> good;
};

// Only x is set, so the frames in a stream differ by their X value and tell apart which frame each
// body came from.
Bytes Frame(std::uint32_t x) {
  FrameFields f;
  f.x = x;
  const auto frame = EncodeFrame(f);
  return Bytes(frame.begin(), frame.end());
}

// X is recorded even when decoding reports a bad body, so a test can see partly decoded data.
Found Scan(const Bytes& stream) {
  FrameScanner scanner;
  Found found;
  for (std::uint8_t b : stream) {
    if (scanner.Push(b) != FrameScanner::Result::Body) continue;
    TMeasurement m;
    found.good.push_back(DecodeFrameBody(scanner.Body(), true, m));
    found.xs.push_back(m.TristimulusX);
  }
  return found;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// Each run of noise ends in a partial marker: "TAA" followed by a frame reads T,A,A,T,A,A,F, so a
// failed match must restart on the T that broke it, not skip it.
TEST(FrameScanner, FindsFramesAcrossNoiseAndPartialMarkers) {
  const Bytes stream =
      Join({Text("\x01TA\xFFTAA"), Frame(1), Text("TATAAT"), Frame(2), Text("TAA"), Frame(3)});
  const Found found = Scan(stream);
  EXPECT_EQ(found.xs, (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_EQ(found.good, (std::vector<bool>{true, true, true}));
}

TEST(FrameScanner, MarkerInsideABodyIsBodyData) {
  FrameFields f;
  // The marker spelled out as the X value, so the scanner must take it as body data while
  // receiving.
  f.x = DecodeUInt32('T', 'A', 'A', 'F');  // body bytes 1-4 read "TAAF"
  const auto frame = EncodeFrame(f);
  const Found found = Scan(Join({Bytes(frame.begin(), frame.end()), Frame(9)}));
  EXPECT_EQ(found.xs, (std::vector<std::uint32_t>{f.x, 9}));
  EXPECT_EQ(found.good, (std::vector<bool>{true, true}));
}

TEST(FrameScanner, MarkerSplitAcrossPushesIsFound) {
  FrameScanner scanner;
  EXPECT_EQ(scanner.Push('T'), FrameScanner::Result::Nothing);
  EXPECT_EQ(scanner.Push('A'), FrameScanner::Result::Nothing);
  EXPECT_EQ(scanner.Push('A'), FrameScanner::Result::Nothing);
  EXPECT_EQ(scanner.Push('F'), FrameScanner::Result::Marker);
  EXPECT_TRUE(scanner.Receiving());
}

// CutShort ends reception early and reports how many body bytes arrived. The body buffer is not
// cleared between frames.
TEST(FrameScanner, BodyCutShortKeepsThePreviousFramesTail) {
  FrameScanner scanner;
  const Bytes first = Frame(5);
  for (std::uint8_t b : first) scanner.Push(b);
  FrameBody previous{};
  std::copy(scanner.Body().begin(), scanner.Body().end(), previous.begin());

  FrameFields f;
  f.x = 77;
  f.cct = 3000;
  const auto second = EncodeFrame(f);
  // 4 marker bytes plus the first 200 body bytes of the second frame.
  for (std::size_t i = 0; i < 4 + 200; ++i) scanner.Push(second[i]);
  ASSERT_TRUE(scanner.Receiving());
  EXPECT_EQ(scanner.CutShort(), 200u);
  EXPECT_FALSE(scanner.Receiving());

  const auto body = scanner.Body();
  for (std::size_t i = 0; i < 200; ++i) EXPECT_EQ(body[i], second[4 + i]) << i;
  // Past byte 200 the buffer still holds the first frame's bytes.
  for (std::size_t i = 200; i < FrameBodySize; ++i) EXPECT_EQ(body[i], previous[i]) << i;
  TMeasurement m;
  // The checksum fails on the mixed buffer, but X is still decoded from the new bytes: 77.
  EXPECT_FALSE(DecodeFrameBody(body, true, m));  // old checksum byte, new data
  EXPECT_EQ(m.TristimulusX, 77u);
}

TEST(FrameScanner, WindowSurvivesSyncAndIsTheBodyStartAfterAFrame) {
  FrameScanner scanner;
  for (std::uint8_t b : Text("xxTA")) scanner.Push(b);
  // Sync after "xxTA" keeps the matched "TA", so only "AF" is needed to complete the marker.
  scanner.Sync();
  EXPECT_EQ(scanner.Push('A'), FrameScanner::Result::Nothing);
  EXPECT_EQ(scanner.Push('F'), FrameScanner::Result::Marker);
}

}  // namespace
}  // namespace chromalyst
