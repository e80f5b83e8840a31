/*
 * Opens the per-user QSettings store and enters the program's group, so keys are relative to it.
 */
#include "platform/desktop/ui/ProgramSettings.h"

namespace chromalyst::desktop {

std::unique_ptr<QSettings> OpenProgramSettings() {
  auto settings = std::make_unique<QSettings>(kSettingsOrganisation, kSettingsApplication);
  settings->beginGroup(kSettingsGroup);
  return settings;
}

}  // namespace chromalyst::desktop
