#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/TMeasurement.h"

namespace chromalyst {

// The instrument's frame: "TAAF", then a 275-byte body whose last byte is the
// additive checksum of the 274 bytes before it.
inline constexpr std::array<std::uint8_t, 4> FrameMarker{'T', 'A', 'A', 'F'};
inline constexpr std::size_t FrameBodySize = 275;
inline constexpr std::size_t FrameSize = FrameMarker.size() + FrameBodySize;
inline constexpr std::size_t ChecksumOffset = 274;

using FrameBody = std::array<std::uint8_t, FrameBodySize>;

std::uint32_t DecodeUInt32(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4);
// (hi·256 + lo) / 10000, rounded to single precision.
float DecodeTenThousandths(std::uint8_t hi, std::uint8_t lo);
// (hi·256 + lo) / 10, rounded to single precision.
float DecodeTenths(std::uint8_t hi, std::uint8_t lo);

// Sum of body bytes 0..273 modulo 256.
std::uint8_t BodyChecksum(std::span<const std::uint8_t, FrameBodySize> body);

// Writes the decoded fields into `m` in frame order; the spectrum only when
// `diagramMode` (text mode keeps the last spectrum). The checksum is tested
// after the fields are written, so a bad frame has already replaced them.
// Returns true when the checksum matches.
bool DecodeFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool diagramMode,
                     TMeasurement& m);

// What the instrument puts into a frame, as the integers it sends.
struct FrameFields {
  std::uint8_t kind = 0;
  std::uint32_t x = 0, y = 0, z = 0;                                 // tristimulus
  std::uint16_t chromaX = 0, chromaY = 0;                            // × 10000
  std::uint16_t chromaU = 0, chromaV = 0;                            // × 10000
  std::uint32_t photometricTenths = 0;                               // value × 10
  std::uint8_t spare = 0;                                            // byte 25, not interpreted
  std::array<std::uint16_t, SpectrumPointCount> wavelengthTenths{};  // nm × 10
  std::array<std::uint16_t, SpectrumPointCount> valueTenThousandths{};
  std::uint32_t cct = 0;
};

// The inverse of DecodeFrameBody: a body with a correct checksum.
FrameBody EncodeFrameBody(const FrameFields& fields);
// Marker + body, 279 bytes.
std::array<std::uint8_t, FrameSize> EncodeFrame(const FrameFields& fields);

}  // namespace chromalyst
