/*
 * The library window: a measurement table paged by MeasurementTableModel, filter controls,
 * statistics, trend and stabilisation panels, and controls for choosing the library. Filter edits
 * either restart searchPause_ or apply at once, and ApplyFilter hands the model a new Filter built
 * by ChosenFilter. Each model reset or selection change runs UpdateSummaries, which sums the
 * selected rows itself or, when none are selected, has the Store sum the whole snapshot. Stored
 * measurements arrive through NotifyStored and refresh the table only when that would not move
 * what the user is looking at. Handlers run through Run, so a StoreError shows in red in the
 * status line.
 */
#include "store/ui/TLibraryForm.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ErrorBoundary.h"
#include "platform/language/Texts.h"
#include "store/ui/LibraryChoice.h"
#include "store/ui/LibraryColumns.h"
#include "store/ui/LibraryStatsPanel.h"
#include "store/ui/MeasurementTableModel.h"
#include "store/ui/Named.h"
#include "store/ui/StabilisationPanel.h"
#include "store/ui/TrendPanel.h"

namespace chromalyst::store::ui {
namespace {

using language::Text;

// What the search field means as a sample pattern: a part of the name,
// unless it holds a wildcard of its own.
std::string SamplePattern(const QString& typed) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) return {};
  if (text.contains(u'*') || text.contains(u'?')) return text.toStdString();
  // Wildcards are added only when the user typed none: lamp becomes *lamp*, while lamp? is passed
  // as typed, and blank text gives an empty pattern.
  return "*" + text.toStdString() + "*";
}

}  // namespace

TLibraryForm::TLibraryForm(QWidget* parent, desktop::IDialogs& dialogs, LibraryChoice& choice,
                           LibraryHooks hooks)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), choice_(choice), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("LibraryForm"));
  // The model must exist before Build, which hands it to the table. Its read failures go to the
  // status line in red.
  model_ = new MeasurementTableModel(this);
  model_->SetErrorHandler(
      [this](const std::string& what) { Report(QString::fromStdString(what), true); });
  // Build comes before Connect, which wires signals of the widgets and panels Build creates, and
  // before ApplyTexts, which sets their text.
  Build();
  Connect();
  ApplyTexts();
  resize(1240, 780);
}

TLibraryForm::~TLibraryForm() = default;

void TLibraryForm::Build() {
  lblLibrary = Named(new QLabel(this), "lblLibrary");
  EdtLibrary = Named(new QLineEdit(this), "EdtLibrary");
  lblLibrary->setBuddy(EdtLibrary);
  btnLibraryUse = Named(new QPushButton(this), "btnLibraryUse");
  btnLibraryDefault = Named(new QPushButton(this), "btnLibraryDefault");
  auto* libraryRow = new QHBoxLayout;
  libraryRow->addWidget(lblLibrary);
  libraryRow->addWidget(EdtLibrary, 1);
  libraryRow->addWidget(btnLibraryUse);
  libraryRow->addWidget(btnLibraryDefault);

  lblSearch = Named(new QLabel(this), "lblSearch");
  EdtSearch = Named(new QLineEdit(this), "EdtSearch");
  EdtSearch->setClearButtonEnabled(true);
  lblSearch->setBuddy(EdtSearch);
  ChkSince = Named(new QCheckBox(this), "ChkSince");
  DateSince =
      Named(new QDateTimeEdit(QDateTime(QDate::currentDate(), QTime(0, 0)), this), "DateSince");
  ChkUntil = Named(new QCheckBox(this), "ChkUntil");
  DateUntil = Named(new QDateTimeEdit(QDateTime(QDate::currentDate(), QTime(23, 59, 59)), this),
                    "DateUntil");
  for (QDateTimeEdit* date : {DateSince, DateUntil}) {
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    date->setEnabled(false);
  }
  btnRefresh = Named(new QPushButton(this), "btnRefresh");
  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(lblSearch);
  filterRow->addWidget(EdtSearch, 1);
  filterRow->addSpacing(12);
  filterRow->addWidget(ChkSince);
  filterRow->addWidget(DateSince);
  filterRow->addWidget(ChkUntil);
  filterRow->addWidget(DateUntil);
  filterRow->addWidget(btnRefresh);

  auto* split = Named(new QSplitter(Qt::Horizontal, this), "SplitLibrary");
  split->addWidget(BuildTablePane());
  split->addWidget(BuildSummaryPane());
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);

  lblLibraryStatus = Named(new QLabel(this), "lblLibraryStatus");
  lblLibraryStatus->setWordWrap(true);
  lblLibraryStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(libraryRow);
  layout->addLayout(filterRow);
  layout->addWidget(split, 1);
  layout->addWidget(lblLibraryStatus);
}

