/*
 * Converts between the instrument's 275-byte frame body and its values: decoding reads big-endian
 * integers and fixed-point words into a TMeasurement, and encoding packs FrameFields into the same
 * layout and seals it with the checksum. Both follow one byte map: kind at 0, tristimulus at 1, 5
 * and 9, chromaticity words at 13-20, the photometric value at 21, a spare byte at 25, the
 * spectrum from 26, the CCT at 270 and the checksum at 274. EncodeFrame puts the marker before the
 * body.
 */
#include "link/FrameCodec.h"

#include <algorithm>

namespace chromalyst {
namespace {

// Most significant byte first: 0x01020304 is written as 01 02 03 04 at at..at+3.
void PutUInt32(FrameBody& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 24);
  b[at + 1] = static_cast<std::uint8_t>(v >> 16);
  b[at + 2] = static_cast<std::uint8_t>(v >> 8);
  b[at + 3] = static_cast<std::uint8_t>(v);
}

void PutWord(FrameBody& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 8);
  b[at + 1] = static_cast<std::uint8_t>(v);
}

// Each spectrum block is 61 two-byte words, so 26 + 122 = 148 starts the values and 148 + 122 =
// 270 starts the CCT.
constexpr std::size_t WavelengthOffset = 26;
constexpr std::size_t ValueOffset = 148;
constexpr std::size_t CctOffset = 270;

}  // namespace

std::uint32_t DecodeUInt32(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4) {
  return (std::uint32_t{b1} << 24) | (std::uint32_t{b2} << 16) | (std::uint32_t{b3} << 8) |
         std::uint32_t{b4};
}

float DecodeTenThousandths(std::uint8_t hi, std::uint8_t lo) {
  // The bytes are promoted to int, so the word reaches at most 65535 without overflow; 0x0C, 0x35
  // gives 3125, so 0.3125.
  return static_cast<float>(hi * 256 + lo) / 10000.0f;
}

float DecodeTenths(std::uint8_t hi, std::uint8_t lo) {
  return static_cast<float>(hi * 256 + lo) / 10.0f;
}

std::uint8_t BodyChecksum(std::span<const std::uint8_t, FrameBodySize> body) {
  unsigned sum = 0;
  // Byte 274 itself is left out of the sum; bytes summing to 600 give 600 & 0xFF = 88.
  for (std::size_t i = 0; i < ChecksumOffset; ++i) sum += body[i];
  return static_cast<std::uint8_t>(sum & 0xFFu);
}

bool DecodeFrameBody(std::span<const std::uint8_t, FrameBodySize> b, bool diagramMode,
                     TMeasurement& m) {
  m.Kind = b[0];
  m.TristimulusX = DecodeUInt32(b[1], b[2], b[3], b[4]);
  m.TristimulusY = DecodeUInt32(b[5], b[6], b[7], b[8]);
  m.TristimulusZ = DecodeUInt32(b[9], b[10], b[11], b[12]);
  m.ChromaX = DecodeTenThousandths(b[13], b[14]);
  m.ChromaY = DecodeTenThousandths(b[15], b[16]);
  m.ChromaU = DecodeTenThousandths(b[17], b[18]);
  m.ChromaV = DecodeTenThousandths(b[19], b[20]);
  // Integer to single, then the division rounded to single again.
  m.PhotometricValue = static_cast<float>(DecodeUInt32(b[21], b[22], b[23], b[24])) / 10.0f;
  if (diagramMode) {
    for (std::size_t i = 0; i < SpectrumPointCount; ++i)
      m.SpectrumWavelength[i] =
          DecodeTenths(b[WavelengthOffset + 2 * i], b[WavelengthOffset + 2 * i + 1]);
    for (std::size_t i = 0; i < SpectrumPointCount; ++i)
      m.SpectrumValue[i] = DecodeTenThousandths(b[ValueOffset + 2 * i], b[ValueOffset + 2 * i + 1]);
  }
  m.Cct = DecodeUInt32(b[CctOffset], b[CctOffset + 1], b[CctOffset + 2], b[CctOffset + 3]);
  return BodyChecksum(b) == b[ChecksumOffset];
}

FrameBody EncodeFrameBody(const FrameFields& f) {
  FrameBody b{};
  b[0] = f.kind;
  PutUInt32(b, 1, f.x);
  PutUInt32(b, 5, f.y);
  PutUInt32(b, 9, f.z);
  PutWord(b, 13, f.chromaX);
  PutWord(b, 15, f.chromaY);
  PutWord(b, 17, f.chromaU);
  PutWord(b, 19, f.chromaV);
  PutUInt32(b, 21, f.photometricTenths);
  b[25] = f.spare;
  for (std::size_t i = 0; i < SpectrumPointCount; ++i) {
    PutWord(b, WavelengthOffset + 2 * i, f.wavelengthTenths[i]);
    PutWord(b, ValueOffset + 2 * i, f.valueTenThousandths[i]);
  }
  PutUInt32(b, CctOffset, f.cct);
  // Computed last, once every other byte is in place, because the sum covers bytes 0 to 273.
  b[ChecksumOffset] = BodyChecksum(b);
  return b;
}

std::array<std::uint8_t, FrameSize> EncodeFrame(const FrameFields& fields) {
  std::array<std::uint8_t, FrameSize> frame{};
  std::copy(FrameMarker.begin(), FrameMarker.end(), frame.begin());
  const FrameBody body = EncodeFrameBody(fields);
  std::copy(body.begin(), body.end(), frame.begin() + FrameMarker.size());
  return frame;
}

}  // namespace chromalyst
