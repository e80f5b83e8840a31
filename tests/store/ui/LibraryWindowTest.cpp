// The library window on the real main window: the table reads a page at a
// time, the statistics and the stabilisation of what is chosen match figures
// worked out by hand, delete asks first, and a stored measurement shows in
// the main window as it did when it arrived.
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "LibraryWindowFixture.h"
#include "measurement/ui/NumbersPanel.h"
#include "platform/desktop/ui/ProgramSettings.h"
#include "store/ui/LibraryColumns.h"
#include "store/ui/LibraryStatsPanel.h"
#include "store/ui/MeasurementTableModel.h"
#include "store/ui/StabilisationPanel.h"

namespace chromalyst::testing {
namespace {

using store::Measurement;
using store::Quantity;
using store::ui::MeasurementTableModel;

class LibraryWindow : public LibraryWindowTest {
 protected:
  // Stores the measurements as they are given, in one batch.
  void Fill(std::vector<Measurement> rows) { Open()->Insert(rows); }

  store::ui::TLibraryForm& Window() { return form->LibraryWindow(); }
  QTableView* Table() { return Find<QTableView>("GridMeasurements"); }
  // Selects the rows of the table (in its order) given.
  void Select(std::initializer_list<int> rows) {
    Table()->clearSelection();
    for (const int row : rows) {
      Table()->selectionModel()->select(Table()->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }
  QString StatsCell(int row, int column) {
    return Find<QTableWidget>("GridStats")->item(row, column)->text();
  }
  // The row of the statistics of a quantity.
  static int StatsRow(Quantity q) {
    const auto& order = store::kSummedQuantities;
    return static_cast<int>(std::find(order.begin(), order.end(), q) - order.begin());
  }
};

TEST_F(LibraryWindow, OpensAHundredThousandMeasurementsReadingOnlyWhatIsShown) {
  {
    auto library = Open();
    std::vector<Measurement> batch;
    for (int i = 0; i < 100'000; ++i) {
      batch.push_back(
          Made(kNoon + i * 1000, i % 10 == 0 ? "lamp A" : "lamp B",
               {{Quantity::Value, 100.0 + i % 7}, {Quantity::ChromaX, 0.3 + i % 5 * 1e-3}}));
      if (batch.size() == 5000) {
        library->Insert(batch);
        batch.clear();
      }
    }
  }
  QTest::keyClick(form.get(), Qt::Key_F12);
  ASSERT_TRUE(Window().isVisible());
  MeasurementTableModel& model = Window().Model();
  EXPECT_EQ(model.Total(), 100'000);
  EXPECT_EQ(model.rowCount(), MeasurementTableModel::kPageSize) << "one page read";
  // Newest first.
  EXPECT_EQ(model.Row(0).takenAtMs, kNoon + 99'999 * 1000);
  // Every measurement is summed up all the same: x over 0.300 .. 0.304.
  EXPECT_EQ(StatsCell(StatsRow(Quantity::ChromaX), 0), QStringLiteral("100000"));
  EXPECT_EQ(StatsCell(StatsRow(Quantity::ChromaX), 3), QStringLiteral("0.3000"));
  EXPECT_EQ(StatsCell(StatsRow(Quantity::ChromaX), 4), QStringLiteral("0.3040"));

  // Scrolling to the end of what is read reads the next page, no more.
  Table()->scrollToBottom();
  QCoreApplication::processEvents();
  EXPECT_EQ(model.rowCount(), 2 * MeasurementTableModel::kPageSize);
  EXPECT_TRUE(LabelText("lblCount").contains(QLocale().toString(100'000)))
      << LabelText("lblCount").toStdString();

  // A search counts again and reads its first page only.
  Find<QLineEdit>("EdtSearch")->setText(QStringLiteral("LAMP a"));
  EXPECT_EQ(WaitUntilEqual([&] { return model.Total(); }, 10'000), 10'000);
  EXPECT_EQ(model.rowCount(), MeasurementTableModel::kPageSize);
  EXPECT_EQ(model.Row(0).sample, "lamp A");
  // Sorting by a column asks the library for that order.
  Table()->horizontalHeader()->setSortIndicator(3, Qt::AscendingOrder);  // the value
  EXPECT_EQ(*model.Row(0)[Quantity::Value], 100.0);
  EXPECT_EQ(model.Order().by, store::Sort::By::Quantity);
  EXPECT_EQ(model.rowCount(), MeasurementTableModel::kPageSize);
}

TEST_F(LibraryWindow, ClickingAHeadingSortsTheTableByItsColumnEitherWay) {
  Fill({Made(kNoon, "c", {{Quantity::Ra, 80}}), Made(kNoon + kMinuteMs, "a", {}),
        Made(kNoon + 2 * kMinuteMs, "d", {{Quantity::Ra, 95}}),
        Made(kNoon + 3 * kMinuteMs, "b", {{Quantity::Ra, 70}})});
  Window().ShowLibrary();
  Window().resize(1200, 600);
  QCoreApplication::processEvents();
  QHeaderView* header = Table()->horizontalHeader();
  const auto click = [&](int column) {
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
               header->height() / 2));
    QCoreApplication::processEvents();
  };
  // The samples as the table shows them, top to bottom.
  const auto shown = [&] {
    QStringList samples;
    for (int row = 0; row < Table()->model()->rowCount(); ++row) {
      samples << Table()->model()->index(row, 2).data().toString();
    }
    return samples.join(QLatin1Char(' '));
  };
  EXPECT_EQ(shown(), QStringLiteral("b d a c")) << "newest first";
  click(2);  // the sample
  EXPECT_EQ(shown(), QStringLiteral("a b c d"));
  click(2);
  EXPECT_EQ(shown(), QStringLiteral("d c b a"));
  click(11);  // Ra: the one without it comes last either way
  EXPECT_EQ(shown(), QStringLiteral("b c d a"));
  click(11);
  EXPECT_EQ(shown(), QStringLiteral("d c b a"));
  click(1);  // the time
  EXPECT_EQ(shown(), QStringLiteral("c a d b"));
}

TEST_F(LibraryWindow, ADateRangeKeepsTheMeasurementsInsideItUpToTheLastSecondShown) {
  Fill({Made(kNoon - 1, "before", {}), Made(kNoon, "first", {}),
        Made(kNoon + kMinuteMs + 500, "within the last second", {}),
        Made(kNoon + kMinuteMs + 1000, "after", {})});
  Window().ShowLibrary();
  ASSERT_EQ(Window().Model().Total(), 4);
  Find<QCheckBox>("ChkSince")->setChecked(true);
  Find<QDateTimeEdit>("DateSince")->setDateTime(QDateTime::fromMSecsSinceEpoch(kNoon));
  Find<QCheckBox>("ChkUntil")->setChecked(true);
  // Shown as 12:01:00: the whole of that second is in the range.
  Find<QDateTimeEdit>("DateUntil")->setDateTime(QDateTime::fromMSecsSinceEpoch(kNoon + kMinuteMs));
  EXPECT_EQ(WaitUntilEqual([&] { return Window().Model().Total(); }, 2), 2);
  EXPECT_EQ(Window().Model().Row(0).sample, "within the last second");
  EXPECT_EQ(Window().Model().Row(1).sample, "first");
  // Both bounds off again: everything.
  Find<QCheckBox>("ChkSince")->setChecked(false);
  Find<QCheckBox>("ChkUntil")->setChecked(false);
  EXPECT_EQ(WaitUntilEqual([&] { return Window().Model().Total(); }, 4), 4);
}

TEST_F(LibraryWindow, StatisticsOfTheRowsSelectedMatchFiguresWorkedOutByHand) {
  Fill({Made(kNoon, "a",
             {{Quantity::Value, 100}, {Quantity::ChromaX, 0.3127}, {Quantity::Cct, 6504}}),
        Made(kNoon + kMinuteMs, "b",
             {{Quantity::Value, 102}, {Quantity::ChromaX, 0.3131}, {Quantity::Cct, 6480}}),
        Made(kNoon + 2 * kMinuteMs, "c", {{Quantity::Value, 98}, {Quantity::ChromaX, 0.3120}}),
        Made(kNoon + 3 * kMinuteMs, "d",
             {{Quantity::Value, 104}, {Quantity::ChromaX, 0.3140}, {Quantity::Cct, 6400}})});
  Window().ShowLibrary();
  ASSERT_EQ(Window().Model().rowCount(), 4);
  // Nothing selected: all four. Value: mean 101, SD √(20/3) = 2.58199.
  const int value = StatsRow(Quantity::Value);
  EXPECT_TRUE(LabelText("lblStats").contains(QStringLiteral("all 4")));
  EXPECT_EQ(StatsCell(value, 0), QStringLiteral("4"));
  EXPECT_EQ(StatsCell(value, 1), QStringLiteral("101"));
  EXPECT_EQ(StatsCell(value, 2), QStringLiteral("2.58199"));
  EXPECT_EQ(StatsCell(value, 3), QStringLiteral("98"));
  EXPECT_EQ(StatsCell(value, 4), QStringLiteral("104"));

  // Newest first: rows 0, 1, 3 are d, c, a. Value 104, 98, 100: mean
  // 100.667, SD √((3.333² + 2.667² + 0.667²) / 2) = 3.05505.
  Select({0, 1, 3});
  EXPECT_TRUE(LabelText("lblStats").contains(QStringLiteral("3 selected")));
  EXPECT_EQ(StatsCell(value, 0), QStringLiteral("3"));
  EXPECT_EQ(StatsCell(value, 1), QStringLiteral("100.667"));
  EXPECT_EQ(StatsCell(value, 2), QStringLiteral("3.05505"));
  EXPECT_EQ(StatsCell(value, 3), QStringLiteral("98"));
  EXPECT_EQ(StatsCell(value, 4), QStringLiteral("104"));
  // x: 0.3140, 0.3120, 0.3127: mean 0.312900, SD 0.0010149.
  const int x = StatsRow(Quantity::ChromaX);
  EXPECT_EQ(StatsCell(x, 1), QStringLiteral("0.31290"));
  EXPECT_EQ(StatsCell(x, 2), QStringLiteral("0.00101"));
  // CCT over those that have one: 6400 and 6504; SD 52·√2 = 73.54.
  const int cct = StatsRow(Quantity::Cct);
  EXPECT_EQ(StatsCell(cct, 0), QStringLiteral("2"));
  EXPECT_EQ(StatsCell(cct, 1), QStringLiteral("6452.0"));
  EXPECT_EQ(StatsCell(cct, 2), QStringLiteral("73.5"));
  // Duv: none has one.
  EXPECT_EQ(StatsCell(StatsRow(Quantity::Duv), 0), QStringLiteral("0"));
  EXPECT_EQ(StatsCell(StatsRow(Quantity::Duv), 1), QString());
}

TEST_F(LibraryWindow, StabilisationJudgesTheLatestReadingsAndShowsItsFigures) {
  // Three readings 15 min apart: 1000, 1003, 1004; (1004 − 1000) / 1002.333
  // = 0.399 %, under 0.5 %. A reading in between is not one of them.
  Fill({Made(kNoon, "lamp", {{Quantity::Value, 1000}}),
        Made(kNoon + 7 * kMinuteMs, "lamp", {{Quantity::Value, 990}}),
        Made(kNoon + 15 * kMinuteMs, "lamp", {{Quantity::Value, 1003}}),
        Made(kNoon + 30 * kMinuteMs, "lamp", {{Quantity::Value, 1004}})});
  Window().ShowLibrary();
  EXPECT_EQ(LabelText("lblStabVerdict"), QStringLiteral("Stable"));
  const QString figures = LabelText("lblStabFigures");
  EXPECT_TRUE(figures.contains(QStringLiteral("3 readings over 30.0 min (30.0 min needed)")))
      << figures.toStdString();
  EXPECT_TRUE(figures.contains(QStringLiteral("0.399 %"))) << figures.toStdString();
  EXPECT_TRUE(figures.contains(QStringLiteral("(limit 0.5 %)"))) << figures.toStdString();
  EXPECT_FALSE(figures.contains(QStringLiteral("990")));

  // Stricter: not stable; more readings than there are: not judged.
  Find<QDoubleSpinBox>("SpinStabLimit")->setValue(0.3);
  EXPECT_EQ(LabelText("lblStabVerdict"), QStringLiteral("Not stable"));
  Find<QSpinBox>("SpinStabCount")->setValue(4);
  EXPECT_EQ(LabelText("lblStabVerdict"), QStringLiteral("Not judged: too few readings"));
  // The figures are kept for the next run.
  EXPECT_EQ(desktop::OpenProgramSettings()->value("StabilisationReadings").toInt(), 4);
  Find<QSpinBox>("SpinStabCount")->setValue(3);
  Find<QDoubleSpinBox>("SpinStabLimit")->setValue(0.5);
}

TEST_F(LibraryWindow, DeleteAsksFirstAndDeletesOnlyTheRowsSelected) {
  Fill({Made(kNoon, "a", {}), Made(kNoon + 1, "b", {}), Made(kNoon + 2, "c", {})});
  Window().ShowLibrary();
  Select({0, 2});
  dialogs.answers = {DialogAnswer::No, DialogAnswer::Yes};
  Find<QPushButton>("btnDelete")->click();
  EXPECT_EQ(Open()->Count({}), 3);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].buttons, DialogButtons::YesNo);
  EXPECT_EQ(dialogs.shown[0].icon, DialogIcon::Question);
  EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Delete 2 measurement")));

  Select({0, 2});
  Find<QPushButton>("btnDelete")->click();
  std::vector<std::string> left;
  Open()->ForEach({}, false, [&](const Measurement& m) { left.push_back(m.sample); });
  EXPECT_EQ(left, std::vector<std::string>{"b"});
  EXPECT_EQ(Window().Model().rowCount(), 1);
}

TEST_F(LibraryWindow, AStoredMeasurementShowsInTheMainWindowAsWhenItArrived) {
  const auto first = InstrumentFrame(1234, 4476, 4074, 2856);
  Receive({first});
  const QString lum = form->Numbers().EdtLum->text();
  const QString x = form->Numbers().EdtX->text();
  const QString tc = form->Numbers().EdtTc->text();
  QTest::keyClick(form.get(), Qt::Key_F11);
  WaitStored(1);
  // Another frame arrives and replaces it on the panel.
  const auto second = InstrumentFrame(5678, 3127, 3290, 6504);
  port->Send(1, time.Elapsed() + 100, {second.begin(), second.end()});
  time.Advance(200);
  ASSERT_NE(form->Numbers().EdtX->text(), x);

  Window().ShowLibrary();
  Select({0});
  Find<QPushButton>("btnShow")->click();
  EXPECT_EQ(form->Numbers().EdtLum->text(), lum);
  EXPECT_EQ(form->Numbers().EdtX->text(), x);
  EXPECT_EQ(form->Numbers().EdtTc->text(), tc);
  EXPECT_EQ(form->State().Frame.measurement.ChromaX, 0.4476f);
  // Capture stores frames of the instrument, not the one shown from the library.
  QTest::keyClick(form.get(), Qt::Key_F11);
  EXPECT_TRUE(LabelText("lblRecordStatus").contains(QStringLiteral("No good frame")));
  // A measurement without a frame (imported) says so instead.
  Fill({Made(kNoon, "imported", {{Quantity::Value, 1}})});
  Window().Refresh();
  Find<QLineEdit>("EdtSearch")->setText(QStringLiteral("imported"));
  EXPECT_EQ(WaitUntilEqual([&] { return Window().Model().Total(); }, 1), 1);
  Select({0});
  Find<QPushButton>("btnShow")->click();
  EXPECT_TRUE(LabelText("lblLibraryStatus").contains(QStringLiteral("no instrument frame")));
  EXPECT_EQ(form->State().Frame.measurement.ChromaX, 0.4476f);
}

TEST_F(LibraryWindow, ExportWritesTheRowsSelectedOrElseAllShown) {
  Fill({Made(kNoon, "a", {{Quantity::Value, 1.5}}), Made(kNoon + 1, "b, with a comma", {}),
        Made(kNoon + 2, "c", {})});
  Window().ShowLibrary();
  const std::string csv = (folder.Path() / "chosen.csv").string();
  dialogs.paths = {QString::fromStdString(csv)};
  Select({1, 2});  // b and a
  Find<QPushButton>("btnExport")->click();
  ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
  std::ifstream in(csv);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);  // the heading and two rows, oldest first
  EXPECT_NE(lines[1].find(",a,"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(",1.5,"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\"b, with a comma\""), std::string::npos) << lines[2];
  EXPECT_TRUE(LabelText("lblLibraryStatus").startsWith(QStringLiteral("2 measurement")));

  // TM-27: nothing selected, one file a measurement into the folder chosen.
  const std::filesystem::path spdxFolder = folder.Path() / "spdx";
  std::filesystem::create_directory(spdxFolder);
  dialogs.paths = {QString::fromStdString((spdxFolder / "any.spdx").string())};
  Table()->clearSelection();
  Find<QPushButton>("btnExport")->click();
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(spdxFolder)) {
    std::ifstream file(entry.path());
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(text.find("<IESTM2714"), std::string::npos) << entry.path();
    names.push_back(entry.path().extension().string());
  }
  EXPECT_EQ(names, std::vector<std::string>(3, ".spdx"));
  EXPECT_TRUE(LabelText("lblLibraryStatus").startsWith(QStringLiteral("3 measurement")))
      << LabelText("lblLibraryStatus").toStdString();
}

TEST_F(LibraryWindow, AConnectionIsKeptAndShownWithoutItsPassword) {
  Window().ShowLibrary();
  // A server that cannot be reached (its socket folder does not exist).
  const QString typed = QStringLiteral("postgresql://anna:s3cret@%2Fnonexistent%2Fsock/lab");
  Find<QLineEdit>("EdtLibrary")->setText(typed);
  Find<QPushButton>("btnLibraryUse")->click();
  const QString kept = desktop::OpenProgramSettings()->value("Library").toString();
  EXPECT_TRUE(kept.contains(QStringLiteral("dbname=lab"))) << kept.toStdString();
  EXPECT_FALSE(kept.contains(QStringLiteral("s3cret"))) << kept.toStdString();
  EXPECT_FALSE(Find<QLineEdit>("EdtLibrary")->text().contains(QStringLiteral("s3cret")));
  EXPECT_FALSE(Window().windowTitle().contains(QStringLiteral("s3cret")));
  EXPECT_TRUE(Window().windowTitle().contains(QStringLiteral("password=*****")))
      << Window().windowTitle().toStdString();
  EXPECT_FALSE(LabelText("lblLibraryStatus").contains(QStringLiteral("s3cret")));
  EXPECT_FALSE(LabelText("lblLibraryStatus").isEmpty()) << "the failure is said";
  EXPECT_EQ(form->Recording().Where().ConnectionString().find("s3cret") != std::string::npos, true)
      << "the password is used for this run";
  // Back to the default file: nothing kept.
  Find<QPushButton>("btnLibraryDefault")->click();
  EXPECT_TRUE(desktop::OpenProgramSettings()->value("Library").toString().isEmpty());
  EXPECT_EQ(form->Recording().Where().path, store::DefaultLocation().path);
}

}  // namespace
}  // namespace chromalyst::testing
