#pragma once

// The real main window on a fake port and fake time, recording into a
// library of its own in a temporary folder; helpers that fill a library by
// hand.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fakes/DialogFakes.h"
#include "fakes/LinkFakes.h"
#include "fakes/TempFolder.h"
#include "link/FrameCodec.h"
#include "shell/MainUnit.h"
#include "store/Store.h"
#include "store/ui/LibraryChoice.h"
#include "store/ui/RecordingSession.h"
#include "store/ui/TLibraryForm.h"

namespace chromalyst::testing {

// Runs the event loop until `value()` equals `expected` or `timeoutMs` pass;
// returns the last value. (Qt's QTRY macros return silently on failure under
// GoogleTest, so a test would pass whatever it waited for.)
template <class Value, class Expected>
auto WaitUntilEqual(Value value, const Expected& expected, int timeoutMs = 5000) {
  static_cast<void>(QTest::qWaitFor([&] { return value() == expected; }, timeoutMs));
  return value();
}

// 2024-03-05 12:00:00 UTC.
inline constexpr std::int64_t kNoon = 1709640000000;
inline constexpr std::int64_t kMinuteMs = 60'000;

class LibraryWindowTest : public ::testing::Test {
 protected:
  LibraryWindowTest() {
    auto fakePort = std::make_unique<FakePort>(time, portLog);
    port = fakePort.get();
    form = std::make_unique<shell::TMainForm>(dialogs, std::move(fakePort), time, time);
    form->LibraryChoice().UseForThisRun(LibraryPath());
  }
  ~LibraryWindowTest() override {
    form->LibraryWindow().hide();
    form.reset();
  }

  std::string LibraryPath() const { return (folder.Path() / "library.sqlite").string(); }
  // The library as another program sees it.
  std::unique_ptr<store::Store> Open() const {
    return store::Store::Open(store::ParseLocation(LibraryPath()));
  }

  template <class T = QWidget>
  T* Find(const char* name) const {
    T* element = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(element, nullptr) << name;
    return element;
  }
  QString LabelText(const char* name) const { return Find<QLabel>(name)->text(); }

  // The window's link finds the instrument on port 1 and receives `frames`,
  // one every `gapMs`.
  void Receive(const std::vector<std::array<std::uint8_t, FrameSize>>& frames, int gapMs = 1000) {
    form->FormShow();
    port->Send(1, 3100, {'T', 'A', 'A', 'F'});
    std::uint64_t at = 4300;
    for (const auto& frame : frames) {
      port->Send(1, at, {frame.begin(), frame.end()});
      at += static_cast<std::uint64_t>(gapMs);
    }
    time.AdvanceTo(at + 100);
  }

  // Waits until the recording has reported `count` measurements stored.
  void WaitStored(std::uint64_t count) {
    EXPECT_EQ(WaitUntilEqual([&] { return form->Recording().StoredThisRun(); }, count, 20000),
              count);
  }

  TempFolder folder;
  ScriptedDialogs dialogs;
  FakeTime time;
  std::vector<std::string> portLog;
  FakePort* port = nullptr;
  std::unique_ptr<shell::TMainForm> form;
};

// A frame as the instrument sends it: luminance head, the given value (in
// tenths), chromaticity (× 10000), CCT and a spectrum rising over 380-780 nm.
inline std::array<std::uint8_t, FrameSize> InstrumentFrame(std::uint32_t valueTenths,
                                                           std::uint16_t x, std::uint16_t y,
                                                           std::uint32_t cct) {
  FrameFields f;
  f.kind = 0;
  f.photometricTenths = valueTenths;
  f.y = valueTenths / 10;
  f.x = f.y;
  f.z = f.y;
  f.chromaX = x;
  f.chromaY = y;
  f.chromaU = 2000;
  f.chromaV = 4700;
  f.cct = cct;
  for (std::size_t i = 0; i < f.wavelengthTenths.size(); ++i) {
    f.wavelengthTenths[i] = static_cast<std::uint16_t>(3800 + 66 * i);
    f.valueTenThousandths[i] = static_cast<std::uint16_t>(1000 + 150 * i);
  }
  return EncodeFrame(f);
}

// A measurement made by hand: its time, sample and the quantities named.
inline store::Measurement Made(std::int64_t takenAtMs, const std::string& sample,
                               std::initializer_list<std::pair<store::Quantity, double>> values) {
  store::Measurement m;
  m.key = store::NewMeasurementKey();
  m.takenAtMs = takenAtMs;
  m.sample = sample;
  m.unit = "cd/m2";
  m.head = 0;
  for (const auto& [q, v] : values) m[q] = v;
  return m;
}

}  // namespace chromalyst::testing
