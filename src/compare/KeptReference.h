#pragma once

// A reference as the window keeps it between runs: enough to build it again.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "compare/Differences.h"
#include "compare/References.h"
#include "link/FrameCodec.h"

namespace chromalyst::compare {

struct KeptReference {
  // As the user named it ("illuminant:D65", "planck:2700", "xy:0.3127,0.329",
  // "id:42", a spectrum file); empty for a frame.
  std::string text;
  // A frame taken as the reference: its 275 body bytes as hexadecimal, and
  // what it is called ("frame 05.03.2024 14:07:09").
  std::string frameHex;
  std::string frameName;

  bool IsFrame() const { return !frameHex.empty(); }
  // What the window and the report call it.
  const std::string& Name() const { return IsFrame() ? frameName : text; }
  bool operator==(const KeptReference&) const = default;
};

// What the window keeps: the reference and the tolerance it is judged by.
struct ReferenceSetting {
  KeptReference reference;
  std::optional<double> maxDuvPrime;  // the circle's radius in u'v'
  std::string standard;               // the standard whose area holds it; empty: none
  bool operator==(const ReferenceSetting&) const = default;
};

// The kinds of reference a user names, and the part after the kind's colon
// ("D65" of "illuminant:D65"; the whole path of a file).
enum class ReferenceKind { Frame, Stored, File, Illuminant, Planck, Daylight, Chromaticity };
struct ReferenceParts {
  ReferenceKind kind = ReferenceKind::File;
  std::string value;
};
ReferenceParts SplitReference(const KeptReference& kept);

KeptReference KeepText(std::string text);
KeptReference KeepFrame(std::span<const std::uint8_t, FrameBodySize> body, std::string name);

// The body of a kept frame; none when the text is no 275-byte body with a
// good checksum (a settings file edited by hand).
std::optional<FrameBody> KeptFrameBody(const KeptReference& kept);

// Builds the reference again: the text resolved as ResolveReference does, a
// frame decoded as the window decodes it. Throws InputError or SourceError.
Reference Rebuild(const KeptReference& kept, StoredMeasurements* stored);

}  // namespace chromalyst::compare
