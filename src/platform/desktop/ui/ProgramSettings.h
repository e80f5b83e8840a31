#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace chromalyst::desktop {

// Where the program keeps what it remembers between runs: organisation
// "Orvex", application "KQ", group "2.0" (on Windows the registry key
// SOFTWARE\Orvex\KQ\2.0). Every value the program keeps lives in that group.
inline const QString kSettingsOrganisation = QStringLiteral("Orvex");
inline const QString kSettingsApplication = QStringLiteral("KQ");
inline const QString kSettingsGroup = QStringLiteral("2.0");

// The program's per-user settings, opened in that group.
std::unique_ptr<QSettings> OpenProgramSettings();

}  // namespace chromalyst::desktop
