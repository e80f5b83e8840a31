#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/language/Texts.h"

namespace chromalyst {

// The measuring head, which decides the photometric quantity; its value is
// the frame's kind byte. A frame may carry a byte no head sends: such a
// frame selects no head (see HeadOfKind).
enum class HeadKind : std::uint8_t { Luminance = 0, Illuminance = 1, Flux = 57 };

constexpr std::uint8_t KindByte(HeadKind head) {
  return static_cast<std::uint8_t>(head);
}

// What the program says about a head: the one place its names, units and
// conversions are written.
struct HeadKindInfo {
  HeadKind kind;
  std::string_view name;           // the tools' word: "luminance", "illuminance", "flux"
  std::string_view unit;           // the frame's unit in ASCII: "cd/m2", "lx", "mlm"
  std::string_view symbol;         // before the value: "L", "E", "F"
  float prefixAbove;               // shown divided by 1000 above this value
  language::Text heading;          // lblLumStr
  language::Text baseUnit;         // lblcd_m for the value as sent
  language::Text prefixedUnit;     // lblcd_m for the value divided by 1000
  std::string_view convertedUnit;  // lblfL: "fL", "fc"; empty when there is none
  double toConverted;              // from the base unit to convertedUnit
  bool squareUnit;                 // the unit ends in a raised 2 (lblSquare)
  bool showsPpfd;                  // the PPFD group and the irradiance belong to it
};

// The captions of a head's value on the numbers panel (lblLumStr, lblLum,
// lblcd_m, lblLumfL, lblfL), which the report repeats.
struct PhotometricCaptions {
  std::string lblLumStr;
  std::string lblLum;
  std::string lblcd_m;
  std::string lblLumfL;
  std::string lblfL;

  bool operator==(const PhotometricCaptions&) const = default;
};

const HeadKindInfo& InfoOf(HeadKind head);
// The head that sends `kind`; nullptr for any other byte.
const HeadKindInfo* HeadOfKind(std::uint8_t kind);
// The head of a name ("luminance", ...); nullptr for any other text.
const HeadKindInfo* HeadNamed(std::string_view name);
// The tools' word and the frame's unit for a kind byte; "?" and "" for a
// byte no head sends.
std::string_view HeadName(std::uint8_t kind);
std::string_view HeadUnit(std::uint8_t kind);

}  // namespace chromalyst
