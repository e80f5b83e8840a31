/*
 * Escapes text for XML character data or attribute values in one pass over the bytes. ASCII bytes
 * are either escaped or, for control characters XML 1.0 forbids, replaced by a blank. Multi-byte
 * UTF-8 sequences are decoded and checked, then copied through unchanged when valid. Otherwise
 * only the lead byte becomes U+FFFD and scanning resumes at the next byte.
 */
#include "platform/xml/XmlText.h"

#include <cstdint>

namespace chromalyst::xml {

std::string EscapedText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        case '"':
          out += "&quot;";
          break;
        default:
          // Bytes below 0x20 other than tab, LF and CR may not appear in XML 1.0 at all, even
          // escaped, so they become a space.
          out += (c < 0x20 && c != '\t' && c != '\n' && c != '\r') ? ' ' : char(c);
      }
      ++i;
      continue;
    }
    // A well-formed UTF-8 sequence of 2 to 4 bytes is kept as it is.
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    bool whole = length > 0 && c <= 0xF4 && i + length <= text.size();
    // The mask keeps the lead byte's payload bits: for length 2, 0x7F >> 2 = 0x1F, so lead 0xC3
    // contributes 3.
    std::uint32_t code = whole ? c & (0x7Fu >> length) : 0;
    for (std::size_t k = 1; whole && k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      whole = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, values above U+10FFFF, surrogates and U+FFFE/U+FFFF are rejected; for
    // example E0 80 80 decodes to 0, below 0x800.
    const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    whole = whole && code >= smallest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) &&
            code != 0xFFFE && code != 0xFFFF;
    if (whole) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      // Only the lead byte is consumed, so its stray continuation bytes then fail on their own and
      // each yields one more U+FFFD.
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++i;
    }
  }
  return out;
}

}  // namespace chromalyst::xml
