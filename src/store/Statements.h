#pragma once

// Every statement the library runs, as literal text. Values always travel as
// bound parameters ('?'); the column lists come from the quantity table in
// Measurement.h through the preprocessor, so no statement is ever put
// together while the program runs.

#include <iterator>

#include "store/Measurement.h"

// The chosen measurements: time bounds, a LIKE pattern on the case-folded
// sample name, and a lower bound on (taken_at, id) for "the last N" and for
// reading on from where a chunk ended. Six parameters, bound by BindChosen.
#define CHROMALYST_SQL_CHOSEN                                               \
  " taken_at >= ? AND taken_at <= ? AND sample_key LIKE ? ESCAPE '\\' AND " \
  "(taken_at > ? OR (taken_at = ? AND id >= ?)) "

#define CHROMALYST_SQL_COMMA_COLUMN(name, key, column) ", " column
#define CHROMALYST_SQL_QUANTITY_COLUMNS CHROMALYST_STORE_QUANTITIES(CHROMALYST_SQL_COMMA_COLUMN)

// A measurement without its frame and spectrum: what a table shows.
#define CHROMALYST_SQL_ROW_COLUMNS                                                              \
  "id, measurement_key, taken_at, sample, note, operator_name, instrument, port, source_file, " \
  "head, unit" CHROMALYST_SQL_QUANTITY_COLUMNS
// And with them.
#define CHROMALYST_SQL_FULL_COLUMNS CHROMALYST_SQL_ROW_COLUMNS ", frame, spectrum_nm, spectrum"

#define CHROMALYST_SQL_INSERT_COLUMNS                                                      \
  "measurement_key, taken_at, sample, sample_key, note, operator_name, instrument, port, " \
  "source_file, head, unit" CHROMALYST_SQL_QUANTITY_COLUMNS ", frame, spectrum_nm, spectrum"
#define CHROMALYST_SQL_COMMA_PARAMETER(name, key, column) ", ?"
#define CHROMALYST_SQL_INSERT_ROW                                 \
  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?" CHROMALYST_STORE_QUANTITIES( \
      CHROMALYST_SQL_COMMA_PARAMETER) ", ?, ?, ?)"

