#include "shell/LanguageStore.h"

#include <QSettings>
#include <QVariant>

namespace chromalyst::shell {

namespace {

const QString Organisation = QStringLiteral("Orvex");
const QString Application = QStringLiteral("KQ");
const QString Group = QStringLiteral("2.0");
const QString LanguageValue = QStringLiteral("Language");

}  // namespace

QString QSettingsLanguageStore::ReadLanguage() {
  QSettings settings(Organisation, Application);
  settings.beginGroup(Group);
  const QVariant value = settings.value(LanguageValue);
  // A value of another kind (a list, a group) is as good as none.
  if (!value.isValid() || value.typeId() != QMetaType::QString) return {};
  return value.toString();
}

void QSettingsLanguageStore::WriteLanguage(const QString& language) {
  QSettings settings(Organisation, Application);
  settings.beginGroup(Group);
  settings.setValue(LanguageValue, language);
}

void WriteStoredLanguage(const QString& language) {
  QSettingsLanguageStore().WriteLanguage(language);
}

}  // namespace chromalyst::shell
