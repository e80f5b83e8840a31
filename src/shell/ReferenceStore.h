#pragma once

#include <optional>

#include "compare/KeptReference.h"

namespace chromalyst::shell {

// The window's reference between runs, in the program's settings (group
// "2.0", subgroup "Reference"): the text as named or the frame's bytes and
// name, the circle's radius and the standard.
std::optional<compare::ReferenceSetting> ReadKeptReference();
// None removes it.
void WriteKeptReference(const std::optional<compare::ReferenceSetting>& setting);

}  // namespace chromalyst::shell
