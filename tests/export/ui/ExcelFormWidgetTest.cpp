/*
 * Widget tests for TExcelForm, the window that loads the export file into an editable grid, and
 * for ExportCommand, which writes the report and shows that window modally. A scripted dialog fake
 * supplies save paths and answers to questions, and records every dialog shown. This lets tests
 * drive Save as and the closing question without a user. Each fixture moves the current folder
 * into a scratch folder, restored afterwards by CurrentFolderGuard, and writes the sample report
 * there. Loading happens when the form is shown, and the closing answer decides whether the window
 * stays, closes or saves first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>

#include "export/ExportTestSupport.h"
#include "export/ui/ExcelUnit.h"
#include "export/ui/ExportCommand.h"
#include "export/ui/FolderGuard.h"
#include "fakes/DialogFakes.h"

namespace chromalyst::exporting::ui {
namespace {

using chromalyst::testing::ScriptedDialogs;
using desktop::DialogAnswer;
using testing::CurrentFolderGuard;

// "Яркость:" / "L =", 12,3, "кд/м^2" / an empty line / "Tcc =", 5003, "К".
const std::string kReport =
    "\xDF\xF0\xEA\xEE\xF1\xF2\xFC:\r\nL =\t12,3 \t\xEA\xE4/\xEC^2\r\n\r\nTcc =\t5003 \t\xCA\r\n";

// Member order matters. folderGuard is built first and destroyed last, so the current folder is
// restored after everything else. exportFile must exist before form, whose callback reads it each
// time the form loads.
class ExcelFormTest : public ::testing::Test {
 protected:
  ExcelFormTest() {
    // Relative saves such as Chromalyst.xlsx land in the scratch folder because of this.
    QDir::setCurrent(QString::fromStdString(scratch.Path()));
    WriteBytes(exportFile, kReport);
    // The comma setting makes "12,3 " read as a number when the grid is saved.
    form.SetFormatSettings({','});
  }
  ~ExcelFormTest() override { form.hide(); }

  // Cells without an item read as an empty QString, so blank cells compare equal to "".
  QString Cell(int row, int column) const {
    const QTableWidgetItem* item = form.OLE()->item(row, column);
    return item != nullptr ? item->text() : QString();
  }
  // Closes as the close box does and lets the event loop run.
  void CloseBox() {
    // close() goes through the same handling as the close box, including the save question;
    // processEvents then delivers any queued events.
    form.close();
    QApplication::processEvents();
  }

  CurrentFolderGuard folderGuard;
  ScratchFolder scratch;
  std::string exportFile = scratch.File("Chromalyst.xls");
  ScriptedDialogs dialogs;
  QWidget mainWindow;
  TExcelForm form{&mainWindow, dialogs, [this] { return QString::fromStdString(exportFile); }};
};

TEST_F(ExcelFormTest, ShowsTheReportAsAnEditableSheet) {
  EXPECT_EQ(form.windowTitle(), "Microsoft Excel");
  EXPECT_EQ(form.size(), QSize(800, 570));
  const QMenu* file = form.MainMenu()->findChild<QMenu*>("mnuFile");
  ASSERT_NE(file, nullptr);
  QStringList items;
  for (const QAction* a : file->actions()) items << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(items, (QStringList{"Save as ...", "-", "Exit"}));

  form.show();
  EXPECT_TRUE(form.WorkbookLoaded());
  // Showing the form changes its height from 570 to 600.
  EXPECT_EQ(form.height(), 600);
  EXPECT_EQ(Cell(0, 0), "Яркость:");
  EXPECT_EQ(Cell(1, 0), "L =");
  EXPECT_EQ(Cell(1, 1), "12,3 ");
  EXPECT_EQ(Cell(1, 2), "кд/м^2");
  EXPECT_EQ(Cell(2, 0), "");
  EXPECT_EQ(Cell(3, 2), "К");
  // Number cells are right-aligned and text cells left-aligned.
  EXPECT_TRUE(form.OLE()->item(1, 1)->textAlignment() & Qt::AlignRight);
  EXPECT_TRUE(form.OLE()->item(1, 0)->textAlignment() & Qt::AlignLeft);
  EXPECT_NE(form.OLE()->editTriggers(), QAbstractItemView::NoEditTriggers);
  // Reading the grid back gives the original bytes, so loading loses nothing.
  EXPECT_EQ(TabSeparatedText(form.GridRows()), kReport);

  // Delete empties the chosen cells.
  form.OLE()->setCurrentCell(1, 1);
  form.OLE()->setFocus();
  // The Delete key clears the current cell.
  QTest::keyClick(form.OLE(), Qt::Key_Delete);
  EXPECT_EQ(Cell(1, 1), "");
}

TEST_F(ExcelFormTest, SaveAsWritesAWorkbookOrTextAndTheQuestionNamesIt) {
  form.show();
  // Under the comma setting, "45,6" is saved as the number 45.6.
  form.OLE()->item(1, 1)->setText("45,6");
  const QString book = QString::fromStdString(scratch.File("saved/book.xlsx"));
  QDir().mkpath(QFileInfo(book).path());
  // The fake returns these paths in order, one for each save dialog.
  dialogs.paths = {book};
  form.mnuSaveAsClick();
  ASSERT_EQ(dialogs.saveDialogs.size(), 1u);
  EXPECT_EQ(dialogs.saveDialogs[0].title, "Save as...");
  EXPECT_EQ(dialogs.saveDialogs[0].fileName, "Chromalyst.xlsx");
  const std::string sheet = ZipMember(book.toStdString(), "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<v>45.6</v>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<v>5003</v>"), std::string::npos) << sheet;
  // Saving also moves the current folder to the folder of the saved file.
  EXPECT_EQ(QDir::currentPath(), QFileInfo(book).path());

  const QString text = QString::fromStdString(scratch.File("saved/sheet.txt"));
  dialogs.paths = {text};
  form.mnuSaveAsClick();
  EXPECT_EQ(dialogs.saveDialogs[1].fileName, book);  // the dialog keeps the last name
  std::string expected = kReport;
  expected.replace(expected.find("12,3 "), 5, "45,6");
  // A .txt name gets tab-separated text with the edit in place, so the written format follows the
  // extension.
  EXPECT_EQ(ReadBytes(text.toStdString()), expected);

  dialogs.answers = {DialogAnswer::Cancel};
  CloseBox();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // The closing question names the file saved last.
  EXPECT_EQ(dialogs.shown[0].text, "Save changes to \"" + text + "\"?");
  EXPECT_EQ(dialogs.shown[0].buttons, desktop::DialogButtons::YesNoCancel);
}

TEST_F(ExcelFormTest, CloseAnswers) {
  // Cancel keeps the window and the edits.
  form.show();
  form.OLE()->item(1, 1)->setText("7");
  dialogs.answers = {DialogAnswer::Cancel};
  CloseBox();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Cell(1, 1), "7");

  // No closes without a file.
  dialogs.answers = {DialogAnswer::No};
  // Answering No closes the window and empties the grid without writing any file.
  CloseBox();
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(QFileInfo::exists("Chromalyst.xlsx"));
  EXPECT_EQ(form.OLE()->rowCount(), 0);

  // Yes saves under the dialog's name in the working folder, then closes.
  form.show();
  dialogs.answers = {DialogAnswer::Yes};
  // Answering Yes writes Chromalyst.xlsx into the current folder, which is the scratch folder,
  // before closing.
  CloseBox();
  EXPECT_FALSE(form.isVisible());
  EXPECT_NE(
      ZipMember(scratch.File("Chromalyst.xlsx"), "xl/worksheets/sheet1.xml").find("<v>12.3</v>"),
      std::string::npos);
  // Each close asked exactly one question: Cancel, No, then Yes.
  EXPECT_EQ(dialogs.shown.size(), 3u);
}

TEST_F(ExcelFormTest, ASaveThatFailsOnClosingKeepsTheWindowOpen) {
  form.show();
  // A folder with the target's name makes the save fail.
  QDir().mkpath(QString::fromStdString(scratch.File("Chromalyst.xlsx")));  // a folder in the way
  dialogs.answers = {DialogAnswer::Yes};
  CloseBox();
  EXPECT_TRUE(form.isVisible());
  // The question is followed by the error message, and the window stays open so the edits are not
  // lost.
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].title, "Chromalyst");
  EXPECT_EQ(dialogs.shown[1].icon, desktop::DialogIcon::Error);
  EXPECT_EQ(dialogs.shown[1].text.toStdString(),
            "\"" + scratch.File("Chromalyst.xlsx") + "\" is a folder, not a file.");
  // Answering No lets the fixture destroy the form without an open question.
  dialogs.answers = {DialogAnswer::No};
  CloseBox();
}

TEST_F(ExcelFormTest, AFileThatCannotBeLoadedClosesTheWindowByItself) {
  // The path is read at show time, so changing exportFile first makes the form load a missing
  // file.
  exportFile = scratch.File("missing.xls");
  form.show();
  EXPECT_FALSE(form.WorkbookLoaded());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Impossible start Microsoft Excel");
  EXPECT_EQ(dialogs.shown[0].buttons, desktop::DialogButtons::Ok);
  // The form closes itself after the message, within 5000 ms, and asks no save question.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !form.isVisible(); }, 5000));
  EXPECT_EQ(dialogs.shown.size(), 1u);  // no closing question

  // The next showing that loads keeps its window open.
  exportFile = scratch.File("Chromalyst.xls");
  form.show();
  // The short wait lets any pending self-close run; the window must still be open afterwards.
  QTest::qWait(20);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.WorkbookLoaded());
  EXPECT_EQ(Cell(1, 0), "L =");
  dialogs.answers = {DialogAnswer::No};
  CloseBox();
}

// The export command around the modal window.
class ExportCommandTest : public ExcelFormTest {
 protected:
  // The host callbacks append pause, written and resume to events, so the order of steps can be
  // checked.
  ExportCommandTest() {
    host.window = &mainWindow;
    host.pauseAcquisition = [this] { events.push_back("pause"); };
    host.resumeAcquisition = [this] { events.push_back("resume"); };
    host.reportInput = [this] { return input; };
    host.reportWritten = [this](const MeasurementReport&) { events.push_back("written"); };
    input.measurement.TristimulusX = 4321;
  }

  // While the window is open: what the sheet holds, then the user's close.
  void WhileOpen(DialogAnswer answer) {
    // A zero-delay timer fires once btnExcelClick's modal loop is running. It records whether the
    // form is modal and visible, copies the grid, then closes the form with the given answer.
    QTimer::singleShot(0, &form, [this, answer] {
      events.push_back(form.isModal() && form.isVisible() ? "open" : "not open");
      seen = form.GridRows();
      dialogs.answers = {answer};
      form.close();
    });
  }

  SaveHost host;
  ReportInput input;
  std::vector<std::string> events;
  SheetRows seen;
};

TEST_F(ExportCommandTest, WritesTheReportAndShowsItModallyWithAcquisitionPaused) {
  ExportCommand command(host, dialogs, form);
  WhileOpen(DialogAnswer::No);
  command.btnExcelClick();
  // Acquisition is paused before the report is written and resumed only after the modal window
  // closes.
  EXPECT_EQ(events, (std::vector<std::string>{"pause", "written", "open", "resume"}));
  ASSERT_GT(seen.size(), 7u);
  // The seventh row holds the X label and the value from input.measurement.TristimulusX.
  EXPECT_EQ(seen[6], (std::vector<std::string>{"X =", "4321"}));

  // A second export overwrites the file with the newer report.
  input.measurement.TristimulusX = 99;
  WhileOpen(DialogAnswer::No);
  command.btnExcelClick();
  // The second export rewrites the file, so the window now shows 99.
  EXPECT_EQ(seen[6], (std::vector<std::string>{"X =", "99"}));
}

TEST_F(ExportCommandTest, AReportThatCannotBeWrittenOpensNoWindow) {
  // An export path inside a missing folder makes the report write fail.
  exportFile = scratch.File("missing/Chromalyst.xls");
  ExportCommand command(host, dialogs, form);
  command.btnExcelClick();
  // Resume still follows pause when writing fails; one error message is shown and no window opens.
  EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume"}));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].icon, desktop::DialogIcon::Error);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace chromalyst::exporting::ui
