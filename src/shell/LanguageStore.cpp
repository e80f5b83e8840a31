#include "shell/LanguageStore.h"

#include <QSettings>
#include <QVariant>

#include "platform/desktop/ui/ProgramSettings.h"

namespace chromalyst::shell {

namespace {

const QString LanguageValue = QStringLiteral("Language");

}  // namespace

QString QSettingsLanguageStore::ReadLanguage() {
  const QVariant value = desktop::OpenProgramSettings()->value(LanguageValue);
  // A value of another kind (a list, a group) is as good as none.
  if (!value.isValid() || value.typeId() != QMetaType::QString) return {};
  return value.toString();
}

void QSettingsLanguageStore::WriteLanguage(const QString& language) {
  desktop::OpenProgramSettings()->setValue(LanguageValue, language);
}

QString ReadStoredLanguage() {
  return QSettingsLanguageStore().ReadLanguage();
}

void WriteStoredLanguage(const QString& language) {
  QSettingsLanguageStore().WriteLanguage(language);
}

}  // namespace chromalyst::shell
