#pragma once

#include "platform/format/NumberFormat.h"

namespace chromalyst::widgets {

// The number formats with the user's decimal separator, from the system
// locale (the environment the desktop starts programs with). A separator outside
// ASCII cannot be written by the number formats: then the point stays.
format::FormatSettings SystemFormatSettings();

}  // namespace chromalyst::widgets
