#pragma once

#include <QSettings>
#include <memory>

namespace chromalyst::desktop {

// The program's per-user settings: organisation "Orvex", application "KQ",
// group "2.0" (on Windows the registry key SOFTWARE\Orvex\KQ\2.0). Every
// value the program keeps lives in that group.
std::unique_ptr<QSettings> OpenProgramSettings();

}  // namespace chromalyst::desktop
