#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/format/NumberFormat.h"
#include "platform/language/Language.h"
#include "store/Store.h"

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace chromalyst::desktop {
class IDialogs;
}

namespace chromalyst::store::ui {

class LibraryChoice;
class LibraryStatsPanel;
class MeasurementTableModel;
class StabilisationPanel;
class TrendPanel;

// What the library window asks of the main window.
struct LibraryHooks {
  // Shows a stored measurement as if its frame had just arrived.
  std::function<void(const Measurement&)> showInMainWindow;
  // Makes a stored measurement the reference; empty: the command is hidden.
  std::function<void(std::int64_t id)> useAsReference;
};

// The measurement library window: the measurements in a table read a page at
// a time (sortable by every column but unit and note, searched by sample
// name, limited to a time range); for the rows selected, or for every
// measurement shown when none is: statistics, a trend of a quantity over
// time and the stabilisation indicator; show in the main window, use as
// reference, export, delete. The library it shows is chosen at its top.
class TLibraryForm final : public QWidget {
 public:
  TLibraryForm(QWidget* parent, desktop::IDialogs& dialogs, LibraryChoice& choice,
               LibraryHooks hooks);
  ~TLibraryForm() override;

  void SetLanguage(language::Language lang);
  void SetFormatSettings(const format::FormatSettings& settings);

  // Shows the window in front, with the library as it is now.
  void ShowLibrary();
  // The library field, ready to type another library into.
  void ChooseLibrary();
  // Measurements were stored meanwhile: shown at once while the table shows
  // the newest measurements and none is selected; otherwise counted until
  // the next refresh.
  void NotifyStored(int count);
  // Reads the library again: the count, the table from its start and what
  // is summed up.
  void Refresh();

  MeasurementTableModel& Model() { return *model_; }
  // The library open in the window; null when there is none yet.
  Store* Library() { return library_.get(); }
  // The filter the fields make (before the snapshot's end is added).
  Filter ChosenFilter() const;

  QLabel* lblLibrary = nullptr;
  QLineEdit* EdtLibrary = nullptr;
  QPushButton* btnLibraryUse = nullptr;
  QPushButton* btnLibraryDefault = nullptr;
  QLabel* lblSearch = nullptr;
  QLineEdit* EdtSearch = nullptr;
  QCheckBox* ChkSince = nullptr;
  QDateTimeEdit* DateSince = nullptr;
  QCheckBox* ChkUntil = nullptr;
  QDateTimeEdit* DateUntil = nullptr;
  QPushButton* btnRefresh = nullptr;
  QTableView* GridMeasurements = nullptr;
  QLabel* lblCount = nullptr;
  QPushButton* btnShow = nullptr;
  QPushButton* btnReference = nullptr;
  QPushButton* btnExport = nullptr;
  QPushButton* btnDelete = nullptr;
  QLabel* lblLibraryStatus = nullptr;
  LibraryStatsPanel* Stats = nullptr;
  TrendPanel* Trend = nullptr;
  StabilisationPanel* Stability = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  QWidget* BuildTablePane();
  QWidget* BuildSummaryPane();
  void Connect();
  void ApplyTexts();
  // Opens the library chosen; none when it does not exist yet.
  void OpenLibrary();
  void ShowChoice();
  void ApplyFilter();
  void SelectionChanged();
  void UpdateCount();
  void UpdateSummaries();
  std::vector<const Measurement*> SelectedRows() const;
  std::vector<std::int64_t> SelectedIds() const;
  // A line under the table: what a command did, or why it failed.
  void Report(const QString& text, bool failure);
  // Runs a command of the window; a library failure is reported under the table.
  void Run(const std::function<void()>& command);

  // LibraryCommands.cpp
  void ShowInMainWindow();
  void UseAsReference();
  void DeleteSelected();
  void ExportChosen();
  void UseTypedLibrary();
  void UseDefaultLibrary();
  void LibraryChosen();

  desktop::IDialogs& dialogs_;
  LibraryChoice& choice_;
  LibraryHooks hooks_;
  std::unique_ptr<Store> library_;
  MeasurementTableModel* model_ = nullptr;
  language::Language language_ = language::Language::English;
  format::FormatSettings settings_;
  QTimer searchPause_;         // the search applies when typing pauses
  QTimer storedPause_;         // stored measurements are shown at most once a second
  std::int64_t newSince_ = 0;  // stored since the table was read
  bool stale_ = true;          // stored meanwhile while hidden, or never read
};

}  // namespace chromalyst::store::ui