QWidget* TLibraryForm::BuildTablePane() {
  auto* pane = Named(new QWidget(this), "PanelMeasurements");
  GridMeasurements = Named(new QTableView(pane), "GridMeasurements");
  GridMeasurements->setModel(model_);
  GridMeasurements->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridMeasurements->setSelectionMode(QAbstractItemView::ExtendedSelection);
  GridMeasurements->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridMeasurements->verticalHeader()->hide();
  GridMeasurements->verticalHeader()->setDefaultSectionSize(
      GridMeasurements->fontMetrics().height() + 6);
  GridMeasurements->horizontalHeader()->setStretchLastSection(true);
  // The indicator is set before sorting is enabled, because enabling sorting asks the model to
  // sort by the current indicator; the model's order then matches it from the start.
  GridMeasurements->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
  GridMeasurements->setSortingEnabled(true);
  GridMeasurements->setWordWrap(false);
  lblCount = Named(new QLabel(pane), "lblCount");
  btnShow = Named(new QPushButton(pane), "btnShow");
  btnReference = Named(new QPushButton(pane), "btnReference");
  // The button is shown only when a reference hook was given.
  btnReference->setVisible(static_cast<bool>(hooks_.useAsReference));
  btnExport = Named(new QPushButton(pane), "btnExport");
  btnDelete = Named(new QPushButton(pane), "btnDelete");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblCount, 1);
  buttons->addWidget(btnShow);
  buttons->addWidget(btnReference);
  buttons->addWidget(btnExport);
  buttons->addWidget(btnDelete);
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(GridMeasurements, 1);
  layout->addLayout(buttons);
  return pane;
}

QWidget* TLibraryForm::BuildSummaryPane() {
  auto* pane = Named(new QWidget(this), "PanelSummary");
  Stats = new LibraryStatsPanel(pane);
  Trend = new TrendPanel(pane);
  Stability = new StabilisationPanel(pane);
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Stats);
  layout->addWidget(Trend, 1);
  layout->addWidget(Stability);
  return pane;
}

void TLibraryForm::Connect() {
  searchPause_.setSingleShot(true);
  // Typing restarts a 300 ms single-shot timer, so the filter is applied once typing pauses; Enter
  // stops the timer and applies at once.
  searchPause_.setInterval(300);
  storedPause_.setSingleShot(true);
  // Stores within one second are gathered into one refresh or count update.
  storedPause_.setInterval(1000);
  connect(&searchPause_, &QTimer::timeout, this, [this] { Run([this] { ApplyFilter(); }); });
  connect(EdtSearch, &QLineEdit::textChanged, this, [this] { searchPause_.start(); });
  connect(EdtSearch, &QLineEdit::returnPressed, this, [this] {
    searchPause_.stop();
    Run([this] { ApplyFilter(); });
  });
  for (QCheckBox* check : {ChkSince, ChkUntil}) {
    connect(check, &QCheckBox::toggled, this, [this] {
      // Both fields are set from both boxes, so one handler serves either box. A tick applies at
      // once, while date edits wait for the pause.
      DateSince->setEnabled(ChkSince->isChecked());
      DateUntil->setEnabled(ChkUntil->isChecked());
      Run([this] { ApplyFilter(); });
    });
  }
  for (QDateTimeEdit* date : {DateSince, DateUntil}) {
    connect(date, &QDateTimeEdit::dateTimeChanged, this, [this] { searchPause_.start(); });
  }
  connect(btnRefresh, &QPushButton::clicked, this, [this] { Run([this] { Refresh(); }); });
  connect(GridMeasurements->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { Run([this] { SelectionChanged(); }); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    // A page is few rows: the columns fit what it holds.
    GridMeasurements->resizeColumnsToContents();
    Run([this] {
      UpdateCount();
      UpdateSummaries();
    });
  });
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { UpdateCount(); });
  connect(&storedPause_, &QTimer::timeout, this, [this] {
    // The view counts as at the newest rows only when it is scrolled to the top and sorted by
    // time, newest first. Only then, with nothing selected, can a refresh add rows without moving
    // what the user sees. Otherwise just the count updates, showing newSince_ as pending. With no
    // library open, it always refreshes, which tries to open one.
    const bool atNewest = GridMeasurements->verticalScrollBar()->value() == 0 &&
                          model_->Order().by == Sort::By::Time && model_->Order().descending;
    if (!library_ || (atNewest && GridMeasurements->selectionModel()->selection().isEmpty())) {
      Run([this] { Refresh(); });
    } else {
      UpdateCount();
    }
  });
  Trend->OnQuantityChanged([this] { Run([this] { UpdateSummaries(); }); });
  Stability->OnSettingsChanged([this] { Run([this] { UpdateSummaries(); }); });
  connect(btnShow, &QPushButton::clicked, this, [this] { Run([this] { ShowInMainWindow(); }); });
  connect(GridMeasurements, &QTableView::doubleClicked, this,
          [this] { Run([this] { ShowInMainWindow(); }); });
  connect(btnReference, &QPushButton::clicked, this, [this] { Run([this] { UseAsReference(); }); });
  connect(btnDelete, &QPushButton::clicked, this, [this] { Run([this] { DeleteSelected(); }); });
  connect(btnExport, &QPushButton::clicked, this, [this] { Run([this] { ExportChosen(); }); });
  connect(btnLibraryUse, &QPushButton::clicked, this,
          [this] { Run([this] { UseTypedLibrary(); }); });
  connect(EdtLibrary, &QLineEdit::returnPressed, this,
          [this] { Run([this] { UseTypedLibrary(); }); });
  connect(btnLibraryDefault, &QPushButton::clicked, this,
          [this] { Run([this] { UseDefaultLibrary(); }); });
  connect(&choice_, &LibraryChoice::Changed, this, [this] { Run([this] { LibraryChosen(); }); });
}

