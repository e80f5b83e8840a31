#include "shell/LanguageStore.h"

#include <QVariant>

#include "shell/SettingsPlace.h"

namespace chromalyst::shell {

namespace {

const QString LanguageValue = QStringLiteral("Language");

}  // namespace

QString QSettingsLanguageStore::ReadLanguage() {
  const QVariant value = ProgramSettings()->value(LanguageValue);
  // A value of another kind (a list, a group) is as good as none.
  if (!value.isValid() || value.typeId() != QMetaType::QString) return {};
  return value.toString();
}

void QSettingsLanguageStore::WriteLanguage(const QString& language) {
  ProgramSettings()->setValue(LanguageValue, language);
}

void WriteStoredLanguage(const QString& language) {
  QSettingsLanguageStore().WriteLanguage(language);
}

}  // namespace chromalyst::shell
