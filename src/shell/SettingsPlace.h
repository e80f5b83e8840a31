/*
 * Opens the program's settings for the lifetime of one object, so each use opens them, reads or
 * writes, and closes them at the end of its scope.
 */
#pragma once

#include <QSettings>
#include <memory>

#include "platform/desktop/ui/ProgramSettings.h"

namespace chromalyst::shell {

using desktop::kSettingsApplication;
using desktop::kSettingsGroup;
using desktop::kSettingsOrganisation;

// The program's settings (desktop::OpenProgramSettings), open while this lives.
class ProgramSettings {
 public:
  ProgramSettings() : settings_(desktop::OpenProgramSettings()) {}
  QSettings& operator*() { return *settings_; }
  QSettings* operator->() { return settings_.get(); }

 private:
  // The sole owner. The QSettings is destroyed with the wrapper, and its destructor writes out any
  // pending changes.
  std::unique_ptr<QSettings> settings_;
};

}  // namespace chromalyst::shell