void TLibraryForm::SetLanguage(language::Language lang) {
  language_ = lang;
  ApplyTexts();
}

void TLibraryForm::SetFormatSettings(const format::FormatSettings& settings) {
  settings_ = settings;
  model_->SetFormatSettings(settings);
  Stats->SetFormatSettings(settings);
  Stability->SetFormatSettings(settings);
}

void TLibraryForm::ApplyTexts() {
  const auto text = [this](Text key) { return LibraryText(key, language_); };
  // The title names the library in its shown form, so ShowChoice calls this again after the choice
  // changes.
  setWindowTitle(text(Text::LibraryTitle) + QStringLiteral(" \u2014 ") +
                 QString::fromStdString(choice_.Current().Shown()));
  lblLibrary->setText(text(Text::LibraryLocationCaption));
  EdtLibrary->setToolTip(text(Text::LibraryLocationHint));
  btnLibraryUse->setText(text(Text::LibraryUse));
  btnLibraryDefault->setText(text(Text::LibraryDefault));
  lblSearch->setText(text(Text::CaptureSampleCaption));
  EdtSearch->setToolTip(text(Text::LibrarySearchHint));
  ChkSince->setText(text(Text::LibrarySince));
  ChkUntil->setText(text(Text::LibraryUntil));
  btnRefresh->setText(text(Text::LibraryRefresh));
  btnShow->setText(text(Text::LibraryShow));
  btnReference->setText(text(Text::LibraryReference));
  btnExport->setText(text(Text::LibraryExport));
  btnDelete->setText(text(Text::LibraryDelete));
  model_->SetLanguage(language_);
  Stats->SetLanguage(language_);
  Trend->SetLanguage(language_);
  Stability->SetLanguage(language_);
  // The count line is translated text too, so it is rebuilt here.
  UpdateCount();
}

void TLibraryForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Measurements stored while the window was hidden are picked up when it is next shown.
  if (stale_) Run([this] { Refresh(); });
}

void TLibraryForm::ShowLibrary() {
  show();
  raise();
  activateWindow();
}

void TLibraryForm::ChooseLibrary() {
  ShowLibrary();
  EdtLibrary->setFocus();
  EdtLibrary->selectAll();
}

void TLibraryForm::NotifyStored(int count) {
  newSince_ += count;
  // While hidden no timer runs; stale_ defers the refresh to showEvent.
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  // The timer is not restarted while running, so a steady stream of stores still refreshes once a
  // second instead of waiting for a pause.
  if (!storedPause_.isActive()) storedPause_.start();
}

void TLibraryForm::Refresh() {
  stale_ = false;
  newSince_ = 0;
  // The library is opened on first need, and again after an open that failed.
  if (!library_) OpenLibrary();
  ApplyFilter();
}

void TLibraryForm::ShowChoice() {
  // The connection without its password, ready to edit; the title shows it
  // masked.
  EdtLibrary->setText(QString::fromStdString(choice_.Current().Kept()));
  ApplyTexts();
}

void TLibraryForm::OpenLibrary() {
  // Resetting first means a failed open leaves no library, and the table shows none.
  library_.reset();
  ShowChoice();
  try {
    // Looking makes no library: the first capture does.
    library_ = Store::Open(choice_.Current(), OpenMode::ExistingOnly);
    Report({}, false);
  } catch (const StoreError& e) {
    // A missing library is not reported as a failure, since opening here never creates one.
    if (e.failure() != Failure::NoLibrary) Report(QString::fromUtf8(e.what()), true);
  }
}

