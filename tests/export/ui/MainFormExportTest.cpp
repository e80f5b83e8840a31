// The save commands and the export as the real main window runs them: its
// buttons, its keys, its state, with scripted dialogs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdlib>

#include "diagrams/ui/DiagramSet.h"
#include "export/ExportTestSupport.h"
#include "export/ui/ExcelUnit.h"
#include "export/ui/FolderGuard.h"
#include "fakes/DialogFakes.h"
#include "fakes/LinkFakes.h"
#include "link/FrameCodec.h"
#include "measurement/ui/LiveDisplay.h"
#include "shell/MainUnit.h"
#include "sim/FrameSynthesis.h"
#include "sim/SourceSpectra.h"

namespace chromalyst::exporting::ui {
namespace {

using shell::TMainForm;

// Builds the real main window on a fake port and a manual clock, with scripted dialogs, so tests
// drive it by buttons and keys and read the files it writes from the scratch folder.
class MainFormExport : public ::testing::Test {
 protected:
  // The current folder moves to scratch before the window exists, so files the window writes
  // without asking, such as the exported sheet, land there.
  MainFormExport() {
    QDir::setCurrent(QString::fromStdString(folder.Path()));
    auto fakePort = std::make_unique<chromalyst::testing::FakePort>(time, portLog);
    // One FakeTime serves as both clock and timer service, so the port and the window share one
    // time line that moves only when a test advances it.
    form = std::make_unique<TMainForm>(dialogs, std::move(fakePort), time, time);
    workbook = std::make_unique<TExcelForm>(form.get(), dialogs, [this] {
      return QString::fromStdString(folder.File("Chromalyst.xls"));
    });
    form->SetWindows(nullptr, nullptr, workbook.get());
    form->resize(TMainForm::DesignWidth, TMainForm::DesignHeight);
  }

  // A frame of the virtual instrument: D65 at 12 345 cd/m².
  std::array<std::uint8_t, FrameSize> Frame() const {
    return EncodeFrame(
        sim::SynthesiseFrame(sim::SourceSpectrum("D65"), sim::Head::Luminance, 12345));
  }
  // Hands the window the frame minus its first four bytes as a complete body. An ASSERT inside a
  // helper ends only the helper, so the test goes on after a refused body.
  void Show(const std::array<std::uint8_t, FrameSize>& frame) {
    FrameBody body{};
    std::copy(frame.begin() + 4, frame.end(), body.begin());
    ASSERT_TRUE(form->OnFrameBody(body, true));
  }
  // Searches the whole widget tree by object name; Qt returns nullptr when nothing matches both
  // the name and the type.
  template <class T = QWidget>
  T* Find(const char* name) const {
    return form->findChild<T*>(QString::fromLatin1(name));
  }
  QString Path(const char* name) const { return QString::fromStdString(folder.File(name)); }

