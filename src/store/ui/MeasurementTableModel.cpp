/*
 * Backs the library table with rows read page by page from a Store. Show and Reload call Load,
 * which resets the model, freezes a snapshot filter whose end is the load time, and reads the
 * count and the first kPageSize rows. fetchMore then appends further pages at offset_ until
 * offset_ reaches total_. rows_ and ids_ grow together, and ids_ keeps fetchMore from appending a
 * measurement twice. Every store read goes through Read, so a failure goes to the error handler
 * and the rows already read stay in place.
 */
#include "store/ui/MeasurementTableModel.h"

#include <algorithm>
#include <exception>

#include "store/TimeText.h"
#include "store/ui/LibraryColumns.h"

namespace chromalyst::store::ui {
namespace {

using Kind = LibraryColumn::Kind;

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

MeasurementTableModel::MeasurementTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void MeasurementTableModel::SetErrorHandler(std::function<void(const std::string&)> handler) {
  onError_ = std::move(handler);
}

void MeasurementTableModel::SetLanguage(language::Language lang) {
  language_ = lang;
  // Only the headings depend on the language; cell text does not, so no dataChanged is emitted.
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void MeasurementTableModel::SetFormatSettings(const format::FormatSettings& settings) {
  settings_ = settings;
  // Quantity cells are formatted with the settings, so every cell is refreshed. index() on an
  // empty model would give invalid indexes, hence the check.
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void MeasurementTableModel::Show(Store* library, const Filter& filter, const Sort& sort) {
  library_ = library;
  filter_ = filter;
  sort_ = sort;
  Load();
}

void MeasurementTableModel::Reload() {
  Load();
}

void MeasurementTableModel::Load() {
  beginResetModel();
  rows_.clear();
  ids_.clear();
  total_ = 0;
  // offset_ counts rows read from the store, not rows kept, so it can run ahead of rows_.size()
  // once fetchMore drops duplicates.
  offset_ = 0;
  snapshot_ = filter_;
  // The end of the snapshot: now, or the filter's own end when earlier.
  const std::int64_t now = NowUtcMs();
  // A filter ending tomorrow still stops at load time, so measurements stored later never enter
  // pages read afterwards; a filter ending yesterday keeps its own end.
  snapshot_.untilMs = filter_.untilMs ? std::min(*filter_.untilMs, now) : now;
  if (library_ != nullptr) {
    // If Count succeeds and Page then throws, total_ is set while offset_ is still 0, so
    // canFetchMore stays true and the view retries from the first page.
    Read([&] {
      total_ = library_->Count(snapshot_);
      std::vector<Measurement> page = library_->Page(snapshot_, sort_, 0, kPageSize);
      offset_ = static_cast<std::int64_t>(page.size());
      for (Measurement& m : page) {
        ids_.insert(m.id);
        rows_.push_back(std::move(m));
      }
    });
  }
  // The begin/end pair brackets the whole read, so views never see rows_ half filled.
  endResetModel();
}

bool MeasurementTableModel::Read(const std::function<void()>& read) {
  try {
    read();
    return true;
  } catch (const std::exception& e) {
    if (onError_) onError_(e.what());
    return false;
  }
}

int MeasurementTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MeasurementTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(LibraryColumns().size());
}

QVariant MeasurementTableModel::data(const QModelIndex& index, int role) const {
  // The row check keeps Row's at() from throwing on an index left over from before a reset.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const LibraryColumn& column = LibraryColumns().at(static_cast<std::size_t>(index.column()));
  if (role == Qt::TextAlignmentRole) {
    const bool number = column.kind == Kind::Id || column.kind == Kind::Quantity;
    return QVariant::fromValue(Qt::Alignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                                    : Qt::AlignLeft | Qt::AlignVCenter));
  }
  // Tool tips carry the same text as the cell, so a clipped value can be read in full.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  const Measurement& m = Row(index.row());
  switch (column.kind) {
    case Kind::Id:
      return QString::number(m.id);
    case Kind::Taken:
      return Text(FormatLocal(m.takenAtMs));
    case Kind::Sample:
      return Text(m.sample);
    case Kind::Quantity: {
      const std::optional<double>& value = m[column.quantity];
      return value ? FormatQuantity(column.quantity, *value, settings_) : QString();
    }
    case Kind::Unit:
      return Text(m.unit);
    case Kind::Note:
      return Text(m.note);
  }
  return {};
}

QVariant MeasurementTableModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= columnCount()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  return ColumnHeading(LibraryColumns()[static_cast<std::size_t>(section)], language_);
}

bool MeasurementTableModel::canFetchMore(const QModelIndex& parent) const {
  // Only top-level rows page. This is false when there is no library or once offset_ has reached
  // total_.
  return !parent.isValid() && library_ != nullptr && offset_ < total_;
}

void MeasurementTableModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  std::vector<Measurement> page;
  if (!Read([&] { page = library_->Page(snapshot_, sort_, offset_, kPageSize); })) {
    // Setting total_ to offset_ makes canFetchMore false, so the view stops retrying a failing
    // read until the next Load.
    total_ = offset_;  // nothing more can be read: stop asking
    return;
  }
  // offset_ advances by every row read, including the duplicates about to be dropped, so the next
  // page starts after them.
  offset_ += static_cast<std::int64_t>(page.size());
  // An empty page before total_ means fewer rows match now than were counted; lowering total_ ends
  // paging.
  if (page.empty()) total_ = offset_;  // deleted meanwhile
  // A measurement stored late into the snapshot's time moves the rows after
  // it one page further: one already shown is not shown twice.
  std::erase_if(page, [&](const Measurement& m) { return ids_.contains(m.id); });
  if (page.empty()) return;
  const int first = rowCount();
  // Rows are appended after the last one. For example, with 200 rows shown and 150 new ones, rows
  // 200 to 349 are inserted.
  beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
  for (Measurement& m : page) {
    ids_.insert(m.id);
    rows_.push_back(std::move(m));
  }
  endInsertRows();
}

void MeasurementTableModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= columnCount()) return;
  const LibraryColumn& c = LibraryColumns()[static_cast<std::size_t>(column)];
  const std::optional<Sort::By> by = SortOfColumn(c);
  // A column with no store order is left as it is, and no reload happens.
  if (!by) return;
  Sort sort;
  sort.by = *by;
  sort.quantity = c.quantity;
  sort.descending = order == Qt::DescendingOrder;
  // Asking again for the order already shown skips the reload. With no library, Load still runs,
  // which stores the new order for the next Show.
  if (library_ != nullptr && sort.by == sort_.by && sort.quantity == sort_.quantity &&
      sort.descending == sort_.descending) {
    return;
  }
  sort_ = sort;
  Load();
}

}  // namespace chromalyst::store::ui
