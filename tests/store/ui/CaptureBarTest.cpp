// The capture bar on the real main window: Capture stores the frame shown
// under its sample name, Record stores the frames that arrive, and a library
// that fails says so in the bar.
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include "LibraryWindowFixture.h"
#include "store/ui/CaptureBar.h"

namespace chromalyst::testing {
namespace {

using store::Measurement;
using store::Quantity;

std::vector<Measurement> Stored(store::Store& library) {
  std::vector<Measurement> rows;
  library.ForEach({}, true, [&](const Measurement& m) { rows.push_back(m); });
  return rows;
}

TEST_F(LibraryWindowTest, CaptureStoresTheFrameShownUnderTheSampleName) {
  const auto first = InstrumentFrame(1234, 4476, 4074, 2856);
  const auto second = InstrumentFrame(5678, 3127, 3290, 6504);
  Receive({first});
  ASSERT_EQ(form->State().Frame.measurement.ChromaX, 0.4476f);

  // F11 wherever the focus is, with the name typed in the bar.
  auto* sample = Find<QLineEdit>("EdtSample");
  QTest::keyClicks(sample, QStringLiteral("lamp "));
  sample->insert(QStringLiteral("7 «тёплая»"));
  QTest::keyClick(Find("EdtX"), Qt::Key_F11);
  // The next frame shown, captured with the button under another name.
  port->Send(1, time.Elapsed() + 100, {second.begin(), second.end()});
  time.Advance(200);
  sample->setText(QStringLiteral("  D65 booth  "));
  Find<QPushButton>("btnCapture")->click();
  WaitStored(2);
  EXPECT_EQ(LabelText("lblRecordStatus"), QStringLiteral("Stored this run: 2"));

  const std::vector<Measurement> rows = Stored(*Open());
  ASSERT_EQ(rows.size(), 2u);
  // The bytes as they came over the line, and the values they carry.
  EXPECT_EQ(rows[0].frame, std::vector<std::uint8_t>(first.begin(), first.end()));
  EXPECT_EQ(rows[0].sample, "lamp 7 «тёплая»");
  EXPECT_DOUBLE_EQ(*rows[0][Quantity::Value], 123.4f);
  EXPECT_DOUBLE_EQ(*rows[0][Quantity::ChromaX], 0.4476f);
  EXPECT_DOUBLE_EQ(*rows[0][Quantity::Cct], 2856);
  EXPECT_EQ(rows[1].frame, std::vector<std::uint8_t>(second.begin(), second.end()));
  EXPECT_EQ(rows[1].sample, "D65 booth");
  EXPECT_DOUBLE_EQ(*rows[1][Quantity::Value], 567.8f);
  EXPECT_LE(rows[0].takenAtMs, rows[1].takenAtMs);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LibraryWindowTest, CaptureBeforeAnyFrameSaysSoAndMakesNoLibrary) {
  QTest::keyClick(form.get(), Qt::Key_F11);
  EXPECT_TRUE(LabelText("lblRecordStatus").contains(QStringLiteral("No good frame")))
      << LabelText("lblRecordStatus").toStdString();
  QCoreApplication::processEvents();
  EXPECT_FALSE(std::filesystem::exists(LibraryPath()));
  // A bad frame is no frame to capture either.
  auto bad = InstrumentFrame(1234, 4476, 4074, 2856);
  bad.back() ^= 0xFF;
  Receive({bad});
  Find<QPushButton>("btnCapture")->click();
  EXPECT_TRUE(LabelText("lblRecordStatus").contains(QStringLiteral("No good frame")));
}

TEST_F(LibraryWindowTest, RecordStoresEveryGoodFrameUntilSwitchedOff) {
  auto* record = Find<QPushButton>("btnRecord");
  Find<QLineEdit>("EdtSample")->setText(QStringLiteral("burn-in"));
  record->click();
  ASSERT_TRUE(form->Recording().Recording());
  std::vector<std::array<std::uint8_t, FrameSize>> frames;
  for (std::uint32_t i = 0; i < 5; ++i)
    frames.push_back(InstrumentFrame(1000 + i, 3127, 3290, 6504));
  auto bad = InstrumentFrame(999, 3127, 3290, 6504);
  bad.back() ^= 0xFF;
  frames.insert(frames.begin() + 2, bad);
  Receive(frames);
  record->click();
  EXPECT_FALSE(form->Recording().Recording());
  // After the switch is off nothing more is stored.
  const auto late = InstrumentFrame(2000, 3127, 3290, 6504);
  port->Send(1, time.Elapsed() + 100, {late.begin(), late.end()});
  time.Advance(200);
  WaitStored(5);

  const std::vector<Measurement> rows = Stored(*Open());
  ASSERT_EQ(rows.size(), 5u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_DOUBLE_EQ(*rows[i][Quantity::Value], static_cast<float>(1000 + i) / 10.0f) << i;
    EXPECT_EQ(rows[i].sample, "burn-in");
  }
}

TEST_F(LibraryWindowTest, RecordAtLineRateStoresEveryGoodFrameWhateverTheDisplayShows) {
  // 41 frames a second, back to back, as the instrument sends them: the
  // display shows at most 10 of them a second, the library gets them all.
  Find<QPushButton>("btnRecord")->click();
  std::vector<std::array<std::uint8_t, FrameSize>> frames;
  for (std::uint32_t i = 0; i < 205; ++i)
    frames.push_back(InstrumentFrame(1000 + i, 3127, 3290, 6504));
  frames[100].back() ^= 0xFF;  // one bad frame among them is not stored
  Receive(frames, 24);
  for (int i = 0; i < 50; ++i) {
    time.Advance(100);
    QCoreApplication::processEvents();
  }
  WaitStored(204);

  const std::vector<Measurement> rows = Stored(*Open());
  ASSERT_EQ(rows.size(), 204u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t sent = i < 100 ? i : i + 1;
    EXPECT_DOUBLE_EQ(*rows[i][Quantity::Value], static_cast<float>(1000 + sent) / 10.0f) << i;
  }
}

TEST_F(LibraryWindowTest, ALibraryThatCannotBeOpenedStopsRecordingWithoutAMessageBox) {
  const std::string nowhere = (folder.Path() / "missing" / "folder" / "library.sqlite").string();
  form->LibraryChoice().UseForThisRun(nowhere);
  auto* record = Find<QPushButton>("btnRecord");
  record->click();
  EXPECT_FALSE(record->isChecked()) << "the switch goes back";
  EXPECT_FALSE(form->Recording().Recording());
  const QString status = LabelText("lblRecordStatus");
  EXPECT_TRUE(status.startsWith(QStringLiteral("Stored this run: 0 \u2014 Recording stopped: ")))
      << status.toStdString();
  EXPECT_TRUE(dialogs.shown.empty());
  // Capture tells the same, once per attempt, and stores nothing.
  Receive({InstrumentFrame(1234, 4476, 4074, 2856)});
  QTest::keyClick(form.get(), Qt::Key_F11);
  EXPECT_EQ(form->Recording().Health(), store::ui::RecordingHealth::Stopped);
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace chromalyst::testing
