#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace chromalyst::store {

// A spectrum kept compactly: each value as a 32-bit IEEE float, least
// significant byte first, whatever the machine (61 points in 244 bytes).
std::string FloatsToBlob(std::span<const float> values);
// The values back; a trailing part of a value is left out.
std::vector<float> BlobToFloats(std::span<const std::uint8_t> blob);

}  // namespace chromalyst::store
