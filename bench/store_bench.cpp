// The measurement library beside the same work done with SQLite's own C
// interface: storing frames in batches of 1,000 and reading 100,000 back;
// statistics and the first page of a table over 100,000 measurements; the
// work each frame costs the recorder. PostgreSQL runs on a throwaway server
// over a local socket. Each figure is rows (items) a second or a time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <cstdio>
#include <filesystem>

#include "store/FloatBlob.h"
#include "store/PostgresServer.h"
#include "store/Statements.h"
#include "store/Store.h"
#include "store/TestFrames.h"

namespace {

using namespace chromalyst;
using store::Measurement;

// A batch is one transaction of 1000 rows. The library is built from 100000 / 1000 = 100 batches.
constexpr int kBatch = 1000;
constexpr int kLibraryRows = 100000;

// The temporary folder is created once per process; main removes it at exit.
const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/chromalyst-store-bench-XXXXXX";
    return std::string(::mkdtemp(pattern));
  }();
  return folder;
}

// A thousand measurements of line-rate frames, derived once.
const std::vector<Measurement>& Frames() {
  static const std::vector<Measurement> frames = [] {
    store::Deriver deriver;
    std::vector<Measurement> all;
    for (int i = 0; i < kBatch; ++i) {
      all.push_back(deriver.FromFrame(
          testing::TestFrame(1709640000000 + i * 24, static_cast<std::uint32_t>(1000 + i))));
    }
    return all;
  }();
  return frames;
}

// A fresh copy of the batch, each with its own key, as new frames would be.
std::vector<Measurement> FreshBatch(std::int64_t& time) {
  // Copying the cached batch avoids deriving again. New keys keep rows from colliding with earlier
  // iterations. The time advances by one per row through the reference, so successive batches
  // continue the timestamps.
  std::vector<Measurement> batch = Frames();
  for (Measurement& m : batch) {
    m.key = store::NewMeasurementKey();
    m.takenAtMs = time++;
  }
  return batch;
}

std::string NewSqliteFile(const std::string& name) {
  const std::string path = Folder() + "/" + name + ".sqlite";
  // The database and any WAL or shared-memory leftovers are removed so each benchmark starts
  // empty; a missing file is ignored.
  for (const char* tail : {"", "-wal", "-shm"}) std::remove((path + tail).c_str());
  return path;
}

// Any result other than OK, DONE or ROW prints SQLite's message and aborts the process.
void Check(int result, sqlite3* db) {
  if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::abort();
  }
}

// The library's own statements, bound and stepped by hand: the same tables,
// indexes, journal and synchronisation and the same row (the frame holds the
// spectrum), without Qt.
void BM_RawSqliteInsert(benchmark::State& state) {
  const std::string path = NewSqliteFile("raw");
  // Opening through the library creates the schema; the returned store is discarded at the end of
  // the statement.
  store::Store::Open(store::ParseLocation(path));  // the same schema
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  Check(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), db);
  Check(sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), db);
  sqlite3_stmt* insert = nullptr;
  Check(sqlite3_prepare_v2(db, store::sql::kInsertSqlite, -1, &insert, nullptr), db);
  sqlite3_stmt* data = nullptr;
  Check(sqlite3_prepare_v2(db, store::sql::kInsertDataOne, -1, &data, nullptr), db);
  std::int64_t time = 0;
  for (auto _ : state) {
    const std::vector<Measurement> batch = FreshBatch(time);
    // All 1000 rows go into one transaction, as with the library's batch insert.
    Check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    for (const Measurement& m : batch) {
      // SQLite parameters are numbered from 1. The order of binds must follow the placeholders of
      // kInsertSqlite.
      int i = 1;
      // SQLITE_STATIC makes SQLite use the buffers without copying them, so the batch must stay
      // alive until the step and reset below.
      sqlite3_bind_blob(insert, i++, m.key.data(), static_cast<int>(m.key.size()), SQLITE_STATIC);
      sqlite3_bind_int64(insert, i++, m.takenAtMs);
      for (const std::string* text : {&m.sample, &m.sample, &m.note, &m.operatorName, &m.instrument,
                                      &m.port, &m.sourceFile}) {
        sqlite3_bind_text(insert, i++, text->c_str(), -1, SQLITE_STATIC);
      }
      sqlite3_bind_int(insert, i++, *m.head);
      sqlite3_bind_text(insert, i++, m.unit.c_str(), -1, SQLITE_STATIC);
      // Each quantity is optional: a present value is bound as a double, an absent one as NULL.
      for (const auto& q : m.quantities) {
        if (q) {
          sqlite3_bind_double(insert, i++, *q);
        } else {
          sqlite3_bind_null(insert, i++);
        }
      }
      Check(sqlite3_step(insert), db);
      // The measurement row's rowid becomes the key of its data row.
      const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
      // Resetting makes the prepared statement reusable for the next row; bound values stay until
      // they are rebound.
      sqlite3_reset(insert);
      sqlite3_bind_int64(data, 1, id);
      sqlite3_bind_blob(data, 2, m.frame.data(), static_cast<int>(m.frame.size()), SQLITE_STATIC);
      sqlite3_bind_null(data, 3);  // the frame holds the spectrum, as the library keeps it
      sqlite3_bind_null(data, 4);
      Check(sqlite3_step(data), db);
      sqlite3_reset(data);
    }
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
  }
  sqlite3_finalize(insert);
  sqlite3_finalize(data);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_RawSqliteInsert)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same fresh batches go through the library's own Insert, for comparison with the hand-bound
