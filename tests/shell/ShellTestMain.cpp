// The widget tests share one application object, created before any test.
#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "shell/Application.h"

namespace {

class ApplicationEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    // Keeps the settings the tests write away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // Each test program (ctest runs one a case, in parallel) stores its
    // settings in a folder of its own, so tests that write the language do
    // not race.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
      QSettings::setPath(format, QSettings::UserScope, settingsDir_.path());
    }
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<chromalyst::shell::ChromalystApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  QTemporaryDir settingsDir_;
  std::unique_ptr<chromalyst::shell::ChromalystApplication> app_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace
