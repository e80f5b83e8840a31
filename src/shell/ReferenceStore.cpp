/*
 * Keeps the window's reference between runs in the program settings, under the "Reference" group.
 * Writing clears the group, then stores only the fields that are not empty. Reading turns absent
 * keys back into empty strings and gives none when neither text nor frame was stored.
 */
#include "shell/ReferenceStore.h"

#include <QVariant>

#include "shell/SettingsPlace.h"

namespace chromalyst::shell {

namespace {

const QString kGroup = QStringLiteral("Reference");
const QString kText = QStringLiteral("Text");
const QString kFrame = QStringLiteral("Frame");
const QString kFrameName = QStringLiteral("FrameName");
const QString kMaxDuvPrime = QStringLiteral("MaxDuvPrime");
const QString kStandard = QStringLiteral("Standard");

// A missing key and a non-string value both come back as an empty string, the same form an
// unwritten field takes.
std::string Read(QSettings& settings, const QString& key) {
  const QVariant value = settings.value(key);
  // A value of another kind (a list, a group) is as good as none.
  if (!value.isValid() || value.typeId() != QMetaType::QString) return {};
  return value.toString().toStdString();
}

}  // namespace

std::optional<compare::ReferenceSetting> ReadKeptReference() {
  ProgramSettings settings;
  settings->beginGroup(kGroup);
  compare::ReferenceSetting setting;
  setting.reference.text = Read(*settings, kText);
  setting.reference.frameHex = Read(*settings, kFrame);
  setting.reference.frameName = Read(*settings, kFrameName);
  // A frame name, a radius or a standard alone does not bring a reference back.
  if (setting.reference.text.empty() && !setting.reference.IsFrame()) return std::nullopt;
  // Written with a point whatever the locale.
  bool number = false;
  // The radius is kept only when it parses and is positive. For example, "0.005" gives 0.005,
  // while "0", "-1" or "abc" leave maxDuvPrime at its default.
  const double radius = QString::fromStdString(Read(*settings, kMaxDuvPrime)).toDouble(&number);
  if (number && radius > 0) setting.maxDuvPrime = radius;
  setting.standard = Read(*settings, kStandard);
  return setting;
}

void WriteKeptReference(const std::optional<compare::ReferenceSetting>& setting) {
  ProgramSettings settings;
  // Removing the whole group first means that a field which is empty now leaves no old value
  // behind.
  settings->remove(kGroup);
  if (!setting) return;
  settings->beginGroup(kGroup);
  const auto write = [&](const QString& key, const std::string& value) {
    if (!value.empty()) settings->setValue(key, QString::fromStdString(value));
  };
  write(kText, setting->reference.text);
  write(kFrame, setting->reference.frameHex);
  write(kFrameName, setting->reference.frameName);
  if (setting->maxDuvPrime)
    settings->setValue(kMaxDuvPrime, QString::number(*setting->maxDuvPrime, 'g', 10));
  write(kStandard, setting->standard);
}

}  // namespace chromalyst::shell
