#pragma once

#include <QSettings>
#include <QString>

namespace chromalyst::shell {

// Where the program keeps what it remembers between runs: organisation
// "Orvex", application "KQ", group "2.0" (on Windows the registry key
// SOFTWARE\Orvex\KQ\2.0).
inline const QString kSettingsOrganisation = QStringLiteral("Orvex");
inline const QString kSettingsApplication = QStringLiteral("KQ");
inline const QString kSettingsGroup = QStringLiteral("2.0");

// The settings opened in that group.
class ProgramSettings {
 public:
  ProgramSettings() : settings_(kSettingsOrganisation, kSettingsApplication) {
    settings_.beginGroup(kSettingsGroup);
  }
  QSettings& operator*() { return settings_; }
  QSettings* operator->() { return &settings_; }

 private:
  QSettings settings_;
};

}  // namespace chromalyst::shell
