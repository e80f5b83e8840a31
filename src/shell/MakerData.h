#pragma once

#include <QString>
#include <QStringList>

namespace chromalyst::shell {

// The maker's data shown by the windows: settings of this build.
inline QString MakerName() {
  return QStringLiteral("Orvex");
}
inline QString SupportEmail() {
  return QStringLiteral("support@orvex.example");
}
inline QString WebAddress() {
  return QStringLiteral("https://www.orvex.example");
}
inline QString SecondWebAddress() {
  return QStringLiteral("https://kq.orvex.example");
}
inline QString SiteWatermark() {
  return QStringLiteral("www.orvex.example");
}

}  // namespace chromalyst::shell
