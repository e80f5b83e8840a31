/*
 * Tests the frame codec: DecodeFrameBody fills a TMeasurement from a body and returns whether its
 * checksum matches, and EncodeFrame and EncodeFrameBody build bodies and 279-byte frames that
 * start with "TAAF". The tests cover the byte offsets and order of the fields, rounding in single
 * precision, the checksum check, what a bad or text-mode decode leaves in the measurement, and
 * encode-decode round trips. The last cases are written byte by byte with checksums fixed in the
 * test, so they do not rely on BodyChecksum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "link/FrameCodec.h"

namespace chromalyst {
namespace {

// Unlisted bytes stay 0; the checksum is written last, so the body always passes, and a value
// listed at ChecksumOffset would be overwritten.
FrameBody BodyWith(std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
  FrameBody b{};
  for (auto [at, v] : bytes) b[at] = v;
  b[ChecksumOffset] = BodyChecksum(b);
  return b;
}

// Cct and ChromaX are preset so the test shows that decoding replaces them with zeros rather than
// keeping old values.
TEST(FrameCodec, AllZeroBodyIsGoodAndDecodesToZero) {
  FrameBody b{};
  TMeasurement m;
  m.Cct = 4000;
  m.ChromaX = 0.5f;
  EXPECT_TRUE(DecodeFrameBody(b, true, m));
  EXPECT_EQ(m.Cct, 0u);
  EXPECT_EQ(m.ChromaX, 0.0f);
  EXPECT_EQ(m.PhotometricValue, 0.0f);
}

// The expectations pair offsets with fields: byte 0 is the kind, 1..4 X, 13..14 chromaticity x,
// 21..24 the photometric value in tenths and 270..273 the CCT; multi-byte fields are read most
// significant byte first, as DecodeUInt32 shows.
TEST(FrameCodec, FieldDecodingEdgeCases) {
  TMeasurement m;
  const FrameBody b = BodyWith({{0, 57},
                                {1, 0xFF},
                                {2, 0xFF},
                                {3, 0xFF},
                                {4, 0xFF},
                                {13, 0x0C},
                                {14, 0x35},
                                {21, 0x00},
                                {22, 0x01},
                                {23, 0xE2},
                                {24, 0x40},
                                {270, 0},
                                {271, 0},
                                {272, 0x19},
                                {273, 0x64}});
  ASSERT_TRUE(DecodeFrameBody(b, true, m));
  EXPECT_EQ(m.Kind, 57);
  EXPECT_EQ(m.TristimulusX, 4294967295u);
  // The exact comparison with the same float division requires the decoder to divide in single
  // precision; the next line checks the value itself.
  EXPECT_EQ(m.ChromaX, 3125.0f / 10000.0f);
  EXPECT_FLOAT_EQ(m.ChromaX, 0.3125f);
  EXPECT_EQ(m.PhotometricValue, 12345.6f);
  EXPECT_EQ(m.Cct, 6500u);
}

TEST(FrameCodec, DecodeHelpersRoundInSinglePrecision) {
  EXPECT_EQ(DecodeUInt32(0x01, 0x02, 0x03, 0x04), 0x01020304u);
  EXPECT_EQ(DecodeTenThousandths(0xFF, 0xFF), 65535.0f / 10000.0f);
  EXPECT_EQ(DecodeTenths(0x0E, 0xD8), 380.0f);
  EXPECT_EQ(DecodeTenths(0x00, 0x01), 0.1f);
}

// A checksum byte raised by one fails, and so does XOR with 0x10 at any body offset before the
// checksum; other kinds of change are not tried.
TEST(FrameCodec, ChecksumCatchesAnySingleChangedByte) {
  FrameFields f;
  f.kind = 1;
  f.y = 123456;
  f.cct = 2856;
  const FrameBody good = EncodeFrameBody(f);
  TMeasurement m;
  ASSERT_TRUE(DecodeFrameBody(good, true, m));

  FrameBody offByOne = good;
  offByOne[ChecksumOffset] = static_cast<std::uint8_t>(offByOne[ChecksumOffset] + 1);
  EXPECT_FALSE(DecodeFrameBody(offByOne, true, m));

  for (std::size_t i = 0; i < ChecksumOffset; ++i) {
    FrameBody changed = good;
    changed[i] = static_cast<std::uint8_t>(changed[i] ^ 0x10);
    EXPECT_FALSE(DecodeFrameBody(changed, true, m)) << "byte " << i;
  }
}

// A bad checksum makes DecodeFrameBody return false but the fields are still written, so callers
// must check the result before using the measurement.
TEST(FrameCodec, BadFrameStillReplacesTheFields) {
  FrameFields f;
  f.x = 42;
  FrameBody b = EncodeFrameBody(f);
  b[ChecksumOffset] ^= 1;
  TMeasurement m;
  EXPECT_FALSE(DecodeFrameBody(b, true, m));
  EXPECT_EQ(m.TristimulusX, 42u);
}

// Passing false keeps the spectrum from the previous decode and replaces the other fields:
// wavelength 60 is 3800 + 66 * 60 = 7760 tenths, or 776.0, and value 60 is 6000 / 10000 = 0.6,
// even though the second body holds 5000 and 10000 there.
TEST(FrameCodec, TextModeKeepsThePreviousSpectrum) {
  FrameFields f;
  for (std::size_t i = 0; i < SpectrumPointCount; ++i) {
    f.wavelengthTenths[i] = static_cast<std::uint16_t>(3800 + 66 * i);
    f.valueTenThousandths[i] = static_cast<std::uint16_t>(100 * i);
  }
  TMeasurement m;
  ASSERT_TRUE(DecodeFrameBody(EncodeFrameBody(f), true, m));
  EXPECT_EQ(m.SpectrumWavelength[60], 776.0f);
  FrameFields other = f;
  other.wavelengthTenths.fill(5000);
  other.valueTenThousandths.fill(10000);
  other.x = 7;
  ASSERT_TRUE(DecodeFrameBody(EncodeFrameBody(other), false, m));
  EXPECT_EQ(m.TristimulusX, 7u);
  EXPECT_EQ(m.SpectrumWavelength[0], 380.0f);
  EXPECT_EQ(m.SpectrumValue[60], 0.6f);
}

// Four cases: all defaults, typical values, the largest values in several fields, and a descending
// spectrum; expected floats are computed with the same single-precision divisions as the decoder.
TEST(FrameCodec, EncodeDecodeRoundTrip) {
  std::vector<FrameFields> cases(4);
  cases[1].kind = 0;
  cases[1].x = 95047;
  cases[1].y = 100000;
  cases[1].z = 108883;
  cases[1].chromaX = 3127;
  cases[1].chromaY = 3290;
  cases[1].chromaU = 1978;
  cases[1].chromaV = 4683;
  cases[1].photometricTenths = 1000;
  cases[1].cct = 6504;
  cases[2].kind = 57;
  cases[2].x = 0xFFFFFFFFu;
  cases[2].chromaX = 0xFFFF;
  cases[2].photometricTenths = 0xFFFFFFFFu;
  cases[2].spare = 0xAB;
  cases[2].cct = 0xFFFFFFFFu;
  cases[3].kind = 200;
  for (std::size_t i = 0; i < SpectrumPointCount; ++i) {
    cases[3].wavelengthTenths[i] = static_cast<std::uint16_t>(7800 - 66 * i);
    cases[3].valueTenThousandths[i] = static_cast<std::uint16_t>(65535 - i);
  }
  for (const FrameFields& f : cases) {
    const auto frame = EncodeFrame(f);
    ASSERT_EQ(frame.size(), 279u);
    EXPECT_EQ(std::string(frame.begin(), frame.begin() + 4), "TAAF");
    TMeasurement m;
    // The body is the 275 bytes after the 4-byte marker, viewed in place without a copy.
    ASSERT_TRUE(DecodeFrameBody(
        std::span<const std::uint8_t, FrameBodySize>(frame.data() + 4, FrameBodySize), true, m));
    EXPECT_EQ(m.Kind, f.kind);
    EXPECT_EQ(m.TristimulusX, f.x);
    EXPECT_EQ(m.TristimulusY, f.y);
    EXPECT_EQ(m.TristimulusZ, f.z);
    EXPECT_EQ(m.ChromaX, static_cast<float>(f.chromaX) / 10000.0f);
    EXPECT_EQ(m.ChromaV, static_cast<float>(f.chromaV) / 10000.0f);
    EXPECT_EQ(m.PhotometricValue, static_cast<float>(f.photometricTenths) / 10.0f);
    EXPECT_EQ(m.Cct, f.cct);
    for (std::size_t i = 0; i < SpectrumPointCount; ++i) {
      EXPECT_EQ(m.SpectrumWavelength[i], static_cast<float>(f.wavelengthTenths[i]) / 10.0f);
      EXPECT_EQ(m.SpectrumValue[i], static_cast<float>(f.valueTenThousandths[i]) / 10000.0f);
    }
  }
}

}  // namespace
}  // namespace chromalyst

namespace chromalyst {
namespace {

// Bodies written out byte by byte, with checksums summed by hand (not by
// BodyChecksum or the encoder), pinning the layout against the instrument's.
struct HandBody {
  // Shown by SCOPED_TRACE, so a failure names its case.
  const char* name;
  std::vector<std::pair<std::size_t, std::uint8_t>> bytes;  // the rest is 0
  // The checksum written at ChecksumOffset, fixed by hand for each case.
  std::uint8_t checksum;
  // Checks the decoded fields; fields it does not name are not checked.
  std::function<void(const TMeasurement&)> check;
};

TEST(FrameCodec, HandWrittenBodiesDecodeAtTheirOffsets) {
  const HandBody cases[] = {
      {"tristimulus X Y Z in that order, CCT, byte sum 442 wraps to 186",
       {{0, 1},
        {3, 0x01},
        {4, 0x2C},  // X 300
        {7, 0x01},
        {8, 0x90},   // Y 400
        {12, 0xC8},  // Z 200
        {272, 0x0B},
        {273, 0x28}},  // CCT 2856
       0xBA,
       [](const TMeasurement& m) {
         EXPECT_EQ(m.Kind, 1);
         EXPECT_EQ(m.TristimulusX, 300u);
         EXPECT_EQ(m.TristimulusY, 400u);
         EXPECT_EQ(m.TristimulusZ, 200u);
         EXPECT_EQ(m.Cct, 2856u);
       }},
      {"photometric value above 2^24 tenths goes through single precision",
       {{21, 0x23},
        {22, 0x65},
        {23, 0xB1},
        {24, 0xF5},   // 593867253 tenths
        {25, 0xFF}},  // spare: summed, not read
       0x2D,
       [](const TMeasurement& m) {
         // (float)593867253 = 593867264, / 10 in single = 59386728; the
         // double route would give 59386724.
         EXPECT_EQ(m.PhotometricValue, 59386728.0f);
         EXPECT_EQ(m.Kind, 0);
       }},
      {"chromaticity words and the first and last wavelength and value",
       {{13, 0x0C},
        {14, 0x35},  // x 3125
        {17, 0x07},
        {18, 0xD0},  // u' 2000
        {26, 0x0E},
        {27, 0xD8},  // wavelength 1: 3800 tenths
        {146, 0x1E},
        {147, 0x78},  // wavelength 61: 7800 tenths
        {148, 0x27},
        {149, 0x10},  // value 1: 10000
        {268, 0x13},
        {269, 0x88}},  // value 61: 5000
       0x66,
       [](const TMeasurement& m) {
         EXPECT_EQ(m.ChromaX, 0.3125f);
         EXPECT_EQ(m.ChromaY, 0.0f);
         EXPECT_EQ(m.ChromaU, 0.2f);
         EXPECT_EQ(m.SpectrumWavelength[0], 380.0f);
         EXPECT_EQ(m.SpectrumWavelength[1], 0.0f);
         EXPECT_EQ(m.SpectrumWavelength[60], 780.0f);
         EXPECT_EQ(m.SpectrumValue[0], 1.0f);
         EXPECT_EQ(m.SpectrumValue[60], 0.5f);
         EXPECT_EQ(m.Cct, 0u);
       }},
  };
  // Each case must pass with its own checksum and fail with that checksum plus one; the failing
  // decode goes into a fresh measurement, so `m` keeps the good result.
  for (const HandBody& c : cases) {
    SCOPED_TRACE(c.name);
    FrameBody body{};
    for (const auto& [at, value] : c.bytes) body[at] = value;
    body[ChecksumOffset] = c.checksum;
    TMeasurement m;
    EXPECT_TRUE(DecodeFrameBody(body, true, m));
    c.check(m);
    // One off is bad.
    body[ChecksumOffset] = static_cast<std::uint8_t>(c.checksum + 1);
    TMeasurement other;
    EXPECT_FALSE(DecodeFrameBody(body, true, other));
  }
}

}  // namespace
}  // namespace chromalyst
