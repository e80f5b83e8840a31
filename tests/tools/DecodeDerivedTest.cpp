/*
 * Tests that decoded frames passed through FrameDeriver come out as JSON with RGB, dominant
 * wavelength and purity for a chosen model and white. It also checks that CheckRgbChoice accepts
 * only certain model and white pairs, and that JsonFixedPoint prints ten-thousandth integers
 * exactly. Each test builds a body with EncodeFrameBody and feeds it to a StreamDecoder after
 * FrameMarker. The decoder's callback derives and serialises each frame, and the assertions look
 * for expected fragments in each JSON line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "cli/DecodeDerived.h"
#include "cli/JsonWriter.h"
#include "link/FrameCodec.h"

namespace chromalyst::cli {
namespace {

// Only x and y chromaticity vary between callers. The fixed X, Y, Z, u'v', photometric value and
// CCT all feed into the expected RGB strings, so changing any of them changes those strings.
FrameFields Light(std::uint16_t chromaX, std::uint16_t chromaY) {
  FrameFields f;
  f.x = 2000;
  f.y = 1000;
  f.z = 500;
  f.chromaX = chromaX;
  f.chromaY = chromaY;
  f.chromaU = 4507;
  f.chromaV = 5229;
  f.photometricTenths = 1000;
  f.cct = 2000;
  return f;
}

// All bodies share one deriver, so any state it keeps carries over in feed order; the purity test
// relies on this. No CutShort is called, so each body must be reported by Feed alone.
std::vector<std::string> Lines(const std::vector<FrameBody>& bodies, const std::string& model,
                               const std::string& white) {
  std::vector<std::string> lines;
  FrameDeriver deriver(model, white);
  StreamDecoder decoder([&](const DecodedFrame& frame) {
    lines.push_back(DerivedFrameJson(frame, deriver.Derive(frame)));
  });
  for (const FrameBody& body : bodies) {
    decoder.Feed(FrameMarker);
    decoder.Feed(body);
  }
  return lines;
}

// Returns the text from the "complete" key onward, or the whole text if the key is missing. This
// lets checks ignore the raw fields that come before it.
std::string Tail(const std::string& json) {
  const std::size_t at = json.find("\"complete\"");
  return at == std::string::npos ? json : json.substr(at);
}

TEST(DecodeDerived, RgbFollowsTheChosenModelAndWhite) {
  struct Case {
    const char* model;
    const char* white;
    const char* rgb;
  };
  const Case cases[] = {
      {"CIE 1931 RGB", "E",
       "\"rgb\": {\"R\": 3606.1, \"G\": 441.8, \"B\": 500.6, \"r\": 0.7928, \"g\": 0.0971}"},
      // g below 0 is raised to 0.
      {"sRGB", "D50",
       "\"rgb\": {\"R\": 4405.6, \"G\": -24.75, \"B\": 617.4, \"r\": 0.8814, \"g\": 0}"},
  };
  // Chroma fields are in ten-thousandths, so Light(6400, 3300) is x 0.64, y 0.33.
  for (const Case& c : cases) {
    const auto lines = Lines({EncodeFrameBody(Light(6400, 3300))}, c.model, c.white);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.rgb), std::string::npos) << lines[0];
  }
}

// The wavelength starts at 0 for every frame, as in the window's CIE 1931
// view; the purity of the last frame that took a locus row stays.
TEST(DecodeDerived, WavelengthAndPurityFrameAfterFrame) {
  // Zero X, Y and Z leave r and g undefined, so they are written as null, and the wavelength is 0.
  FrameFields black = Light(0, 5000);
  black.x = black.y = black.z = 0;
  FrameBody bad = EncodeFrameBody(Light(6400, 3300));
  // Bumping the checksum byte makes this frame fail its check. Its line ends right after
  // "complete": true, with no derived values.
  bad[ChecksumOffset] = static_cast<std::uint8_t>(bad[ChecksumOffset] + 1);
  const auto lines = Lines({EncodeFrameBody(Light(6400, 3300)), EncodeFrameBody(Light(5000, 2000)),
                            bad, EncodeFrameBody(black)},
                           "CIE 1931 RGB", "E");
  ASSERT_EQ(lines.size(), 4u);
  // The fourth line repeats purity 0.81 from the second because neither the bad frame nor the
  // black frame replaced it.
  const std::vector<std::string> expected = {
      "\"complete\": true, \"rgb\": {\"R\": 3606.1, \"G\": 441.8, \"B\": 500.6, \"r\": 0.7928, "
      "\"g\": 0.0971}, \"wavelength\": 610, \"wavelength_kind\": 0, \"purity\": 0.92",
      "\"wavelength\": 500, \"wavelength_kind\": 1, \"purity\": 0.81",
      "\"complete\": true}",
      "\"complete\": true, \"rgb\": {\"R\": 0, \"G\": 0, \"B\": 0, \"r\": null, \"g\": null}, "
      "\"wavelength\": 0, \"wavelength_kind\": 0, \"purity\": 0.81",
  };
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_NE(Tail(lines[i]).find(expected[i]), std::string::npos) << i << ": " << Tail(lines[i]);
}

TEST(DecodeDerived, ModelAndWhiteAreRowsOfTheConversionTable) {
  struct Case {
    const char* model;
    const char* white;
    bool accepted;
    const char* whiteAfter;
  };
  // An empty white is replaced by the model's default: D65 for sRGB, E for CIE 1931 RGB. A refused
  // pair keeps the white as passed, and an unknown model leaves it empty.
  const Case cases[] = {
      {"sRGB", "", true, "D65"},
      {"CIE 1931 RGB", "", true, "E"},
      {"Adobe RGB(1998)", "D50", true, "D50"},
      {"CIE 1931 RGB", "D65", false, "D65"},
      {"sRGB", "E", false, "E"},
      {"XYZ", "", false, ""},
  };
  for (const Case& c : cases) {
    std::string white = c.white;
    // An empty optional means the choice was accepted; white may be rewritten in place either way.
    EXPECT_EQ(!CheckRgbChoice(c.model, white).has_value(), c.accepted) << c.model << c.white;
    EXPECT_EQ(white, c.whiteAfter);
  }
}

TEST(JsonWriter, FixedPointIsWrittenExactly) {
  struct Case {
    std::int64_t raw;
    const char* text;
  };
  // 36061000 is 3606.1000 with trailing zeros dropped, and -1 is -0.0001. The int64 minimum must
  // still print its full magnitude.
  const Case cases[] = {{36061000, "3606.1"},
                        {-247500, "-24.75"},
                        {0, "0"},
                        {-1, "-0.0001"},
                        {10000, "1"},
                        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"}};
  for (const Case& c : cases) EXPECT_EQ(JsonFixedPoint(c.raw), c.text) << c.raw;
}

}  // namespace
}  // namespace chromalyst::cli
