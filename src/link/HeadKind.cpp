/*
 * Holds the fixed table of the three measuring heads and looks entries up by kind byte or by name,
 * by a linear scan that returns the first match.
 */
#include "link/HeadKind.h"

namespace chromalyst {
namespace {

using language::Text;

// Entries follow the member order of HeadKindInfo; flux has no converted unit, so its text is
// empty and its factor 0.
constexpr HeadKindInfo kHeads[] = {
    // cd/m² to foot-lamberts.
    {HeadKind::Luminance, "luminance", "cd/m2", "L", 9999.0f, Text::LuminanceFrameHeading,
     Text::UnitCandelaPerM, Text::UnitKiloCandelaPerM, "fL", 0.291863508, true, false},
    // lx to foot-candles.
    {HeadKind::Illuminance, "illuminance", "lx", "E", 9999.0f, Text::IlluminanceHeading,
     Text::UnitLux, Text::UnitKiloLux, "fc", 0.09290304, false, true},
    // Sent in mlm; shown in lm from 2000 mlm on.
    {HeadKind::Flux, "flux", "mlm", "F", 1999.0f, Text::FluxHeading, Text::UnitMilliLumen,
     Text::UnitLumen, "", 0, false, false},
};

}  // namespace

const HeadKindInfo& InfoOf(HeadKind head) {
  // Dereferenced without a check: every HeadKind enumerator has a row in kHeads, so the lookup
  // finds each of them.
  return *HeadOfKind(KindByte(head));
}

const HeadKindInfo* HeadOfKind(std::uint8_t kind) {
  for (const HeadKindInfo& head : kHeads) {
    if (KindByte(head.kind) == kind) return &head;
  }
  return nullptr;
}

const HeadKindInfo* HeadNamed(std::string_view name) {
  for (const HeadKindInfo& head : kHeads) {
    if (head.name == name) return &head;
  }
  return nullptr;
}

std::string_view HeadName(std::uint8_t kind) {
  const HeadKindInfo* head = HeadOfKind(kind);
  return head != nullptr ? head->name : "?";
}

std::string_view HeadUnit(std::uint8_t kind) {
  const HeadKindInfo* head = HeadOfKind(kind);
  return head != nullptr ? head->unit : "";
}

}  // namespace chromalyst
