/*
 * Converts floats to a byte string and back, four bytes each with the least significant first,
 * built by shifts so that the order is the same on any machine.
 */
#include "store/FloatBlob.h"

#include <bit>
#include <cstring>

namespace chromalyst::store {

std::string FloatsToBlob(std::span<const float> values) {
  std::string blob;
  blob.reserve(values.size() * 4);
  for (const float v : values) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) blob += static_cast<char>((bits >> shift) & 0xFF);
  }
  return blob;
}

std::vector<float> BlobToFloats(std::span<const std::uint8_t> blob) {
  std::vector<float> values;
  values.reserve(blob.size() / 4);
  // Stops at the last whole value: a 10-byte blob gives 2 floats.
  for (std::size_t i = 0; i + 4 <= blob.size(); i += 4) {
    std::uint32_t bits = 0;
    for (std::size_t b = 0; b < 4; ++b) bits |= static_cast<std::uint32_t>(blob[i + b]) << (8 * b);
    values.push_back(std::bit_cast<float>(bits));
  }
  return values;
}

}  // namespace chromalyst::store
