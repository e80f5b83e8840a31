// Storing, finding, summing up and deleting measurements.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "store/Derivation.h"
#include "store/FloatBlob.h"
#include "store/Statements.h"
#include "store/Store.h"
#include "store/StoreConnection.h"

namespace chromalyst::store {
namespace {

// Far beyond any real time in milliseconds, yet a plain 64-bit number for
// every engine.
constexpr std::int64_t kNoEarlier = -(std::int64_t{1} << 62);
// Used by Resolve as the unbounded default for since, until, fromTime and fromId, so that a filter
// without those limits and a start point not yet set admit every row.
constexpr std::int64_t kNoLater = std::int64_t{1} << 62;
// Rows read at once when walking through many.
constexpr std::int64_t kRowChunk = 2000;
// Used by ForEach when it reads full rows (Rows with full set). Full rows are read in smaller
// chunks than the 2000 of kRowChunk.
constexpr std::int64_t kFullChunk = 500;

// The sample pattern as LIKE understands it, escape character '\'.
QString LikePattern(const std::string& glob) {
  // An empty sample pattern matches every sample.
  if (glob.empty()) return QStringLiteral("%");
  QString pattern;
  // Folded to match the case-folded sample that BindInsert stores as the fourth parameter, so
  // matching ignores case. For example, "Lamp*?_1" becomes "lamp%_\_1".
  for (const QChar c : QString::fromStdString(glob).toCaseFolded()) {
    if (c == u'*') {
      pattern += u'%';
    } else if (c == u'?') {
      pattern += u'_';
    } else {
      // A literal '%', '_' or '\' is escaped so that it matches only itself.
      if (c == u'%' || c == u'_' || c == u'\\') pattern += u'\\';
      pattern += c;
    }
  }
  return pattern;
}

const sql::Choosing& ChoosingOf(const Store::Connection& c) {
  // Any engine other than SQLite gets the PostgreSQL statements.
  return c.GetEngine() == Engine::Sqlite ? sql::kSqliteChoosing : sql::kPostgresqlChoosing;
}

// Which form of a statement that reads through many measurements (see
// sql::Choosing): every measurement, a filter read through the table, or one
// read through the time index. The first binds nothing. Only a start time
// makes the index pay: a window that ends "now" (the library window's
// snapshot) holds nearly every row, and a lookup a row made summing up
// 100,000 of them several times slower than going through the table.
std::size_t Form(const Filter& filter) {
  // For example, a filter with only sample "a*" gives 1, one with only untilMs gives 1, and any
  // filter with sinceMs gives 2. An empty filter gives 0.
  if (filter.sinceMs) return 2;
  return filter.sample.empty() && !filter.last && !filter.untilMs ? 0 : 1;
}

void BindForm(QSqlQuery& query, const Filter& filter, const Bounds& bounds) {
  // Form 0's statement has no parameters, so the bounds are bound only for forms 1 and 2.
  if (Form(filter) != 0) BindChosen(query, bounds, 0);
}

// Runs the reads of `work` in one snapshot of the library.
template <class Work>
auto Reading(Store::Connection& c, Work&& work) {
  // EndReading runs on both the normal and the throwing path. The exception is then rethrown
  // unchanged.
  c.BeginReading();
  try {
    auto result = work();
    c.EndReading();
    return result;
  } catch (...) {
    c.EndReading();
    throw;
  }
}

template <class Work>
void Writing(Store::Connection& c, Work&& work) {
  // The work is committed only if it returns. Any exception rolls the whole transaction back and
  // is rethrown, so a batch is stored or deleted entirely or not at all.
  c.Begin();
  try {
    work();
    c.Commit();
  } catch (...) {
    c.Rollback();
    throw;
  }
}

// Missing since and until become the far bounds. With `last`, the lastBound statement gets the
// five bounds plus parameter 6 = last − 1 and returns the (time, id) of the row at that offset.
// That pair becomes the start point, so last = 10 starts at the tenth row in that statement's
// order. When fewer rows match, nothing is read and the start stays at kNoEarlier, so every
// matching row is kept.
Bounds Resolve(Store::Connection& c, const Filter& filter) {
  Bounds b{filter.sinceMs.value_or(kNoEarlier), filter.untilMs.value_or(kNoLater),
           LikePattern(filter.sample), kNoEarlier, kNoEarlier};
  if (!filter.last) return b;
  // since 1 > until 0, so no time fits and nothing is chosen, without running a query.
  if (*filter.last <= 0) {  // none of them
    b.since = 1;
    b.until = 0;
    return b;
  }
  QSqlQuery& query = c.Prepared(ChoosingOf(c).lastBound);
  BindChosen(query, b, 0);
  query.bindValue(6, static_cast<qlonglong>(*filter.last - 1));
  c.Execute(query, "find the last measurements");
  if (query.next()) {
    b.fromTime = query.value(0).toLongLong();
    b.fromId = query.value(1).toLongLong();
  }
  // Releases the result so that the prepared statement can be bound and run again.
  query.finish();
  return b;
}

// The parameter order must match the insert statements: key, time, sample, case-folded sample, the
// texts, head (NULL if absent), unit, then every quantity in m.quantities order. `first` shifts
// all of them for one row of a many-row insert.
void BindInsert(QSqlQuery& query, const Measurement& m, int first) {
  int i = first;
  query.bindValue(i++, BytesValue(m.key.data(), m.key.size()));
  query.bindValue(i++, static_cast<qlonglong>(m.takenAtMs));
  query.bindValue(i++, TextValue(m.sample));
  query.bindValue(i++, QString::fromStdString(m.sample).toCaseFolded());
  query.bindValue(i++, TextValue(m.note));
  query.bindValue(i++, TextValue(m.operatorName));
  query.bindValue(i++, TextValue(m.instrument));
  query.bindValue(i++, TextValue(m.port));
  query.bindValue(i++, TextValue(m.sourceFile));
  query.bindValue(i++, m.head ? QVariant(*m.head) : QVariant());
  query.bindValue(i++, TextValue(m.unit));
  for (const std::optional<double>& q : m.quantities) query.bindValue(i++, NumberValue(q));
}

// The frame and spectrum of a measurement that has its id.
void BindData(QSqlQuery& query, const Measurement& m, int first) {
  int i = first;
  query.bindValue(i++, static_cast<qlonglong>(m.id));
  // An empty frame is stored as NULL.
  query.bindValue(i++, m.frame.empty() ? QVariant() : BytesValue(m.frame.data(), m.frame.size()));
  // The spectrum a frame carries is not written twice.
  std::vector<float> frameWavelengths, frameValues;
  // When the frame decodes to exactly m's wavelengths and spectrum, both columns are NULL.
  // Otherwise both are stored as float blobs.
  if (SpectrumOfFrame(m.frame, frameWavelengths, frameValues) &&
      frameWavelengths == m.wavelengths && frameValues == m.spectrum) {
    query.bindValue(i++, QVariant());
    query.bindValue(i++, QVariant());
    return;
  }
  const std::string wavelengths = FloatsToBlob(m.wavelengths);
  const std::string spectrum = FloatsToBlob(m.spectrum);
  query.bindValue(i++, BytesValue(wavelengths.data(), wavelengths.size()));
  query.bindValue(i++, BytesValue(spectrum.data(), spectrum.size()));
}

// The bytes are copied only when their count equals the key size. Any other length leaves the
// value-initialized key.
MeasurementKey KeyOf(const QVariant& value) {
  const QByteArray bytes = value.toByteArray();
  MeasurementKey key{};
  if (static_cast<std::size_t>(bytes.size()) == key.size()) {
    std::copy(bytes.begin(), bytes.end(), key.begin());
  }
  return key;
}

// The rows are inserted one at a time. When the insert affected one row, its id comes from
// lastInsertId. Otherwise the id is looked up by key, and m.id stays unchanged if no row is found.
// The frames and spectra are written only afterwards, because BindData binds m.id.
void InsertSqlite(Store::Connection& c, std::span<Measurement> batch) {
  QSqlQuery& insert = c.Prepared(sql::kInsertSqlite);
  for (Measurement& m : batch) {
    BindInsert(insert, m, 0);
    c.Execute(insert, "store a measurement");
    if (insert.numRowsAffected() == 1) {
      m.id = insert.lastInsertId().toLongLong();
      continue;
    }
    QSqlQuery& find = c.Prepared(sql::kIdOfKey);
    find.bindValue(0, BytesValue(m.key.data(), m.key.size()));
    c.Execute(find, "find a stored measurement");
    if (find.next()) m.id = find.value(0).toLongLong();
    find.finish();
  }
  QSqlQuery& data = c.Prepared(sql::kInsertDataOne);
  for (const Measurement& m : batch) {
    BindData(data, m, 0);
    c.Execute(data, "store a spectrum");
  }
}

// byKey maps each key to its batch entry, so ids returned as (key, id) rows land on the right
// measurement. If a batch holds one key twice, only the later entry is in the map. Rows go in
// groups of kRowsPerInsert, and the remainder one at a time. For example, 2·kRowsPerInsert + 3
// rows take two many-row statements, then three single ones.
void InsertPostgresql(Store::Connection& c, std::span<Measurement> batch) {
  std::map<MeasurementKey, Measurement*> byKey;
  for (Measurement& m : batch) byKey[m.key] = &m;
  auto readIds = [&](QSqlQuery& query) {
    while (query.next()) {
      const auto found = byKey.find(KeyOf(query.value(0)));
      if (found != byKey.end()) found->second->id = query.value(1).toLongLong();
    }
    query.finish();
  };
  std::size_t done = 0;
  constexpr auto kMany = static_cast<std::size_t>(sql::kRowsPerInsert);
  // done never exceeds batch.size(), so the unsigned subtraction cannot wrap.
  for (; batch.size() - done >= kMany; done += kMany) {
    QSqlQuery& insert = c.Prepared(sql::kInsertPostgresqlMany);
    for (std::size_t row = 0; row < kMany; ++row) {
      BindInsert(insert, batch[done + row], static_cast<int>(row) * sql::kInsertParameterCount);
    }
    c.Execute(insert, "store measurements");
    readIds(insert);
  }
  for (; done < batch.size(); ++done) {
    QSqlQuery& insert = c.Prepared(sql::kInsertPostgresqlOne);
    BindInsert(insert, batch[done], 0);
    c.Execute(insert, "store a measurement");
    readIds(insert);
  }
  // Now that each has its id: the frames and spectra.
  for (done = 0; batch.size() - done >= kMany; done += kMany) {
    QSqlQuery& data = c.Prepared(sql::kInsertDataMany);
    for (std::size_t row = 0; row < kMany; ++row) {
      BindData(data, batch[done + row], static_cast<int>(row) * sql::kDataParameterCount);
    }
    c.Execute(data, "store spectra");
  }
  for (; done < batch.size(); ++done) {
    QSqlQuery& data = c.Prepared(sql::kInsertDataOne);
    BindData(data, batch[done], 0);
    c.Execute(data, "store a spectrum");
  }
}

// Reads the rows a statement gives, in order.
std::vector<Measurement> Rows(QSqlQuery& query, bool full) {
  // `full` chooses which column set ReadRow reads; finish follows so the statement can be reused.
  std::vector<Measurement> rows;
  while (query.next()) rows.push_back(ReadRow(query, full));
  query.finish();
  return rows;
}

// A NULL cell gives nullopt rather than 0.
std::optional<double> Number(const QSqlQuery& query, int column) {
  if (query.isNull(column)) return std::nullopt;
  return query.value(column).toDouble();
}

}  // namespace

// An empty batch returns without starting a transaction. Otherwise the whole batch is one
// transaction, and the ids are written back into the batch's measurements.
void Store::Insert(std::span<Measurement> batch) {
  if (batch.empty()) return;
  Connection& c = *connection_;
  Writing(c, [&] {
    if (c.GetEngine() == Engine::Sqlite) {
      InsertSqlite(c, batch);
    } else {
      InsertPostgresql(c, batch);
    }
  });
}

// Resolve runs in the same snapshot as the count, so a `last` bound and the count see one state.
// When no row comes back, the count is 0.
std::int64_t Store::Count(const Filter& filter) {
  Connection& c = *connection_;
  return Reading(c, [&] {
    const Bounds bounds = Resolve(c, filter);
    QSqlQuery& query = c.Prepared(ChoosingOf(c).count[Form(filter)]);
    BindForm(query, filter, bounds);
    c.Execute(query, "count measurements");
    const std::int64_t count = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    return count;
  });
}

std::vector<Measurement> Store::Page(const Filter& filter, const Sort& sort, std::int64_t offset,
                                     std::int64_t limit) {
  // Time is column 0, Sample is 1, and quantity q is 2 + q. pages holds an ascending then a
  // descending statement per column. For example, quantity 3 descending gives column 5, entry 11.
  const std::size_t column = sort.by == Sort::By::Time ? 0
                             : sort.by == Sort::By::Sample
                                 ? 1
                                 : 2 + static_cast<std::size_t>(sort.quantity);
  const char* statement = ChoosingOf(*connection_).pages[column * 2 + (sort.descending ? 1 : 0)];
  Connection& c = *connection_;
  return Reading(c, [&] {
    const Bounds bounds = Resolve(c, filter);
    QSqlQuery& query = c.Prepared(statement);
    // Page always binds the chosen bounds, whatever the form, with the limit at parameter 6 and
    // the offset at 7.
    BindChosen(query, bounds, 0);
    query.bindValue(6, static_cast<qlonglong>(limit));
    query.bindValue(7, static_cast<qlonglong>(offset));
    c.Execute(query, "read measurements");
    return Rows(query, false);
  });
}

void Store::ForEach(const Filter& filter, bool full,
                    const std::function<void(const Measurement&)>& visit) {
  Connection& c = *connection_;
  // The bounds are resolved once. Each chunk is then read in its own snapshot, and `visit` runs
  // outside any read, so changes made between chunks can show up. The loop stops at the first
  // short chunk. For example, 4500 rows read 2000, 2000 and 500, while exactly 4000 rows take a
  // fourth, empty read.
  Bounds bounds = Reading(c, [&] { return Resolve(c, filter); });
  const std::int64_t chunk = full ? kFullChunk : kRowChunk;
  while (true) {
    const std::vector<Measurement> rows = Reading(c, [&] {
      QSqlQuery& query =
          c.Prepared(full ? ChoosingOf(c).fullInTimeOrder : ChoosingOf(c).rowsInTimeOrder);
      BindChosen(query, bounds, 0);
      query.bindValue(6, static_cast<qlonglong>(chunk));
      c.Execute(query, "read measurements");
      return Rows(query, full);
    });
    for (const Measurement& m : rows) visit(m);
    if (static_cast<std::int64_t>(rows.size()) < chunk) return;
    // On from just after the last row: the same time with a higher id, or later.
    bounds.fromTime = rows.back().takenAtMs;
    bounds.fromId = rows.back().id + 1;
  }
}

// Reads one full row outside any read snapshot. An unknown id gives nullopt.
std::optional<Measurement> Store::Load(std::int64_t id) {
  Connection& c = *connection_;
  QSqlQuery& query = c.Prepared(sql::kLoad);
  query.bindValue(0, static_cast<qlonglong>(id));
  c.Execute(query, "read a measurement");
  std::vector<Measurement> rows = Rows(query, true);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

namespace {

// Five columns from `first`: count, mean, minimum, maximum, deviation.
Summary SummaryAt(const QSqlQuery& query, int first) {
  // The mean, minimum, maximum and deviation are overwritten only when n > 0 and their cell is not
  // NULL; otherwise Summary's defaults stay.
  Summary s;
  s.n = query.value(first).toLongLong();
  if (s.n > 0) {
    s.mean = Number(query, first + 1).value_or(s.mean);
    s.min = Number(query, first + 2).value_or(s.min);
    s.max = Number(query, first + 3).value_or(s.max);
    s.sd = Number(query, first + 4).value_or(s.sd);
  }
  return s;
}

// The quantities in the columns of sql::Choosing::everyQuantity, after
// taken_at and id.
constexpr int kFirstEveryQuantityColumn = 2;

std::vector<Summary> ServerStatistics(Store::Connection& c, const Filter& filter,
                                      const Bounds& bounds, std::span<const Quantity> quantities) {
  QSqlQuery& query = c.Prepared(ChoosingOf(c).everyStatistic[Form(filter)]);
  BindForm(query, filter, bounds);
  c.Execute(query, "sum up measurements");
  // A statistics statement must give a row, so no row is turned into a failure.
  if (!query.next()) c.Fail(query.lastError(), "sum up measurements");
  std::vector<Summary> summaries;
  for (const Quantity q : quantities) {
    // Column 0 is not a statistic, and each quantity has five columns. For example, quantity 2
    // reads columns 11 to 15.
    summaries.push_back(SummaryAt(query, 1 + 5 * static_cast<int>(q)));
  }
  query.finish();
  return summaries;
}

// One statement per form and quantity. Each row gives taken_at, id and the value.
std::vector<TimedValue> SeriesOf(Store::Connection& c, const Filter& filter, const Bounds& bounds,
                                 Quantity quantity) {
  QSqlQuery& query =
      c.Prepared(ChoosingOf(c).series[Form(filter)][static_cast<std::size_t>(quantity)]);
  BindForm(query, filter, bounds);
  c.Execute(query, "read measurements");
  std::vector<TimedValue> series;
  while (query.next()) {
    series.push_back(
        {query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toDouble()});
  }
  query.finish();
  return series;
}

// SQLite: the quantities summed up, and `trended` over time when asked, in
// one pass through the chosen measurements.
Store::Overview SqliteSurvey(Store::Connection& c, const Filter& filter, const Bounds& bounds,
                             std::span<const Quantity> quantities,
                             std::optional<Quantity> trended) {
  // Each requested quantity has its own running summary over column 2 + q. A NULL cell is skipped,
  // so the counts of different quantities can differ. trendColumn is −1 when there is no trend,
  // and Scan binds no bounds for form 0.
  std::vector<RunningSummary> running(quantities.size());
  std::vector<int> columns;
  for (const Quantity q : quantities) {
    columns.push_back(kFirstEveryQuantityColumn + static_cast<int>(q));
  }
  const int trendColumn = trended ? kFirstEveryQuantityColumn + static_cast<int>(*trended) : -1;
  Store::Overview overview;
  c.Scan(ChoosingOf(c).everyQuantity[Form(filter)], Form(filter) == 0 ? nullptr : &bounds,
         [&](sqlite3_stmt* row) {
           for (std::size_t i = 0; i < columns.size(); ++i) {
             if (sqlite3_column_type(row, columns[i]) != SQLITE_NULL) {
               running[i].Add(sqlite3_column_double(row, columns[i]));
             }
           }
           if (trendColumn >= 0 && sqlite3_column_type(row, trendColumn) != SQLITE_NULL) {
             overview.series.push_back({sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1),
                                        sqlite3_column_double(row, trendColumn)});
           }
         });
  for (const RunningSummary& r : running) overview.summaries.push_back(r.Result());
  // Read in the table's order, which is the order stored: imports and a
  // spool sent late break time order.
  const auto earlier = [](const TimedValue& a, const TimedValue& b) {
    return a.takenAtMs != b.takenAtMs ? a.takenAtMs < b.takenAtMs : a.id < b.id;
  };
  // is_sorted is one linear pass, so rows already in time order skip the sort.
  if (!std::is_sorted(overview.series.begin(), overview.series.end(), earlier)) {
    std::sort(overview.series.begin(), overview.series.end(), earlier);
  }
  return overview;
}

}  // namespace

// PostgreSQL sums up on the server. Every other engine scans the rows and sums them up here, with
// no series.
std::vector<Summary> Store::Statistics(const Filter& filter, std::span<const Quantity> quantities) {
  Connection& c = *connection_;
  return Reading(c, [&] {
    const Bounds bounds = Resolve(c, filter);
    if (c.GetEngine() == Engine::Postgresql) return ServerStatistics(c, filter, bounds, quantities);
    return SqliteSurvey(c, filter, bounds, quantities, std::nullopt).summaries;
  });
}

std::vector<TimedValue> Store::Series(const Filter& filter, Quantity quantity) {
  Connection& c = *connection_;
  return Reading(c, [&] { return SeriesOf(c, filter, Resolve(c, filter), quantity); });
}

// On PostgreSQL, the summaries and the series are two statements, kept consistent by the one read
// snapshot.
Store::Overview Store::Survey(const Filter& filter, std::span<const Quantity> quantities,
                              Quantity trended) {
  Connection& c = *connection_;
  return Reading(c, [&] {
    const Bounds bounds = Resolve(c, filter);
    if (c.GetEngine() == Engine::Sqlite) {
      return SqliteSurvey(c, filter, bounds, quantities, trended);
    }
    return Overview{ServerStatistics(c, filter, bounds, quantities),
                    SeriesOf(c, filter, bounds, trended)};
  });
}

// Both statements get the same bounds in one transaction. The data is deleted first, while its
// measurements can still be chosen by those bounds. The count is the rows affected by the
// measurements statement only.
std::int64_t Store::Delete(const Filter& filter) {
  Connection& c = *connection_;
  std::int64_t deleted = 0;
  Writing(c, [&] {
    const Bounds bounds = Resolve(c, filter);
    QSqlQuery& data = c.Prepared(ChoosingOf(c).deleteData);
    BindChosen(data, bounds, 0);
    c.Execute(data, "delete measurements");
    QSqlQuery& query = c.Prepared(ChoosingOf(c).deleteMeasurements);
    BindChosen(query, bounds, 0);
    c.Execute(query, "delete measurements");
    deleted = query.numRowsAffected();
  });
  return deleted;
}

// Each id deletes its data, then its measurement. An unknown id, or an id repeated in the span,
// adds 0 to the count. An empty span still begins and commits a transaction.
std::int64_t Store::Delete(std::span<const std::int64_t> ids) {
  Connection& c = *connection_;
  std::int64_t deleted = 0;
  Writing(c, [&] {
    QSqlQuery& data = c.Prepared(sql::kDeleteDataId);
    QSqlQuery& query = c.Prepared(sql::kDeleteId);
    for (const std::int64_t id : ids) {
      data.bindValue(0, static_cast<qlonglong>(id));
      c.Execute(data, "delete a measurement");
      query.bindValue(0, static_cast<qlonglong>(id));
      c.Execute(query, "delete a measurement");
      deleted += query.numRowsAffected();
    }
  });
  return deleted;
}

// Reads up to `limit` full rows without a transaction.
std::vector<Measurement> Store::Oldest(std::int64_t limit) {
  Connection& c = *connection_;
  QSqlQuery& query = c.Prepared(sql::kOldest);
  query.bindValue(0, static_cast<qlonglong>(limit));
  c.Execute(query, "read the spool");
  return Rows(query, true);
}

// The data rows and then the measurements through `id` are deleted in one transaction, in that
// order.
void Store::ForgetThrough(std::int64_t id) {
  Connection& c = *connection_;
  Writing(c, [&] {
    for (const char* statement : {sql::kDeleteDataThrough, sql::kDeleteThrough}) {
      QSqlQuery& query = c.Prepared(statement);
      query.bindValue(0, static_cast<qlonglong>(id));
      c.Execute(query, "empty the spool");
    }
  });
}

}  // namespace chromalyst::store
