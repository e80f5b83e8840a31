#pragma once

// What the library's commands (log, history) share.

#include <string>

namespace chromalyst::cli {

// The Qt application the SQL drivers need (and, with `gui`, what pictures
// need to draw text), made once and kept until exit. Numbers keep printing
// with a '.', whatever the locale.
void EnsureQtApplication(bool gui = false);

}  // namespace chromalyst::cli
