/*
 * Copies the system locale's decimal point into the default number format settings when it is a
 * single ASCII character, such as a comma; any other separator leaves the default.
 */
#include "platform/widgets/LocaleFormat.h"

#include <QLocale>
#include <QString>

namespace chromalyst::widgets {

format::FormatSettings SystemFormatSettings() {
  format::FormatSettings settings;
  const QString point = QLocale::system().decimalPoint();
  if (point.size() == 1 && point[0].unicode() < 0x80)
    settings.decimalSeparator = static_cast<char>(point[0].unicode());
  return settings;
}

}  // namespace chromalyst::widgets
