/*
 * Stores a comparison reference in a form that can be kept as text, and turns it back into a
 * Reference. A reference is either a prefixed text, which SplitReference splits and
 * ResolveReference resolves, or a frame body kept as lowercase hex with its name. A kept frame's
 * checksum is checked before the frame is decoded again.
 */
#include "compare/KeptReference.h"

#include <cctype>
#include <utility>

namespace chromalyst::compare {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

ReferenceParts SplitReference(const KeptReference& kept) {
  if (kept.IsFrame()) return {ReferenceKind::Frame, kept.frameName};
  struct Prefix {
    const char* text;
    ReferenceKind kind;
  };
  constexpr Prefix kPrefixes[] = {{"illuminant:", ReferenceKind::Illuminant},
                                  {"planck:", ReferenceKind::Planck},
                                  {"daylight:", ReferenceKind::Daylight},
                                  {"xy:", ReferenceKind::Chromaticity},
                                  {"id:", ReferenceKind::Stored}};
  for (const Prefix& p : kPrefixes) {
    const std::string_view prefix(p.text);
    // Prefixes are matched case-insensitively, with the first match in table order winning, and
    // the part after the prefix is returned. Text with no known prefix is a File reference kept
    // whole.
    if (kept.text.size() < prefix.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      same = same && std::tolower(static_cast<unsigned char>(kept.text[i])) == prefix[i];
    }
    if (same) return {p.kind, kept.text.substr(prefix.size())};
  }
  return {ReferenceKind::File, kept.text};
}

KeptReference KeepText(std::string text) {
  KeptReference kept;
  kept.text = std::move(text);
  return kept;
}

KeptReference KeepFrame(std::span<const std::uint8_t, FrameBodySize> body, std::string name) {
  KeptReference kept;
  kept.frameHex.reserve(2 * FrameBodySize);
  for (const std::uint8_t byte : body) {
    // Writes two digits per byte, high nibble first: 0x3A becomes "3a".
    kept.frameHex += kHexDigits[byte >> 4];
    kept.frameHex += kHexDigits[byte & 0x0f];
  }
  kept.frameName = std::move(name);
  return kept;
}

std::optional<FrameBody> KeptFrameBody(const KeptReference& kept) {
  // Any length other than two digits per body byte is treated as damaged.
  if (kept.frameHex.size() != 2 * FrameBodySize) return std::nullopt;
  FrameBody body{};
  for (std::size_t i = 0; i < FrameBodySize; ++i) {
    // HexValue accepts both cases, although KeepFrame writes only lowercase.
    const int high = HexValue(kept.frameHex[2 * i]);
    const int low = HexValue(kept.frameHex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    body[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  // A body whose checksum byte disagrees with BodyChecksum is rejected as damaged.
  if (BodyChecksum(body) != body[ChecksumOffset]) return std::nullopt;
  return body;
}

Reference Rebuild(const KeptReference& kept, StoredMeasurements* stored) {
  if (!kept.IsFrame()) return ResolveReference(kept.text, stored);
  const std::optional<FrameBody> body = KeptFrameBody(kept);
  // A damaged frame throws InputError naming the frame instead of rebuilding a reference from it.
  if (!body) throw InputError("the kept reference frame '" + kept.frameName + "' is damaged");
  TMeasurement m;
  DecodeFrameBody(*body, true, m);
  return Reference(kept.frameName, LightOfFrame(m));
}

}  // namespace chromalyst::compare