  // Declared first, so it is built before the constructor moves the current folder and destroyed
  // after every other member.
  testing::CurrentFolderGuard folderGuard;
  ScratchFolder folder;
  chromalyst::testing::ScriptedDialogs dialogs;
  chromalyst::testing::FakeTime time;
  std::vector<std::string> portLog;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<TExcelForm> workbook;
};

// Compares the window's table, line by line, with the report the command-line tool writes from the
// same raw frame, language and separator.
TEST_F(MainFormExport, SaveTableWritesWhatTheCommandLineToolWritesForTheSameFrame) {
  const auto frame = Frame();
  Show(frame);
  // Taken from the window's own format settings, so the expected text follows the window's locale.
  const std::string separator(1, form->Display().FormatSettings().decimalSeparator);
  dialogs.paths = {Path("window.txt")};
  Find<QPushButton>("btnTable")->click();
  ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
  EXPECT_EQ(dialogs.saveDialogs[0].name, "SaveDialog");
  EXPECT_EQ(dialogs.saveDialogs[0].fileName,
            QString::fromStdString(form->State().EditTime) + ".txt");
  EXPECT_TRUE(dialogs.shown.empty());

  WriteBytes(folder.File("frame.bin"),
             std::string(reinterpret_cast<const char*>(frame.data()), frame.size()));
  // The tool lives under CHROMALYST_BUILD_DIR; the paths and the separator are single-quoted for
  // the shell.
  const std::string command = "'" + std::string(std::getenv("CHROMALYST_BUILD_DIR")) +
                              "/tools/cli/chromalyst-cli' report '" + folder.File("frame.bin") +
                              "' --lang eng --decimal-separator '" + separator + "' --out '" +
                              folder.File("cli.txt") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<std::string> window = ReportLines(ReadBytes(folder.File("window.txt")));
  std::vector<std::string> cli = ReportLines(ReadBytes(folder.File("cli.txt")));
  ASSERT_EQ(window.size(), 92u);
  ASSERT_EQ(cli.size(), 92u);
  window[1] = cli[1] = "";  // the moment of writing
  EXPECT_EQ(window, cli);
  // Worked number: 12 345 cd/m² is written as 12.3 kcd/m^2.
  EXPECT_EQ(window[20], "L =\t12" + separator + "3 \tkcd/m^2");
}

// A search start puts the panel's captions back to cd/m; a report saved then
// still names the unit of the value the record holds (12.3 kcd/m²).
TEST_F(MainFormExport, AReportRightAfterTheLinkRestartsNamesTheUnitOfItsValue) {
  Show(Frame());
  form->PauseAcquisition();  // as a long command leaves the link
  form->ResumeAcquisition();
  // Only advancing the fake clock runs the link's timers; 3100 ms lets the search timer restart
  // the link.
  time.Advance(3100);  // the search timer restarts the link
  ASSERT_EQ(Find<QLabel>("lblcd_m")->text(), "cd/m");
  const std::string separator(1, form->Display().FormatSettings().decimalSeparator);
  dialogs.paths = {Path("restart.txt")};
  Find<QPushButton>("btnTable")->click();
  const std::vector<std::string> lines = ReportLines(ReadBytes(folder.File("restart.txt")));
  ASSERT_GE(lines.size(), 22u);
  EXPECT_EQ(lines[19], "Luninance:");
  EXPECT_EQ(lines[20], "L =\t12" + separator + "3 \tkcd/m^2");
  // Worked number: 12 345 ÷ 3.426 cd/m² per footlambert ≈ 3603.06, written as 3603.1 fL.
  EXPECT_EQ(lines[21], "L =\t3603" + separator + "1 \tfL");
}

TEST_F(MainFormExport, AStaleReportClearsTheCriResultsOnTheWindow) {
  Show(Frame());
  Find<QLineEdit>("EdtCRI")->setText("85");
  Find<QLineEdit>("R3Lb")->setText("77");
  Find<QLineEdit>("RaLb")->setText("85");
  // A CRI temperature that differs from the measured one, as in the SaveCommands tests, makes the
  // CRI fields stale.
  form->State().LbTcc1 = "3000";
  dialogs.paths = {Path("stale.txt")};
  QTest::keyClick(form.get(), Qt::Key_F5);
  EXPECT_EQ(Find<QLineEdit>("EdtCRI")->text(), "0");
  EXPECT_EQ(Find<QLineEdit>("R3Lb")->text(), "0");
  EXPECT_EQ(Find<QLineEdit>("RaLb")->text(), "0");
  // Only the CRI fields are reset; the measured value behind the report stays.
  EXPECT_NE(form->State().ConvertedPhotometricValue, 0.0f);
}

// F6 saves the diagram although btnGraph is disabled, so the keys do not depend on the buttons'
// state; each key opens at most one dialog.
TEST_F(MainFormExport, FunctionKeysRunTheCommandsOnceWhateverTheButtons) {
  // Shown, so the layout has given the charts their on-screen sizes.
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  ASSERT_FALSE(Find<QPushButton>("btnGraph")->isEnabled());
  dialogs.paths = {Path("diagram.bmp")};
  QTest::keyClick(form.get(), Qt::Key_F6);
  ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
  EXPECT_EQ(dialogs.saveDialogs[0].name, "SavePicDialog");
  EXPECT_TRUE(dialogs.saveDialogs[0].fileName.endsWith("_31xy.bmp"));
  const QImage diagram(Path("diagram.bmp"), "BMP");
  // The picture has Chart1's on-screen size, which is why the window is shown and exposed first.
  EXPECT_EQ(diagram.size(), form->Diagrams().Chart1()->size());

  // No path is left in the script, so the fake returns nullopt, just as Cancel does.
  QTest::keyClick(form.get(), Qt::Key_F5);  // cancelled
  EXPECT_EQ(dialogs.saveDialogs.size(), 2u);
  EXPECT_EQ(dialogs.saveDialogs[1].name, "SaveDialog");

  QTest::keyClick(form.get(), Qt::Key_F7);
  EXPECT_EQ(dialogs.saveDialogs.size(), 2u);       // the snapshot asks nothing
  EXPECT_TRUE(form->Link().SearchTimerEnabled());  // every command resumed
  EXPECT_TRUE(dialogs.shown.empty());
}

// An unparsable temperature text makes the save throw; the window shows the error as one message
// under its own title.
TEST_F(MainFormExport, AFailedSaveGoesToTheGeneralErrorReportAndKeepsTheOldFile) {
  WriteBytes(folder.File("old.txt"), "old");
  form->State().LbTcc = "warm";  // a temperature text that is no number
  dialogs.paths = {Path("old.txt")};
  Find<QPushButton>("btnTable")->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "Chromalyst");
  EXPECT_EQ(dialogs.shown[0].text, "'warm' is not a valid integer value.");
  // A failed save leaves the bytes of the existing file as they were.
  EXPECT_EQ(ReadBytes(folder.File("old.txt")), "old");
  EXPECT_TRUE(form->Link().SearchTimerEnabled());
}

// The window's own wiring: a report the user made read-only is refused in the
// window's language through the general error report, and the link resumes.
TEST_F(MainFormExport, AReadOnlyReportIsRefusedInTheWindowsLanguage) {
  WriteBytes(folder.File("kept.txt"), "old");
  ::chmod(folder.File("kept.txt").c_str(), 0444);
  form->State().lblLand = "rus";
  dialogs.paths = {Path("kept.txt")};
  Find<QPushButton>("btnTable")->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(
      dialogs.shown[0].text.toStdString(),
      "Файл \"" + folder.File("kept.txt") + "\" только для чтения; он оставлен без изменений.");
  EXPECT_EQ(ReadBytes(folder.File("kept.txt")), "old");
  EXPECT_TRUE(form->Link().SearchTimerEnabled());
}

// Ctrl+Q enters text mode, where lblVisual reads 0; Ctrl+S returns to the spectrum view before it
// saves.
TEST_F(MainFormExport, CtrlSInTextModeSwitchesToTheSpectrumAndSavesTheTable) {
  QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
  ASSERT_EQ(form->State().lblVisual, "0");
  dialogs.paths = {Path("ctrl-s.txt")};
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(form->State().lblVisual, "1");
  ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
  // No frame was shown here, yet the report still has its 92 lines.
  EXPECT_EQ(ReportLines(ReadBytes(folder.File("ctrl-s.txt"))).size(), 92u);
}

TEST_F(MainFormExport, ExportOpensTheSheetWindowWithTheReport) {
  Show(Frame());
  QString seen;
  SheetRows rows;
  bool modal = false;
  bool pausedWhileOpen = false;
  // Runs from the event loop that the sheet window spins while the click is still in progress. It
  // records what it sees and closes the window, which lets the click return.
  QTimer::singleShot(0, workbook.get(), [&] {
    modal = workbook->isVisible() && workbook->isModal();
    pausedWhileOpen = !form->Link().SearchTimerEnabled() && !form->Link().DataTimerEnabled();
    const QTableWidgetItem* x = workbook->OLE()->item(6, 1);
    seen = x != nullptr ? x->text() : QStringLiteral("(empty)");
    rows = workbook->GridRows();
    // Queued before close, so the message box shown on closing gets Yes instead of the default Ok.
    dialogs.answers = {chromalyst::testing::DialogAnswer::Yes};
    workbook->close();
  });
  Find<QPushButton>("btnExcel")->click();
  EXPECT_TRUE(modal);
  EXPECT_TRUE(pausedWhileOpen);
  EXPECT_TRUE(form->Link().SearchTimerEnabled());      // resumed after closing
  // Worked number: 0.9505 × 12 345 = 11 733.92, rounded to 11734.
  EXPECT_EQ(seen, "11734") << TabSeparatedText(rows);  // X of D65 (0.9505 Y) at Y = 12 345
  EXPECT_FALSE(workbook->isVisible());
  // Yes saved the sheet as Chromalyst.xlsx in the working folder.
  EXPECT_NE(
      ZipMember(folder.File("Chromalyst.xlsx"), "xl/worksheets/sheet1.xml").find("<v>11734</v>"),
      std::string::npos);
}

}  // namespace
}  // namespace chromalyst::exporting::ui
