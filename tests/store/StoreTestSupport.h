#pragma once

// What the store tests share: a Qt application (the SQL drivers load only
// inside one), a library on each engine, and measurements made by hand.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "fakes/TempFolder.h"
#include "store/Location.h"
#include "store/Measurement.h"
#include "store/PostgresServer.h"
#include "store/Store.h"
#include "store/TestFrames.h"

namespace chromalyst::testing {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "store-tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app =
      QCoreApplication::instance() != nullptr ? nullptr : new QCoreApplication(argc, argv);
  (void)app;
}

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
      location_ = store::ParseLocation(folder_.Path().string() + "/library.sqlite");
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

// Waits for a condition another thread brings about; false when it has not
// come within `limit` (a generous bound, never a measure of speed).
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace chromalyst::testing
