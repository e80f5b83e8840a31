#pragma once

// What the store tests share: a Qt application (the SQL drivers load only
// inside one), a library on each engine, and measurements made by hand.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "store/Location.h"
#include "store/Measurement.h"
#include "store/PostgresServer.h"
#include "store/Store.h"

namespace chromalyst::testing {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "store-tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app =
      QCoreApplication::instance() != nullptr ? nullptr : new QCoreApplication(argc, argv);
  (void)app;
}

// A folder of its own for one test, removed after it.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/chromalyst-store-XXXXXX";
    path_ = ::mkdtemp(pattern) != nullptr ? pattern : "";
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The engines every store test runs against.
enum class TestEngine { Sqlite, Postgresql };

inline std::string EngineName(const ::testing::TestParamInfo<TestEngine>& info) {
  return info.param == TestEngine::Sqlite ? "Sqlite" : "Postgresql";
}

// A fresh, empty library on the test's engine.
class LibraryTest : public ::testing::TestWithParam<TestEngine> {
 protected:
  void SetUp() override {
    EnsureApplication();
    if (GetParam() == TestEngine::Sqlite) {
      location_ = store::ParseLocation(folder_.Path() + "/library.sqlite");
    } else {
      PostgresServer* server = nullptr;
      CHROMALYST_NEED_POSTGRES(server);
      location_ = store::ParseLocation(server->NewDatabase());
    }
    store_ = store::Store::Open(location_);
  }

  TempFolder folder_;
  store::Location location_;
  std::unique_ptr<store::Store> store_;
};

// A measurement made by hand: its time, sample and the quantities named.
inline store::Measurement Made(
    std::int64_t takenAtMs, const std::string& sample,
    std::initializer_list<std::pair<store::Quantity, double>> values = {}) {
  store::Measurement m;
  m.key = store::NewMeasurementKey();
  m.takenAtMs = takenAtMs;
  m.sample = sample;
  m.unit = "lx";
  m.head = 1;
  m.wavelengths = {380.0f, 390.0f};
  m.spectrum = {0.25f, 1.0f};
  for (const auto& [q, v] : values) m[q] = v;
  return m;
}

}  // namespace chromalyst::testing
