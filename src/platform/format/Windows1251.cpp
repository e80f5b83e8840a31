/*
 * Converts between UTF-8 text and Windows-1251 bytes in both directions. Both directions share one
 * 64-entry table for bytes 0x80..0xBF and compute the bytes 0xC0..0xFF as one contiguous block of
 * code points. Encoding decodes UTF-8 one code point at a time and maps each to one output byte,
 * with '?' for anything it cannot map. Decoding maps each byte to a code point and writes it as
 * UTF-8 of at most three bytes.
 */
#include "platform/format/Windows1251.h"

#include <array>
#include <cstdint>

namespace chromalyst::format {
namespace {

// Code points of bytes 0x80..0xBF; 0 marks the one unassigned byte (0x98).
constexpr std::array<char32_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char ToByte(char32_t cp) {
  // Below 0x80, the two encodings agree byte for byte.
  if (cp < 0x80) return static_cast<char>(cp);
  // А..я are contiguous in both.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(0xC0 + (cp - 0x0410));
  // The table is searched linearly. Entries of 0 are skipped, so no code point can map to the
  // unassigned byte.
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] != 0 && kHighHalf[i] == cp) return static_cast<char>(0x80 + i);
  // Also reached by U+FFFD from a malformed sequence, which is not in the table.
  return '?';
}

// Decodes one UTF-8 sequence at `i`, advancing it; returns U+FFFD (not in the
// code page) for a malformed one.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  std::uint8_t lead = byte(i++);
  // A byte of 0x80..0xBF, or one from 0xF8 up, leads nothing and reaches the U+FFFD branch after
  // consuming one byte.
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1Fu, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0Fu, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07u, smallest = 0x10000;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    // `i` stops at the offending byte without consuming it, so it is read again as a new lead:
    // "\xC3A" yields one U+FFFD and then 'A'.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3Fu);
  }
  // Rejects overlong forms via `smallest` (C0 80 gives 0, under 0x80), values past Unicode and
  // UTF-16 surrogates.
  if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

}  // namespace

std::string EncodeWindows1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) out += ToByte(NextCodePoint(utf8, i));
  return out;
}

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Three bytes suffice because every code point decoding produces is at most U+FFFD.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string DecodeWindows1251(std::string_view bytes) {
  std::string out;
  // A guess only: bytes from 0x80 up take two or three UTF-8 bytes, and the string grows past it
  // when needed.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    char32_t cp = byte;
    // Example: 0xC6 becomes U+0416, which is written as D0 96.
    if (byte >= 0xC0)
      cp = 0x0410 + (byte - 0xC0);
    else if (byte >= 0x80)
      cp = kHighHalf[byte - 0x80] != 0 ? kHighHalf[byte - 0x80] : char32_t{0xFFFD};
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace chromalyst::format
