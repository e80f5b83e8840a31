/*
 * Tests the JSON helpers and the stream decoder on raw byte streams. Frames are built with
 * EncodeFrame and mixed with noise, corrupted or cut short, then fed in one call to a
 * StreamDecoder. CutShort then flushes any body still pending. The decoded frames are checked
 * field by field, as one JSON line via FrameJson, and as a text row via FrameTextRow.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/DecodeStream.h"
#include "cli/JsonWriter.h"
#include "link/FrameCodec.h"

namespace chromalyst::cli {
namespace {

// X is the 32-bit maximum so unsigned output is tested. Wavelengths step 6.7 nm from 380.0 and
// values step 0.01, stored in tenths and ten-thousandths respectively.
FrameFields Fields(std::uint8_t kind, std::uint16_t chromaX) {
  FrameFields f;
  f.kind = kind;
  f.x = 4294967295u;
  f.y = 100;
  f.z = 7;
  f.chromaX = chromaX;
  f.chromaY = 3290;
  f.chromaU = 1978;
  f.chromaV = 4683;
  f.photometricTenths = 123456;
  f.cct = 6504;
  for (std::size_t i = 0; i < f.wavelengthTenths.size(); ++i) {
    f.wavelengthTenths[i] = static_cast<std::uint16_t>(3800 + 67 * i);
    f.valueTenThousandths[i] = static_cast<std::uint16_t>(100 * i);
  }
  return f;
}

// Feeds all bytes at once, then calls CutShort so a trailing partial body is still reported,
// marked incomplete.
std::vector<DecodedFrame> DecodeAll(const std::vector<std::uint8_t>& bytes) {
  std::vector<DecodedFrame> out;
  StreamDecoder d([&](const DecodedFrame& f) { out.push_back(f); });
  d.Feed(bytes);
  d.CutShort();
  return out;
}

void Append(std::vector<std::uint8_t>& out, const FrameFields& f) {
  const auto frame = EncodeFrame(f);
  out.insert(out.end(), frame.begin(), frame.end());
}

TEST(JsonWriter, FloatsRoundTripWithNineDigitsAndNonFiniteIsNull) {
  struct Case {
    float value;
    const char* text;
  };
  // Nine significant digits let each float parse back to the same value; for example 0.3127f
  // prints 0.312700003. Whole values drop the decimal point, and infinity becomes null.
  for (const Case& c :
       {Case{0.3125f, "0.3125"}, Case{0.3127f, "0.312700003"}, Case{12345.6f, "12345.5996"},
        Case{0.0f, "0"}, Case{100.0f, "100"}, Case{429496736.0f, "429496736"}, Case{1e10f, "1e+10"},
        Case{1.0f / 0.0f, "null"}}) {
    EXPECT_EQ(JsonFloat(c.value), c.text);
    // Skipped for null, which is not a number strtof can read back.
    if (std::string(c.text) != "null") {
      EXPECT_EQ(std::strtof(JsonFloat(c.value).c_str(), nullptr), c.value);
    }
  }
  // Doubles get seventeen significant digits, so 0.1 prints as 0.10000000000000001.
  EXPECT_EQ(JsonDouble(0.1), "0.10000000000000001");
  EXPECT_EQ(JsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
  const std::vector<float> values{1.5f, 2};
  EXPECT_EQ(JsonObject().AddBool("ok", true).AddInt("n", -3).AddFloatArray("v", values).Text(),
            "{\"ok\": true, \"n\": -3, \"v\": [1.5, 2]}");
  EXPECT_EQ(JsonObject().Text(), "{}");
}

TEST(Decode, FrameAsJsonCarriesEveryField) {
  std::vector<std::uint8_t> bytes;
  Append(bytes, Fields(57, 3125));
  const auto frames = DecodeAll(bytes);
  ASSERT_EQ(frames.size(), 1u);
  const std::string json = FrameJson(frames[0]);
  // The last spectrum entry, i = 60, gives 3800 + 67·60 = 7820 tenths (782 nm) and 100·60 = 6000
  // ten-thousandths (0.6).
  for (const char* part :
       {"{\"kind\": 57, \"X\": 4294967295, \"Y\": 100, \"Z\": 7, \"x\": 0.3125, ",
        "\"value\": 12345.5996, \"cct\": 6504, \"wavelengths\": [380, 386.700012, ",
        "\"values\": [0, 0.00999999978, ", "782], ", "0.600000024], ",
        "\"checksum_ok\": true, \"complete\": true}"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  }
  // The whole frame must stay on a single line of output.
  EXPECT_EQ(json.find('\n'), std::string::npos);
}

TEST(Decode, FindsFramesAmongNoiseAndKeepsMarkersInsideBodies) {
  // The noise holds partial markers and stray T bytes; none completes the marker, so scanning must
  // go on through them.
  std::vector<std::uint8_t> bytes{'T', 'A', 'A', 'x', 'T', 'A', 0, 'T'};
  FrameFields inner = Fields(0, 3000);
  inner.photometricTenths = 0x00544141;  // with the spare byte: "TAAF" inside the body
  inner.spare = 'F';
  // The body holds the marker bytes. They must be read as body data, not as the start of a new
  // frame that splits this one.
  Append(bytes, inner);
  // A partial marker between frames must not swallow the marker that follows it.
  bytes.insert(bytes.end(), {'T', 'A', 'A'});
  Append(bytes, Fields(1, 3001));
  auto bad = EncodeFrame(Fields(0, 3002));
  // Altering the last byte breaks the checksum, yet the frame is still reported and counted as
  // complete.
  bad.back() = static_cast<std::uint8_t>(bad.back() + 1);
  bytes.insert(bytes.end(), bad.begin(), bad.end());
  Append(bytes, Fields(0, 3003));

  const auto frames = DecodeAll(bytes);
  ASSERT_EQ(frames.size(), 4u);
  const std::vector<bool> good{true, true, false, true};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].checksumOk, good[i]) << i;
    EXPECT_TRUE(frames[i].complete);
    // Frame i was built with chromaX 3000 + i, so x is 0.3 + 0.0001·i. This confirms order and
    // count survive the noise and the bad frame.
    EXPECT_FLOAT_EQ(frames[i].record.ChromaX, 0.3f + 0.0001f * static_cast<float>(i));
  }
  // The photometricTenths set above, read back in tenths, gives 552172.9.
  EXPECT_FLOAT_EQ(frames[0].record.PhotometricValue, 552172.9f);
}

TEST(Decode, BodyCutShortIsJudgedOverTheReceiveBuffer) {
  // The cut body's missing bytes are the previous frame's: when what arrived
  // matches that frame, the checksum holds; otherwise it fails.
  const FrameFields first = Fields(0, 3127);
  FrameFields sameStart = first;
  sameStart.chromaV = 1;  // differs only past the bytes that arrive
  FrameFields otherStart = first;
  otherStart.kind = 1;
  struct Case {
    FrameFields second;
    std::size_t arrive;
    bool checksumOk;
  };
  for (const Case& c :
       {Case{sameStart, 18, true}, Case{otherStart, 18, false}, Case{first, 0, false}}) {
    std::vector<std::uint8_t> bytes;
    Append(bytes, first);
    const auto second = EncodeFrame(c.second);
    // The four marker bytes plus `arrive` body bytes are sent; DecodeAll's CutShort then reports
    // this partial frame.
    bytes.insert(bytes.end(), second.begin(), second.begin() + 4 + static_cast<long>(c.arrive));
    const auto frames = DecodeAll(bytes);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[0].complete);
    EXPECT_FALSE(frames[1].complete);
    EXPECT_EQ(frames[1].bodyBytes, c.arrive);
    EXPECT_EQ(frames[1].checksumOk, c.checksumOk) << c.arrive;
    EXPECT_NE(FrameJson(frames[1]).find("\"complete\": false"), std::string::npos);
  }
}

TEST(Decode, TextRowsReadAsATable) {
  std::vector<std::uint8_t> bytes;
  Append(bytes, Fields(57, 3125));
  const auto frames = DecodeAll(bytes);
  ASSERT_EQ(frames.size(), 1u);
  // For kind 57 the row names the quantity flux and prints 123456 tenths as 12345.6 mlm.
  const std::string row = FrameTextRow(frames[0], 1);
  for (const char* part :
       {"flux", "12345.6 mlm", "4294967295", "0.3125", "6504", "ok", "complete"}) {
    EXPECT_NE(row.find(part), std::string::npos) << part << "\n" << row;
  }
  EXPECT_NE(FrameTextHeader().find("CCT"), std::string::npos);
}

}  // namespace
}  // namespace chromalyst::cli
