#include "platform/desktop/ui/ProgramSettings.h"

namespace chromalyst::desktop {

std::unique_ptr<QSettings> OpenProgramSettings() {
  auto settings = std::make_unique<QSettings>(QStringLiteral("Orvex"), QStringLiteral("KQ"));
  settings->beginGroup(QStringLiteral("2.0"));
  return settings;
}

}  // namespace chromalyst::desktop
