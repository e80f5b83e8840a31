#pragma once

#include <QString>

namespace chromalyst::shell {

// The one stored setting: the interface language ("eng" or "rus"). Behind an
// interface so the splash window's tests use a store of their own.
class ILanguageStore {
 public:
  virtual ~ILanguageStore() = default;
  // The stored text; empty when there is none or it cannot be read.
  virtual QString ReadLanguage() = 0;
  virtual void WriteLanguage(const QString& language) = 0;
};

// The per-user settings: organisation "Orvex", application "KQ", group "2.0",
// value "Language" (on Windows the registry key SOFTWARE\Orvex\KQ\2.0).
class QSettingsLanguageStore final : public ILanguageStore {
 public:
  QString ReadLanguage() override;
  void WriteLanguage(const QString& language) override;
};

// A shorthand over QSettingsLanguageStore.
void WriteStoredLanguage(const QString& language);

}  // namespace chromalyst::shell
