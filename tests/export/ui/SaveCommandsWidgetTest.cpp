/*
 * Drives SaveCommands through a SaveHost built from lambdas, while ScriptedDialogs answers the
 * save dialogs. The lambdas log pause, written and resume events, return a fixed report input,
 * clock and set of charts, and fake the screen grab. The tests expect each command to pause
 * acquisition first and resume it last, even when the command is cancelled or throws; only a
 * completed table save logs written between the two. The table save stamps the edit time, writes
 * the report and makes the chosen file's folder current, and later snapshots land in that folder.
 * After changing a host callback, a test builds a new SaveCommands.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "export/ExportTestSupport.h"
#include "export/ui/FolderGuard.h"
#include "export/ui/SaveCommands.h"
#include "fakes/DialogFakes.h"
#include "platform/Error.h"
#include "platform/chart/TChart.h"

namespace chromalyst::exporting::ui {
namespace {

using chromalyst::testing::ScriptedDialogs;
using testing::CurrentFolderGuard;

// The main window's side of the commands, recorded.
class SaveCommandsTest : public ::testing::Test {
 protected:
  // Each of the five charts gets its own size, 300+n by 200+n, so a saved picture's size tells
  // which chart was taken: chart 4 gives 304×204.
  SaveCommandsTest() {
    window.resize(640, 480);
    for (int n = 1; n <= 5; ++n) {
      charts.push_back(std::make_unique<chart::TChart>(QStringLiteral("Chart%1").arg(n)));
      charts.back()->resize(300 + n, 200 + n);  // each chart has a size of its own
    }
    input.measurement.TristimulusX = 1234;
    input.measurement.Cct = 5003;
    input.texts.LbTcc = "5003";
    input.texts.LbTcc1 = "5100";  // stale CRI results
    input.texts.EdtCRI = "85";
    host.window = &window;
    host.pauseAcquisition = [this] { events.push_back("pause"); };
    host.resumeAcquisition = [this] { events.push_back("resume"); };
    host.reportInput = [this] { return input; };
    host.reportWritten = [this](const MeasurementReport& r) {
      events.push_back("written");
      written = r;
    };
    host.editTime = [this] { return editTime; };
    host.setEditTime = [this](const QString& t) { editTime = t; };
    host.comboBox1 = [this] { return comboBox1; };
    host.comboBox5Index = [this] { return comboBox5Index; };
    // Chart numbers are one-based: chart(1) is charts[0].
    host.chart = [this](int n) { return charts[static_cast<std::size_t>(n - 1)].get(); };
    // A fixed clock, 5 March 2024 at 14:07:09, which the stamps below spell as 05_03_24 14.07.09.
    host.now = [this] { return now; };
    // Records the area asked for and returns a solid (10, 200, 30) image, so the snapshot test can
    // check both.
    host.grabScreen = [this](const QRect& area) {
      grabbed = area;
      QImage image(area.size(), QImage::Format_RGB32);
      image.fill(QColor(10, 200, 30));
      return image;
    };
    // Built last, once every host callback is set.
    commands.emplace(host, dialogs);
  }

  // Creates the subfolder if it is missing (mkpath also succeeds when it exists) and returns its
  // path.
  QString Folder(const char* name) const {
    const QString path = QString::fromStdString(scratch.File(name));
    QDir().mkpath(path);
    return path;
  }

  // Declared first, so it restores the current folder after every other member is gone.
  CurrentFolderGuard folderGuard;
  ScratchFolder scratch;
  QWidget window;
  std::vector<std::unique_ptr<chart::TChart>> charts;
  ReportInput input;
  std::vector<std::string> events;
  std::optional<MeasurementReport> written;
  QString editTime;
  QString comboBox1 = QStringLiteral("CIE 1931");
  int comboBox5Index = 0;
  QDateTime now{QDate(2024, 3, 5), QTime(14, 7, 9)};
  QRect grabbed;
  SaveHost host;
  ScriptedDialogs dialogs;
  std::optional<SaveCommands> commands;
};

// The whole event log of a command that writes nothing.
const std::vector<std::string> kPausedAndResumed = {"pause", "resume"};

TEST_F(SaveCommandsTest, TableOffersTheStampAndWritesTheReportWhereTheUserChose) {
  const QString target = Folder("chosen") + "/report.txt";
  dialogs.paths = {target};
  commands->btnTableClick();

  // Worked example: 5 March 2024, 14:07:09 becomes day_month_year hour.minute.second, that is
  // 05_03_24 14.07.09.
  EXPECT_EQ(editTime, "05_03_24 14.07.09");
  ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
  const desktop::SaveDialogOptions& options = dialogs.saveDialogs[0];
  EXPECT_EQ(options.name, "SaveDialog");
  EXPECT_EQ(options.title, "Save as...");
  EXPECT_EQ(options.filters, (QStringList{"Текстовый файл (*.txt)", "Все файлы (*.*)"}));
  EXPECT_EQ(options.defaultSuffix, "txt");
  EXPECT_EQ(options.fileName, "05_03_24 14.07.09.txt");

  // The expected report is the same input with only its two time fields filled, so the file must
  // be exactly what WriteMeasurementReport makes of it.
  ReportInput expected = input;
  expected.now = {2024, 3, 5, 14, 7, 9};
  expected.timeText = LongTimeText(QTime(14, 7, 9)).toStdString();
  EXPECT_EQ(ReadBytes(target.toStdString()), WriteMeasurementReport(expected).bytes);
  // The written callback falls between pause and resume.
  EXPECT_EQ(events, (std::vector<std::string>{"pause", "written", "resume"}));
  ASSERT_TRUE(written);
  EXPECT_TRUE(written->criResultsCleared);
  // The chosen file's folder becomes the process's current folder.
  EXPECT_EQ(QDir::currentPath(), Folder("chosen"));
}

TEST_F(SaveCommandsTest, CancelledTableWritesNothingAndResumes) {
  commands->btnTableClick();
  EXPECT_EQ(events, kPausedAndResumed);
  // The scratch folder stays empty: with no path scripted the dialog cancels, and this test made
  // no subfolder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()),
                          std::filesystem::directory_iterator()),
            0);
}

TEST_F(SaveCommandsTest, AFailedTableKeepsTheOldFileResumesAndReportsTheError) {
  const QString target = Folder("chosen") + "/report.txt";
  WriteBytes(target.toStdString(), "old");
  input.texts.LbTcc = "abc";
  dialogs.paths = {target};
  try {
    commands->btnTableClick();
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
  EXPECT_EQ(ReadBytes(target.toStdString()), "old");
  // No written event: the failing save reported nothing to the host.
  EXPECT_EQ(events, kPausedAndResumed);

  events.clear();
  input.texts.LbTcc = "5003";
  // A path inside a subfolder that does not exist also throws.
  dialogs.paths = {Folder("chosen") + "/missing/report.txt"};
  EXPECT_THROW(commands->btnTableClick(), Error);
  EXPECT_EQ(events, kPausedAndResumed);  // the window stays as it was
}

// A table or a picture the user made read-only is refused in the window's
// language and left as it was; the window goes on.
TEST_F(SaveCommandsTest, AReadOnlyFileIsRefusedInTheWindowsLanguage) {
  const std::string lblLand[] = {"eng", "rus"};
  const QString folder = Folder("chosen");
  for (const std::string& language : lblLand) {
    host.lblLand = [language] { return language; };
    // Rebuilt after the host's language callback changes.
    commands.emplace(host, dialogs);
    for (const QString& name : {QStringLiteral("report.txt"), QStringLiteral("diagram.bmp")}) {
      const QString target = folder + "/" + name;
      WriteBytes(target.toStdString(), "old");
      // Replaces every permission bit with owner read alone.
      std::filesystem::permissions(target.toStdString(), std::filesystem::perms::owner_read);
      dialogs.paths = {target};
      events.clear();
      try {
        name.endsWith(QStringLiteral(".txt")) ? commands->btnTableClick()
                                              : commands->btnGraphClick();
        // ADD_FAILURE rather than FAIL, so the loop goes on to the next case.
        ADD_FAILURE() << "no error";
      } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  language == "eng" ? "The file \"" + target.toStdString() +
                                          "\" is read-only; it was left unchanged."
                                    : "Файл \"" + target.toStdString() +
                                          "\" только для чтения; он оставлен без изменений.");
      }
      EXPECT_EQ(ReadBytes(target.toStdString()), "old");
      EXPECT_EQ(events, kPausedAndResumed);
      // Removed so that the next language round writes the file afresh.
      std::filesystem::remove(target.toStdString());
    }
  }
}

// One row of the selector table: combo text, combo index, expected name suffix and the one-based
// chart number.
struct DiagramCase {
  const char* comboBox1;
  int comboBox5Index;
  const char* suffix;
  int chart;
};

// CIE 1931 takes chart 1 at index 5 but chart 4 at index 6 or 8. CIE 1976 takes chart 2, CIE rg xy
// chart 3, and both CRI texts chart 5.
TEST_F(SaveCommandsTest, DiagramSavesTheChartTheSelectorNamesAtItsSize) {
  const DiagramCase cases[] = {
      {"CIE 1931", 5, "_31xy.bmp", 1},   {"CIE 1931", 6, "_31xy.bmp", 4},
      {"CIE 1931", 8, "_31xy.bmp", 4},   {"CIE 1976", 7, "_76uv.bmp", 2},
      {"CIE rg xy", 0, "_CIErg.bmp", 3}, {"Special CRI", 0, "_CRI.bmp", 5},
      {"CRI", 0, "_CRI.bmp", 5},
  };
  const QString folder = Folder("pictures");
  for (const DiagramCase& c : cases) {
    comboBox1 = QString::fromLatin1(c.comboBox1);
    comboBox5Index = c.comboBox5Index;
    const QString path = folder + "/" + c.comboBox1 + QString::number(c.comboBox5Index) + ".bmp";
    dialogs.paths = {path};
    commands->btnGraphClick();
    const desktop::SaveDialogOptions& options = dialogs.saveDialogs.back();
    EXPECT_EQ(options.fileName, QStringLiteral("05_03_24 14.07.09") + c.suffix) << c.comboBox1;
    const std::string bytes = ReadBytes(path.toStdString());
    // Leaves room for at least the 14-byte BMP file header and the smallest 12-byte info header.
    ASSERT_GE(bytes.size(), 26u) << c.comboBox1;
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    const QImage image(path, "BMP");
    EXPECT_EQ(image.size(), QSize(300 + c.chart, 200 + c.chart)) << c.comboBox1;
  }
  const desktop::SaveDialogOptions& options = dialogs.saveDialogs.back();
  EXPECT_EQ(options.name, "SavePicDialog");
  EXPECT_EQ(options.title, "Save as...");
  EXPECT_EQ(options.filters, (QStringList{"Монохромный рисунок (*.bmp)", "Все файлы (*.*)"}));
  EXPECT_EQ(options.defaultSuffix, "bmp");
}

// None of the three clicks writes anything. A blank selection offers an empty name, and CIE 1976
// offers the _76uv name but is cancelled. An unknown text offers that last name again yet writes
// nothing, even with a path given.
TEST_F(SaveCommandsTest, DiagramOfAnUnknownSelectionOffersTheLastNameAndSavesNothing) {
  comboBox1 = QStringLiteral(" ");
  commands->btnGraphClick();
  EXPECT_EQ(dialogs.saveDialogs.back().fileName, "");  // nothing offered before
  comboBox1 = QStringLiteral("CIE 1976");
  commands->btnGraphClick();  // cancelled
  comboBox1 = QStringLiteral("something else");
  const QString path = Folder("pictures") + "/x.bmp";
  dialogs.paths = {path};
  commands->btnGraphClick();
  EXPECT_EQ(dialogs.saveDialogs.back().fileName, "05_03_24 14.07.09_76uv.bmp");
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(events.size(), 6u);
}

// The picture format follows the suffix of the chosen path.
TEST_F(SaveCommandsTest, DiagramAsPngWhenTheUserAsksForIt) {
  const QString path = Folder("pictures") + "/diagram.png";
  dialogs.paths = {path};
  commands->btnGraphClick();
  EXPECT_EQ(ReadBytes(path.toStdString()).substr(0, 8), "\x89PNG\r\n\x1A\n");
}

TEST_F(SaveCommandsTest, SnapshotLandsInTheCurrentFolderAndFollowsTheLastDialog) {
  const QString start = Folder("start");
  QDir::setCurrent(start);
  commands->BtnPrtScClick();
  const QString first = start + "/05_03_24 14.07.09_PrtSc.jpg";
  ASSERT_TRUE(QFileInfo::exists(first));
  // The grab covers the window's frame size, starting at the origin.
  EXPECT_EQ(grabbed, QRect(QPoint(0, 0), window.frameGeometry().size()));
  const QImage picture(first, "JPEG");
  EXPECT_EQ(picture.size(), window.frameGeometry().size());
  // JPEG is lossy, so the green channel is checked within 4.
  EXPECT_NEAR(qGreen(picture.pixel(5, 5)), 200, 4);

  // A table saved elsewhere moves the next snapshot there.
  const QString other = Folder("other");
  dialogs.paths = {other + "/t.txt"};
  commands->btnTableClick();
  // One second later the stamp becomes 14.07.10, and the snapshot also stores it as the edit time.
  now = now.addSecs(1);
  commands->BtnPrtScClick();
  EXPECT_TRUE(QFileInfo::exists(other + "/05_03_24 14.07.10_PrtSc.jpg"));
  EXPECT_EQ(editTime, "05_03_24 14.07.10");
}

TEST_F(SaveCommandsTest, TwoSnapshotsInOneSecondReplaceEachOther) {
  QDir::setCurrent(Folder("snaps"));
  commands->BtnPrtScClick();
  // A blue grab, used by a new SaveCommands built on the changed host.
  host.grabScreen = [](const QRect& area) {
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image;
  };
  SaveCommands again(host, dialogs);
  again.BtnPrtScClick();
  const QImage picture(Folder("snaps") + "/05_03_24 14.07.09_PrtSc.jpg", "JPEG");
  EXPECT_NEAR(qBlue(picture.pixel(5, 5)), 255, 4);
  // Hidden files are counted too, so nothing is left beside the replaced picture.
  EXPECT_EQ(QDir(Folder("snaps")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(SaveCommandsTest, ASnapshotThatCannotBeWrittenIsDroppedSilently) {
  QDir::setCurrent(Folder("snaps"));
  QDir().mkpath(Folder("snaps") + "/05_03_24 14.07.09_PrtSc.jpg");  // a folder in the way
  EXPECT_NO_THROW(commands->BtnPrtScClick());
  EXPECT_EQ(events, kPausedAndResumed);
  // The failure is neither thrown nor shown, and acquisition still resumes.
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace chromalyst::exporting::ui
