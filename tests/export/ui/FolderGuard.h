#pragma once

#include <QDir>
#include <QString>

namespace chromalyst::exporting::ui::testing {

// Restores the process's current folder after a test moved it.
class CurrentFolderGuard {
 public:
  CurrentFolderGuard() : saved_(QDir::currentPath()) {}
  ~CurrentFolderGuard() { QDir::setCurrent(saved_); }
  CurrentFolderGuard(const CurrentFolderGuard&) = delete;
  CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

 private:
  QString saved_;
};

}  // namespace chromalyst::exporting::ui::testing