Filter TLibraryForm::ChosenFilter() const {
  Filter filter;
  filter.sample = SamplePattern(EdtSearch->text());
  if (ChkSince->isChecked()) filter.sinceMs = DateSince->dateTime().toMSecsSinceEpoch();
  if (ChkUntil->isChecked()) {
    // The field shows whole seconds: the last one shown is included whole.
    const std::int64_t until = DateUntil->dateTime().toMSecsSinceEpoch();
    // Rounds up to the last millisecond of the shown second: for example, 5000 gives 5999.
    filter.untilMs = until - until % 1000 + 999;
  }
  return filter;
}

void TLibraryForm::ApplyFilter() {
  newSince_ = 0;
  // The current sort order is kept. newSince_ resets because the new snapshot includes everything
  // stored so far.
  model_->Show(library_.get(), ChosenFilter(), model_->Order());
}

void TLibraryForm::UpdateCount() {
  if (!library_) {
    lblCount->setText(LibraryText(Text::LibraryNone, language_));
  } else {
    QString text = LibraryText(Text::LibraryCount, language_)
                       .arg(QLocale().toString(static_cast<qlonglong>(model_->Total())))
                       .arg(QLocale().toString(static_cast<qlonglong>(model_->Fetched())));
    // Measurements stored since the snapshot and not yet shown appear as +N.
    if (newSince_ > 0) text += QStringLiteral("  +%1 \u21bb").arg(newSince_);
    lblCount->setText(text);
  }
  const QModelIndexList rows = GridMeasurements->selectionModel()->selectedRows();
  // Show and Reference need exactly one selected row; Export depends on the total, not on the
  // selection.
  btnShow->setEnabled(rows.size() == 1);
  btnReference->setEnabled(rows.size() == 1);
  btnDelete->setEnabled(!rows.isEmpty());
  btnExport->setEnabled(library_ != nullptr && model_->Total() > 0);
}

void TLibraryForm::SelectionChanged() {
  UpdateCount();
  UpdateSummaries();
}

std::vector<const Measurement*> TLibraryForm::SelectedRows() const {
  std::vector<const Measurement*> rows;
  for (const QModelIndex& index : GridMeasurements->selectionModel()->selectedRows()) {
    // These point into the model's rows_ and hold only until the model next loads or appends rows,
    // so callers must use them at once.
    rows.push_back(&model_->Row(index.row()));
  }
  return rows;
}

std::vector<std::int64_t> TLibraryForm::SelectedIds() const {
  std::vector<std::int64_t> ids;
  for (const Measurement* m : SelectedRows()) ids.push_back(m->id);
  return ids;
}

void TLibraryForm::UpdateSummaries() {
  const Quantity quantity = Trend->Chosen();
  std::vector<const Measurement*> rows = SelectedRows();
  std::vector<TimedValue> series;
  if (!rows.empty()) {
    Stats->Show(SummariseRows(rows), static_cast<std::int64_t>(rows.size()), true);
    // Sorting by time, with ties broken by id, puts the series in time order whatever order the
    // rows were selected in.
    std::sort(rows.begin(), rows.end(), [](const Measurement* a, const Measurement* b) {
      return a->takenAtMs != b->takenAtMs ? a->takenAtMs < b->takenAtMs : a->id < b->id;
    });
    for (const Measurement* m : rows) {
      // Only measurements that have the chosen quantity join the series.
      if ((*m)[quantity]) series.push_back({m->takenAtMs, m->id, *(*m)[quantity]});
    }
  } else if (library_) {
    // Every measurement shown, summed up by the library itself.
    Store::Overview overview = library_->Survey(model_->Snapshot(), kSummedQuantities, quantity);
    Summaries summaries{};
    // overview.summaries follows kSummedQuantities order, so it is re-indexed here by quantity
    // into Summaries.
    for (std::size_t i = 0; i < overview.summaries.size(); ++i) {
      summaries[static_cast<std::size_t>(kSummedQuantities[i])] = overview.summaries[i];
    }
    Stats->Show(summaries, model_->Total(), false);
    series = std::move(overview.series);
  } else {
    Stats->Clear();
  }
  // Both branches feed the judgement the same way; with nothing to show, the series is empty.
  const StabilisationJudgement judgement = JudgeStabilisation(series, Stability->Settings());
  Trend->Show(series, judgement.readings);
  Stability->Show(judgement, quantity);
}

void TLibraryForm::Report(const QString& text, bool failure) {
  lblLibraryStatus->setText(text);
  QPalette palette = lblLibraryStatus->palette();
  palette.setColor(QPalette::WindowText, failure ? Qt::red : Qt::black);
  lblLibraryStatus->setPalette(palette);
}

void TLibraryForm::Run(const std::function<void()>& command) {
  RunGuarded([&] {
    try {
      // Only StoreError is turned into a status message here; other exceptions pass on to
      // RunGuarded.
      command();
    } catch (const StoreError& e) {
      Report(QString::fromUtf8(e.what()), true);
    }
  });
}

}  // namespace chromalyst::store::ui