// version.
void StoreInsert(benchmark::State& state, const store::Location& where) {
  const auto library = store::Store::Open(where);
  std::int64_t time = 0;
  for (auto _ : state) {
    std::vector<Measurement> batch = FreshBatch(time);
    library->Insert(batch);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_StoreInsertSqlite(benchmark::State& state) {
  StoreInsert(state, store::ParseLocation(NewSqliteFile("store")));
}
BENCHMARK(BM_StoreInsertSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

// When no shared server is available, the reason goes to SkipWithError and nullptr comes back;
// callers must return at once.
testing::PostgresServer* Server(benchmark::State& state) {
  std::string why;
  testing::PostgresServer* server = testing::PostgresServer::Shared(why);
  if (server == nullptr) state.SkipWithError(why.c_str());
  return server;
}

void BM_StoreInsertPostgresql(benchmark::State& state) {
  testing::PostgresServer* server = Server(state);
  if (server == nullptr) return;
  StoreInsert(state, store::ParseLocation(server->NewDatabase()));
}
BENCHMARK(BM_StoreInsertPostgresql)->Unit(benchmark::kMillisecond)->UseRealTime();

// A library of 100,000 measurements, made once per engine.
const store::Location& Library(bool postgresql, benchmark::State& state) {
  // The map is static, so each engine's library is built once per process. When the server is
  // missing, operator[] inserts a default Location, and later calls return it without retrying.
  static std::map<bool, store::Location> made;
  if (made.count(postgresql) == 0) {
    store::Location where;
    if (postgresql) {
      testing::PostgresServer* server = Server(state);
      if (server == nullptr) return made[postgresql];
      where = store::ParseLocation(server->NewDatabase());
    } else {
      where = store::ParseLocation(NewSqliteFile("library"));
    }
    const auto library = store::Store::Open(where);
    std::int64_t time = 1709640000000;
    // 100 batches of 1000 rows make the 100,000-row library.
    for (int b = 0; b < kLibraryRows / kBatch; ++b) {
      std::vector<Measurement> batch = FreshBatch(time);
      library->Insert(batch);
    }
    made[postgresql] = where;
    if (!postgresql) {
      // Only the main database file is measured, not its WAL or shared-memory files.
      struct stat info {};
      ::stat(where.path.c_str(), &info);
      std::fprintf(stderr, "library of %d measurements: %lld bytes, %.0f a measurement\n",
                   kLibraryRows, static_cast<long long>(info.st_size),
                   static_cast<double>(info.st_size) / kLibraryRows);
    }
  }
  return made[postgresql];
}

// Reads every row's spectrum (from its frame) and a value, by hand.
void BM_RawSqliteScan(benchmark::State& state) {
  const store::Location& where = Library(false, state);
  sqlite3* db = nullptr;
  sqlite3_open(where.path.c_str(), &db);
  sqlite3_stmt* scan = nullptr;
  Check(sqlite3_prepare_v2(db,
                           "SELECT id, taken_at, photometric, frame FROM measurements JOIN "
                           "measurement_data USING (id)",
                           -1, &scan, nullptr),
        db);
  for (auto _ : state) {
    double sum = 0;
    std::int64_t rows = 0;
    // Stepping stops at the first result that is not a row, so an error also ends the scan.
    while (sqlite3_step(scan) == SQLITE_ROW) {
      sum += sqlite3_column_double(scan, 2);
      const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(scan, 3));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(scan, 3));
      std::vector<float> nm, values;
      // The spectrum is unpacked from the frame blob; values.front() assumes it holds at least one
      // point.
      store::SpectrumOfFrame({blob, blob + size}, nm, values);
      sum += values.front();
      ++rows;
    }
    // Resetting lets the next iteration scan from the first row again.
    sqlite3_reset(scan);
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = static_cast<double>(rows);
  }
  sqlite3_finalize(scan);
  sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteScan)->Unit(benchmark::kMillisecond)->UseRealTime();

void StoreScan(benchmark::State& state, bool postgresql) {
  const store::Location& where = Library(postgresql, state);
  // A Location with no SQLite path means the library could not be built, so the benchmark returns
  // untimed.
  if (where.engine == store::Engine::Sqlite && where.path.empty()) return;
  const auto library = store::Store::Open(where);
  for (auto _ : state) {
    double sum = 0;
    // An empty filter visits every measurement; reading one spectrum value per row makes each
    // row's spectrum part of the work.
    library->ForEach({}, true, [&](const Measurement& m) { sum += m.spectrum.front(); });
    benchmark::DoNotOptimize(sum);
  }
}
void BM_StoreScanSqlite(benchmark::State& state) {
  StoreScan(state, false);
}
BENCHMARK(BM_StoreScanSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

void StoreStatistics(benchmark::State& state, bool postgresql) {
  const store::Location& where = Library(postgresql, state);
  if (where.engine == store::Engine::Sqlite && where.path.empty()) return;
  const auto library = store::Store::Open(where);
  // What the library window sums up.
  const std::vector<store::Quantity> shown{store::Quantity::Value,   store::Quantity::ChromaX,
                                           store::Quantity::ChromaY, store::Quantity::ChromaU,
                                           store::Quantity::ChromaV, store::Quantity::Cct,
                                           store::Quantity::Duv,     store::Quantity::Ra};
  for (auto _ : state) benchmark::DoNotOptimize(library->Statistics({}, shown));
}
void BM_StoreStatisticsSqlite(benchmark::State& state) {
  StoreStatistics(state, false);
}
BENCHMARK(BM_StoreStatisticsSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_StoreStatisticsPostgresql(benchmark::State& state) {
  StoreStatistics(state, true);
}
BENCHMARK(BM_StoreStatisticsPostgresql)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a table over the library needs to show itself on an open
// connection: the count and the first page, newest first.
void TableOpening(benchmark::State& state, bool postgresql) {
  const store::Location& where = Library(postgresql, state);
  if (where.engine == store::Engine::Sqlite && where.path.empty()) return;
  const auto library = store::Store::Open(where);
  for (auto _ : state) {
    // Each iteration counts all rows and reads the first page of 100, sorted by time.
    benchmark::DoNotOptimize(library->Count({}));
    benchmark::DoNotOptimize(
        library->Page({}, {store::Sort::By::Time, store::Quantity::Value, true}, 0, 100));
  }
}
void BM_TableOpeningSqlite(benchmark::State& state) {
  TableOpening(state, false);
}
BENCHMARK(BM_TableOpeningSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_TableOpeningPostgresql(benchmark::State& state) {
  TableOpening(state, true);
}
BENCHMARK(BM_TableOpeningPostgresql)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the recorder does with each frame before storing it: decode, the
// chromaticity quantities and the light quality set.
void BM_DeriveFrame(benchmark::State& state) {
  store::Deriver deriver;
  // One fixed frame is derived repeatedly, so the figure is the per-frame cost alone.
  const store::CapturedFrame frame = testing::TestFrame(0, 1234);
  for (auto _ : state) benchmark::DoNotOptimize(deriver.FromFrame(frame));
}
BENCHMARK(BM_DeriveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The application object exists for the library's Qt-based storage, which the raw SQLite
  // benchmarks do without.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  // The error_code overload reports a cleanup failure instead of throwing at exit.
  std::filesystem::remove_all(Folder(), ignored);
  return 0;
}
