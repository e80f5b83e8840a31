#pragma once

#include <QString>
#include <QStringList>

namespace chromalyst::shell {

// The maker's data shown by the windows: settings of this build, kept in one
// resource file (resources/maker.json).
QString MakerName();
QString MakerNotice();
QString SupportEmail();
QString WebAddress();
QString SecondWebAddress();
QString SiteWatermark();
// The ten lines of the contact block; `russian` picks the Russian form.
QStringList ContactBlock(bool russian);

}  // namespace chromalyst::shell
