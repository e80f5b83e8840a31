#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "export/Sheet.h"
#include "platform/desktop/ui/Dialogs.h"
#include "platform/format/NumberFormat.h"
#include "platform/language/Language.h"

class QAction;
class QMenu;
class QMenuBar;
class QTableWidget;
class QTableWidgetItem;
class QTimer;

namespace chromalyst::exporting::ui {

// The workbook window: our own sheet in place of an embedded spreadsheet
// document. Each showing loads the export file into an editable grid (a tab
// starts a new column, a line a new row, numbers right-aligned); File > "Save
// as ..." writes the grid as an .xlsx workbook, or as tab-separated text when
// the name ends in ".txt"; closing asks whether to save the changes. Shown
// modally by the export, placed over the middle of the main window.
class TExcelForm final : public QDialog {
  Q_OBJECT

 public:
  static constexpr int DesignWidth = 800;
  static constexpr int DesignHeight = 570;
  static constexpr int LoadedHeight = 600;

  // `exportFile` gives the path of the file each showing loads.
  TExcelForm(QWidget* mainWindow, desktop::IDialogs& dialogs, std::function<QString()> exportFile);

  QMenuBar* MainMenu() const { return mainMenu_; }
  // The file the export writes and each showing loads.
  QString ExportFile() const { return exportFile_(); }
  QTableWidget* OLE() const { return grid_; }
  bool WorkbookLoaded() const { return workbookLoaded_; }
  // Decides which cells are numbers: the separator the report was written with.
  void SetFormatSettings(const format::FormatSettings& settings) { format_ = settings; }
  // The language of the texts of failed saves.
  void SetLanguage(language::Language language) { language_ = language; }

  // Centres the window on its main window before it is shown.
  void PlaceOverMainWindow();

  // The grid as rows of text, without the empty cells and rows at its end.
  SheetRows GridRows() const;

  void mnuSaveAsClick();
  void TimerExitTimer();

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormActivate();
  void LoadGrid(const SheetRows& rows);
  void AlignCell(QTableWidgetItem* item) const;
  // Writes the grid to `path`; false (after the general error report) when
  // that failed.
  bool SaveGrid(const QString& path);
  // The closing question; true when the window may close.
  bool FormCloseQuery();
  void DestroyObject();

  desktop::IDialogs& dialogs_;
  std::function<QString()> exportFile_;
  format::FormatSettings format_;
  language::Language language_ = language::Language::English;
  QMenuBar* mainMenu_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QTimer* timerExit_ = nullptr;
  desktop::SaveDialogOptions saveDialog_;
  bool workbookLoaded_ = false;
  bool closing_ = false;
};

}  // namespace chromalyst::exporting::ui
