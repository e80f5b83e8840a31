#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace chromalyst::jpeg {

// Rows of 8-bit R, G, B triplets, top row first.
struct RgbPixels {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> data;  // at least stride * height bytes
  std::size_t stride = 0;              // bytes from one row to the next
};

// A baseline colour JPEG (JFIF) of the pixels at `quality` (0..100, the
// library's scale); every other encoder setting is the library's default.
// Throws chromalyst::Error when the pixels are empty or the library fails.
std::string EncodeJpeg(const RgbPixels& pixels, int quality);

}  // namespace chromalyst::jpeg
