/*
 * Checks EncodeJpeg by walking the marker segments of its output and by decoding it back with
 * libjpeg. Quality 100 must give a baseline, three-component image with every quantiser equal to
 * 1, whose colours come back within a small tolerance. Pixels too few for the stated size, or a
 * zero size, must throw Error.
 */
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/Error.h"
#include "platform/jpeg/JpegWriter.h"

namespace chromalyst::jpeg {
namespace {

// The marker segments of a JPEG stream up to the start of scan.
std::vector<std::pair<std::uint8_t, std::string>> Segments(const std::string& jpeg) {
  std::vector<std::pair<std::uint8_t, std::string>> segments;
  // Index 2 skips the two start bytes. Each segment is 0xFF, a marker byte and a big-endian length
  // that counts its own two bytes, so a length of 67 gives a 65-byte body.
  std::size_t i = 2;
  while (i + 4 <= jpeg.size() && static_cast<std::uint8_t>(jpeg[i]) == 0xFF) {
    const auto marker = static_cast<std::uint8_t>(jpeg[i + 1]);
    const std::size_t length =
        static_cast<std::uint8_t>(jpeg[i + 2]) * 256u + static_cast<std::uint8_t>(jpeg[i + 3]);
    segments.emplace_back(marker, jpeg.substr(i + 4, length - 2));
    // The start of scan is followed by entropy-coded bytes with no length field, so the walk stops
    // there.
    if (marker == 0xDA) break;
    i += 2 + length;
  }
  return segments;
}

std::vector<std::uint8_t> Decode(const std::string& jpeg, int& width, int& height) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 3);
  while (info.output_scanline < info.output_height) {
    // Each decoded row is written at output_scanline times width times three bytes, in the order
    // the decoder hands the rows out.
    JSAMPLE* row = pixels.data() + info.output_scanline * static_cast<std::size_t>(width) * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return pixels;
}

TEST(JpegWriter, QualityHundredBaselineColour) {
  // 20 x 10 with a row stride wider than the row, red left, blue right.
  const int width = 20, height = 10;
  // Each row has 64 bytes of which 60 are used, so the 0x55 padding must not show up in the
  // decoded image.
  const std::size_t stride = 64;
  std::vector<std::uint8_t> data(stride * height, 0x55);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p =
          &data[stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x) * 3];
      p[0] = x < 10 ? 200 : 10;
      p[1] = 40;
      p[2] = x < 10 ? 10 : 220;
    }
  const std::string jpeg = EncodeJpeg({width, height, data, stride}, 100);
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9");
  bool baselineFrame = false;
  int quantTables = 0;
  for (const auto& [marker, body] : Segments(jpeg)) {
    EXPECT_NE(marker, 0xC2) << "progressive";
    if (marker == 0xC0) {
      baselineFrame = true;
      // In the frame header the precision byte and the two two-byte sizes come first, so index 5
      // holds the component count.
      EXPECT_EQ(static_cast<std::uint8_t>(body[5]), 3) << "colour components";
    }
    if (marker == 0xDB) {
      // Quality 100 scales every quantiser to 1 (8-bit tables of 64 entries).
      for (std::size_t t = 0; t + 65 <= body.size(); t += 65, ++quantTables)
        for (std::size_t k = 1; k <= 64; ++k) EXPECT_EQ(body[t + k], 1);
    }
  }
  EXPECT_TRUE(baselineFrame);
  EXPECT_EQ(quantTables, 2);
  int w = 0, h = 0;
  const std::vector<std::uint8_t> back = Decode(jpeg, w, h);
  ASSERT_EQ(w, width);
  ASSERT_EQ(h, height);
  // Columns 2 and 17 of row 5 lie well inside the red and blue halves. The tolerance of 6 levels
  // leaves room for the loss in encoding.
  EXPECT_NEAR(back[(5 * width + 2) * 3 + 0], 200, 6);
  EXPECT_NEAR(back[(5 * width + 17) * 3 + 2], 220, 6);
}

TEST(JpegWriter, EmptyOrShortPixelsFail) {
  std::vector<std::uint8_t> data(10);
  // A 4 x 4 image with a stride of 12 needs 48 bytes, but only 10 are given.
  EXPECT_THROW(EncodeJpeg({0, 0, data, 0}, 100), Error);
  EXPECT_THROW(EncodeJpeg({4, 4, data, 12}, 100), Error);
}

}  // namespace
}  // namespace chromalyst::jpeg
