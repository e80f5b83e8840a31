/*
 * Shows the export file as an editable table in a modal dialog and writes the table back out on
 * request. Each showing reads the file's bytes, parses them with ReadTabSeparated into rows and
 * fills the grid, adding spare rows and columns. A failed load reports an error and starts a 1 ms
 * timer that closes the window. Save as asks IDialogs for a path and hands it to SaveGrid, which
 * writes tab-separated text or an xlsx workbook. Closing always ends in FormCloseQuery, which
 * offers to save while a workbook is loaded and empties the grid before the window may go;
 * closing_ keeps two closing questions from overlapping.
 */
#include "export/ui/ExcelUnit.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Error.h"
#include "platform/ErrorBoundary.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileError.h"

namespace chromalyst::exporting::ui {
namespace {

// Room to type beyond the report, as a sheet has.
constexpr int kSpareRows = 20;
// LoadGrid adds kSpareColumns to the widest row but never goes below kLeastColumns: a 3-column
// report gives max(8, 7) = 8 columns, a 10-column one gives 14.
constexpr int kSpareColumns = 4;
constexpr int kLeastColumns = 8;
// Column widths after a load: wide enough for the report's labels, as a
// sheet lets long texts run over, but never wider than a readable line.
constexpr int kNarrowestColumn = 80;
constexpr int kWidestColumn = 360;

// Bijective base 26, like sheet headers: column 0 gives n = 1, so "A"; column 25 gives "Z"; column
// 26 gives n = 27, so 'A' for (26 % 26), then n = 1 gives another 'A', which makes "AA".
QString ColumnName(int column) {
  QString name;
  for (int n = column + 1; n > 0; n = (n - 1) / 26) name.prepend(QChar(u'A' + (n - 1) % 26));
  return name;
}

// Takes the whole file as raw bytes with no text decoding. An open failure throws Error with the
// path and Qt's reason, and FormActivate catches it.
std::string ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw Error("Cannot open file \"" + path.toStdString() + "\". " +
                file.errorString().toStdString());
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

TExcelForm::TExcelForm(QWidget* mainWindow, desktop::IDialogs& dialogs,
                       std::function<QString()> exportFile)
    : QDialog(mainWindow), dialogs_(dialogs), exportFile_(std::move(exportFile)) {
  setObjectName(QStringLiteral("ExcelForm"));
  setWindowTitle(QStringLiteral("Microsoft Excel"));
  setModal(true);
  resize(DesignWidth, DesignHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  mainMenu_ = new QMenuBar(this);
  mainMenu_->setObjectName(QStringLiteral("MainMenu"));
  layout->setMenuBar(mainMenu_);
  QMenu* file = mainMenu_->addMenu(QStringLiteral("File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  QAction* saveAs = file->addAction(QStringLiteral("Save as ..."));
  saveAs->setObjectName(QStringLiteral("mnuSaveAs"));
  QAction* separator = file->addSeparator();
  separator->setObjectName(QStringLiteral("mnuSeparator"));
  QAction* exit = file->addAction(QStringLiteral("Exit"));
  exit->setObjectName(QStringLiteral("mnuExit"));
  // Save as runs through Guarded. Exit only calls close(), which closeEvent turns into the save
  // question.
  connect(saveAs, &QAction::triggered, this, Guarded([this] { mnuSaveAsClick(); }));
  connect(exit, &QAction::triggered, this, [this] { close(); });

  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("OLE"));
  // Spare columns start at kNarrowestColumn, the same floor that LoadGrid's clamp gives loaded
  // columns.
  grid_->horizontalHeader()->setDefaultSectionSize(kNarrowestColumn);
  grid_->setWordWrap(false);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  layout->addWidget(grid_);
  // Each edit re-aligns its cell, so a typed number turns right-aligned. LoadGrid blocks this
  // signal and aligns new items itself.
  connect(grid_, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* item) { AlignCell(item); });
  grid_->installEventFilter(this);

  timerExit_ = new QTimer(this);
  timerExit_->setObjectName(QStringLiteral("TimerExit"));
  // A failed load closes the window from the event loop right after showing, not from inside
  // showEvent.
  timerExit_->setInterval(1);
  connect(timerExit_, &QTimer::timeout, this, Guarded([this] { TimerExitTimer(); }));

  saveDialog_ = {.name = QStringLiteral("SaveDialog"),
                 .title = QStringLiteral("Save as..."),
                 .filters = {QStringLiteral("Microsoft Excel (*.xlsx)"),
                             QStringLiteral("Text (*.txt)"), QStringLiteral("All files (*.*)")},
                 .defaultSuffix = QStringLiteral("xlsx"),
                 .fileName = QStringLiteral("Chromalyst.xlsx"),
                 .picturePreview = false};
}

void TExcelForm::PlaceOverMainWindow() {
  // The offset puts the dialog's centre on the main window's centre. Without a parent the position
  // is left alone.
  if (QWidget* main = parentWidget()) move(main->geometry().center() - rect().center());
}

void TExcelForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A fresh showing must not inherit a stuck closing flag, or reject would ignore every close.
  closing_ = false;
  FormActivate();
}

void TExcelForm::FormActivate() {
  try {
    // The chain is path, bytes, rows, grid. Any std::exception along it lands in the catch below,
    // and workbookLoaded_ stays false.
    LoadGrid(ReadTabSeparated(ReadFileBytes(exportFile_())));
    resize(width(), LoadedHeight);
    workbookLoaded_ = true;
  } catch (const std::exception&) {
    dialogs_.Message(this, QStringLiteral("Error"),
                     QStringLiteral("Impossible start Microsoft Excel"), desktop::DialogIcon::Error,
                     desktop::DialogButtons::Ok);
    workbookLoaded_ = false;
    timerExit_->start();
  }
}

// The QSignalBlocker keeps itemChanged quiet while the grid is rebuilt. Five report rows give 25
// grid rows.
void TExcelForm::LoadGrid(const SheetRows& rows) {
  int columns = 0;
  for (const auto& row : rows) columns = std::max(columns, static_cast<int>(row.size()));
  const QSignalBlocker quiet(grid_);
  grid_->clear();
  grid_->setRowCount(static_cast<int>(rows.size()) + kSpareRows);
  grid_->setColumnCount(std::max(kLeastColumns, columns + kSpareColumns));
  QStringList names;
  for (int c = 0; c < grid_->columnCount(); ++c) names << ColumnName(c);
  grid_->setHorizontalHeaderLabels(names);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      // Empty cells get no item at all. GridRows reads a missing item as "".
      if (rows[r][c].empty()) continue;
      auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
      AlignCell(item);
      grid_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  // Columns are fitted to their contents and then held within [80, 360]. A label needing 500
  // pixels gets 360, and an empty column gets 80.
  grid_->resizeColumnsToContents();
  for (int c = 0; c < grid_->columnCount(); ++c)
    grid_->setColumnWidth(c, std::clamp(grid_->columnWidth(c), kNarrowestColumn, kWidestColumn));
}

void TExcelForm::AlignCell(QTableWidgetItem* item) const {
  // A cell counts as a number only when CellNumber accepts its text under format_, the separator
  // set by SetFormatSettings.
  const bool number = CellNumber(item->text().toStdString(), format_).has_value();
  const Qt::Alignment alignment = (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  // Setting the alignment fires itemChanged, which calls AlignCell again. This comparison ends
  // that second call.
  if (item->textAlignment() != static_cast<int>(alignment)) item->setTextAlignment(alignment);
}

// Text in only A1 and C2 gives {"x"}, {"", "", "y"}: trailing empty cells and rows, the spare ones
// included, are dropped.
SheetRows TExcelForm::GridRows() const {
  SheetRows rows(static_cast<std::size_t>(grid_->rowCount()));
  for (int r = 0; r < grid_->rowCount(); ++r) {
    auto& row = rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < grid_->columnCount(); ++c) {
      const QTableWidgetItem* item = grid_->item(r, c);
      row.push_back(item != nullptr ? item->text().toStdString() : std::string());
    }
    while (!row.empty() && row.back().empty()) row.pop_back();
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

bool TExcelForm::SaveGrid(const QString& path) {
  // An edit still open in the grid belongs to the document.
  if (QWidget* editor = grid_->focusWidget(); editor != nullptr && editor != grid_)
    grid_->setFocus();
  // The suffix test ignores case, so ".TXT" also gives text. Every other name is written as xlsx.
  // A failure is reported in language_ and returns false, which keeps the window open.
  try {
    const SheetRows rows = GridRows();
    if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
      files::WriteFileAtomically(path.toStdString(), TabSeparatedText(rows));
    else
      WriteXlsx(path.toStdString(), rows, format_);
    return true;
  } catch (const std::exception& e) {
    desktop::ShowErrorReport(dialogs_, this,
                             QString::fromStdString(files::ErrorText(e, language_)));
    return false;
  }
}

void TExcelForm::mnuSaveAsClick() {
  const std::optional<QString> path = dialogs_.SaveFileName(this, saveDialog_);
  // A cancelled dialog changes nothing.
  if (!path) return;
  desktop::FollowChosenFolder(*path);
  // The dialog keeps the name chosen last, with its folder.
  saveDialog_.fileName = *path;
  SaveGrid(*path);
}

void TExcelForm::TimerExitTimer() {
  timerExit_->stop();
  close();
}

bool TExcelForm::FormCloseQuery() {
  // With nothing loaded there is nothing to lose, so the window closes without asking.
  if (!workbookLoaded_) {
    DestroyObject();
    return true;
  }
  const QString text = QStringLiteral("Save changes to \"%1\"?").arg(saveDialog_.fileName);
  switch (dialogs_.Message(this, QStringLiteral("Confirm"), text, desktop::DialogIcon::Question,
                           desktop::DialogButtons::YesNoCancel)) {
    case desktop::DialogAnswer::Yes:
      // An absolute path from Save as passes through unchanged. The default bare name is resolved
      // against the current folder. If the save fails, the window stays open.
      if (!SaveGrid(QDir::current().absoluteFilePath(saveDialog_.fileName))) return false;
      DestroyObject();
      return true;
    case desktop::DialogAnswer::No:
      DestroyObject();
      return true;
    // Cancel, and any other answer, keeps the window open.
    default:
      return false;
  }
}

// Clears the grid with signals blocked. workbookLoaded_ = false makes a later close skip the
// question.
void TExcelForm::DestroyObject() {
  const QSignalBlocker quiet(grid_);
  grid_->clear();
  grid_->setRowCount(0);
  grid_->setColumnCount(0);
  workbookLoaded_ = false;
}

void TExcelForm::reject() {
  // A reject that arrives while FormCloseQuery is still running returns at once, so the question
  // is never stacked.
  if (closing_) return;
  closing_ = true;
  const bool mayClose = FormCloseQuery();
  closing_ = false;
  if (mayClose) QDialog::reject();
}

bool TExcelForm::eventFilter(QObject* watched, QEvent* event) {
  // Delete empties the chosen cells, as in a spreadsheet; a cell being
  // edited has its own editor, which gets the key instead.
  if (watched == grid_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    // setText fires itemChanged, so each emptied cell returns to left alignment. Returning true
    // consumes the key.
    for (QTableWidgetItem* item : grid_->selectedItems()) item->setText(QString());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TExcelForm::closeEvent(QCloseEvent* event) {
  // Every way of closing (menu, close box, Escape, timer) asks the same way.
  event->ignore();
  reject();
}

}  // namespace chromalyst::exporting::ui
