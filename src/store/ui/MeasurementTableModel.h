#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/format/NumberFormat.h"
#include "platform/language/Language.h"
#include "store/Store.h"

namespace chromalyst::store::ui {

// The library's measurements as a table that reads them a page at a time:
// opening it counts the chosen measurements and reads the first page; the
// view asks for more (canFetchMore/fetchMore) as it scrolls. Nothing reads
// the whole library.
//
// What it shows is a snapshot: the measurements stored up to the moment it
// was (re)loaded, so that measurements recorded meanwhile do not shift the
// pages under it; Reload() takes a new snapshot.
class MeasurementTableModel final : public QAbstractTableModel {
 public:
  static constexpr int kPageSize = 200;

  explicit MeasurementTableModel(QObject* parent = nullptr);

  // What a failed read tells the user; the model then shows what it has.
  void SetErrorHandler(std::function<void(const std::string&)> handler);
  void SetLanguage(language::Language lang);
  void SetFormatSettings(const format::FormatSettings& settings);

  // Shows the measurements `filter` chooses from `library` (not owned; null
  // for none), in `sort` order, as of now.
  void Show(Store* library, const Filter& filter, const Sort& sort);
  // The same choice again, as of now.
  void Reload();

  // The chosen measurements of the snapshot, and how many are read so far.
  std::int64_t Total() const { return total_; }
  std::int64_t Fetched() const { return static_cast<std::int64_t>(rows_.size()); }
  // The filter with the snapshot's end: what the table holds, read or not.
  const Filter& Snapshot() const { return snapshot_; }
  const Sort& Order() const { return sort_; }
  const Measurement& Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  void sort(int column, Qt::SortOrder order) override;

 private:
  // Runs a read; a failure goes to the error handler.
  bool Read(const std::function<void()>& read);
  void Load();

  Store* library_ = nullptr;
  Filter filter_;
  Filter snapshot_;
  Sort sort_;
  std::int64_t total_ = 0;
  std::int64_t offset_ = 0;  // rows of the snapshot's order read so far
  std::vector<Measurement> rows_;
  std::unordered_set<std::int64_t> ids_;
  language::Language language_ = language::Language::English;
  format::FormatSettings settings_;
  std::function<void(const std::string&)> onError_;
};

}  // namespace chromalyst::store::ui