namespace chromalyst::store::sql {

// Columns of a row as CHROMALYST_SQL_ROW_COLUMNS lists them, and their count.
inline constexpr int kRowTextColumns = 11;
inline constexpr int kRowColumnCount = kRowTextColumns + static_cast<int>(kQuantityCount);
inline constexpr int kFullColumnCount = kRowColumnCount + 3;
inline constexpr int kInsertParameterCount = 11 + static_cast<int>(kQuantityCount) + 3;
// A statement that stores this many rows at once; PostgreSQL takes a batch so
// (one round trip for many rows), the rest one by one.
inline constexpr int kRowsPerInsert = 25;

// SQLite: a resent measurement (same key) is stored once; its id is looked up.
inline constexpr const char* kInsertSqlite =
    "INSERT INTO measurements (" CHROMALYST_SQL_INSERT_COLUMNS ") VALUES " CHROMALYST_SQL_INSERT_ROW
    " ON CONFLICT (measurement_key) DO NOTHING";
inline constexpr const char* kIdOfKey = "SELECT id FROM measurements WHERE measurement_key = ?";

// PostgreSQL: the same, and the id comes back also for a row already there,
// so a batch resent after a lost acknowledgement reports its ids.
#define CHROMALYST_SQL_PG_CONFLICT                                                           \
  " ON CONFLICT (measurement_key) DO UPDATE SET measurement_key = EXCLUDED.measurement_key " \
  "RETURNING measurement_key, id"
#define CHROMALYST_SQL_ROWS5                                                              \
  CHROMALYST_SQL_INSERT_ROW ", " CHROMALYST_SQL_INSERT_ROW ", " CHROMALYST_SQL_INSERT_ROW \
                            ", " CHROMALYST_SQL_INSERT_ROW ", " CHROMALYST_SQL_INSERT_ROW
inline constexpr const char* kInsertPostgresqlOne =
    "INSERT INTO measurements (" CHROMALYST_SQL_INSERT_COLUMNS
    ") VALUES " CHROMALYST_SQL_INSERT_ROW CHROMALYST_SQL_PG_CONFLICT;
inline constexpr const char* kInsertPostgresqlMany =
    "INSERT INTO measurements (" CHROMALYST_SQL_INSERT_COLUMNS ") VALUES " CHROMALYST_SQL_ROWS5
    ", " CHROMALYST_SQL_ROWS5 ", " CHROMALYST_SQL_ROWS5 ", " CHROMALYST_SQL_ROWS5
    ", " CHROMALYST_SQL_ROWS5 CHROMALYST_SQL_PG_CONFLICT;

inline constexpr const char* kCount =
    "SELECT COUNT(*) FROM measurements WHERE" CHROMALYST_SQL_CHOSEN;
// The oldest of the last N chosen: the lower bound that keeps just those.
inline constexpr const char* kLastBound =
    "SELECT taken_at, id FROM measurements WHERE" CHROMALYST_SQL_CHOSEN
    "ORDER BY taken_at DESC, id DESC LIMIT 1 OFFSET ?";
// Chunks in time order: the next chunk starts after the last (taken_at, id).
inline constexpr const char* kRowsInTimeOrder =
    "SELECT " CHROMALYST_SQL_ROW_COLUMNS " FROM measurements WHERE" CHROMALYST_SQL_CHOSEN
    "ORDER BY taken_at, id LIMIT ?";
inline constexpr const char* kFullInTimeOrder =
    "SELECT " CHROMALYST_SQL_FULL_COLUMNS " FROM measurements WHERE" CHROMALYST_SQL_CHOSEN
    "ORDER BY taken_at, id LIMIT ?";
inline constexpr const char* kLoad =
    "SELECT " CHROMALYST_SQL_FULL_COLUMNS " FROM measurements WHERE id = ?";
inline constexpr const char* kLoadRow =
    "SELECT " CHROMALYST_SQL_ROW_COLUMNS " FROM measurements WHERE id = ?";
inline constexpr const char* kDeleteChosen = "DELETE FROM measurements WHERE" CHROMALYST_SQL_CHOSEN;
inline constexpr const char* kDeleteId = "DELETE FROM measurements WHERE id = ?";
inline constexpr const char* kOldest =
    "SELECT " CHROMALYST_SQL_FULL_COLUMNS " FROM measurements ORDER BY id LIMIT ?";
// The spool hands its rows on in id order and forgets them once delivered.
inline constexpr const char* kDeleteThrough = "DELETE FROM measurements WHERE id <= ?";

// Statistics in two passes inside the engine: count, mean, minimum and
// maximum of each quantity; then the sum of squared deviations from the mean
// (two parameters, the mean twice, a quantity), which keeps the standard
// deviation exact where a sum of squares would cancel.
#define CHROMALYST_SQL_AGGREGATES(name, key, column) \
  ", COUNT(" column "), AVG(" column "), MIN(" column "), MAX(" column ")"
#define CHROMALYST_SQL_DEVIATIONS(name, key, column) ", SUM((" column " - ?) * (" column " - ?))"
inline constexpr const char* kAggregates = "SELECT COUNT(*)" CHROMALYST_STORE_QUANTITIES(
    CHROMALYST_SQL_AGGREGATES) " FROM measurements WHERE" CHROMALYST_SQL_CHOSEN;
inline constexpr const char* kDeviations = "SELECT COUNT(*)" CHROMALYST_STORE_QUANTITIES(
    CHROMALYST_SQL_DEVIATIONS) " FROM measurements WHERE" CHROMALYST_SQL_CHOSEN;

// One quantity over time, for a trend or the stabilisation, by quantity.
#define CHROMALYST_SQL_SERIES(name, key, column)                                                \
  "SELECT taken_at, id, " column " FROM measurements WHERE" CHROMALYST_SQL_CHOSEN "AND " column \
  " IS NOT NULL ORDER BY taken_at, id",
inline constexpr const char* kSeries[] = {CHROMALYST_STORE_QUANTITIES(CHROMALYST_SQL_SERIES)};

// A page of a table sorted by one column, either way; ties go by time. The
// column is named by its place in CHROMALYST_SQL_ROW_COLUMNS: 3 taken_at, 4
// sample, then the quantities from 12 on in table order.
#define CHROMALYST_SQL_PAGE(place)                                                          \
  "SELECT " CHROMALYST_SQL_ROW_COLUMNS " FROM measurements WHERE" CHROMALYST_SQL_CHOSEN     \
  "ORDER BY " place " ASC NULLS LAST, 3 ASC, 1 ASC LIMIT ? OFFSET ?",                       \
      "SELECT " CHROMALYST_SQL_ROW_COLUMNS " FROM measurements WHERE" CHROMALYST_SQL_CHOSEN \
      "ORDER BY " place " DESC NULLS LAST, 3 DESC, 1 DESC LIMIT ? OFFSET ?",
inline constexpr int kTakenAtPlace = 3;
inline constexpr int kSamplePlace = 4;
inline constexpr int kFirstQuantityPlace = kRowTextColumns + 1;
// Time, sample, then each quantity; ascending then descending.
inline constexpr const char* kPages[] = {
    CHROMALYST_SQL_PAGE("3") CHROMALYST_SQL_PAGE("4") CHROMALYST_SQL_PAGE("12")
        CHROMALYST_SQL_PAGE("13") CHROMALYST_SQL_PAGE("14") CHROMALYST_SQL_PAGE("15")
            CHROMALYST_SQL_PAGE("16") CHROMALYST_SQL_PAGE("17") CHROMALYST_SQL_PAGE("18")
                CHROMALYST_SQL_PAGE("19") CHROMALYST_SQL_PAGE("20") CHROMALYST_SQL_PAGE("21")
                    CHROMALYST_SQL_PAGE("22") CHROMALYST_SQL_PAGE("23") CHROMALYST_SQL_PAGE("24")
                        CHROMALYST_SQL_PAGE("25") CHROMALYST_SQL_PAGE("26")
                            CHROMALYST_SQL_PAGE("27") CHROMALYST_SQL_PAGE("28")
                                CHROMALYST_SQL_PAGE("29")};
static_assert(std::size(kPages) == 2 * (2 + kQuantityCount),
              "one page statement each way for time, sample and every quantity");
static_assert(kFirstQuantityPlace == 12 && kFirstQuantityPlace + kQuantityCount - 1 == 29,
              "the page statements name the quantities by their places 12 to 29");

}  // namespace chromalyst::store::sql
