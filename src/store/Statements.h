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
// The sample pattern is matched with '\\' as the escape character: named so
// for SQLite, the default of PostgreSQL, whose LIKE would work the named
// one out again for every row. CHROMALYST_SQL_MATCH is defined for each
// engine where its statements are made (below).
#define CHROMALYST_SQL_CHOSEN_BY(time)                                                  \
  " " time " >= ? AND " time " <= ? AND sample_key " CHROMALYST_SQL_MATCH " AND (" time \
  " > ? OR (" time " = ? AND id >= ?)) "
#define CHROMALYST_SQL_CHOSEN CHROMALYST_SQL_CHOSEN_BY("taken_at")
// The same, read by going through the table instead of the time index: with
// no time bounds that is several times faster than a lookup per row.
#define CHROMALYST_SQL_SCANNED CHROMALYST_SQL_CHOSEN_BY("+taken_at")

#define CHROMALYST_SQL_COMMA_COLUMN(name, key, column) ", " column
#define CHROMALYST_SQL_QUANTITY_COLUMNS CHROMALYST_STORE_QUANTITIES(CHROMALYST_SQL_COMMA_COLUMN)

// A measurement without its frame and spectrum: what a table shows. The
// frame and the spectrum live beside it in measurement_data, so that going
// through many measurements reads only what a table needs.
#define CHROMALYST_SQL_ROW_COLUMNS                                                              \
  "id, measurement_key, taken_at, sample, note, operator_name, instrument, port, source_file, " \
  "head, unit" CHROMALYST_SQL_QUANTITY_COLUMNS
// And with them.
#define CHROMALYST_SQL_FULL_FROM         \
  "SELECT " CHROMALYST_SQL_ROW_COLUMNS   \
  ", frame, spectrum_nm, spectrum FROM " \
  "measurements LEFT JOIN measurement_data USING (id)"

#define CHROMALYST_SQL_INSERT_COLUMNS                                                      \
  "measurement_key, taken_at, sample, sample_key, note, operator_name, instrument, port, " \
  "source_file, head, unit" CHROMALYST_SQL_QUANTITY_COLUMNS
#define CHROMALYST_SQL_COMMA_PARAMETER(name, key, column) ", ?"
#define CHROMALYST_SQL_INSERT_ROW \
  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?" CHROMALYST_STORE_QUANTITIES(CHROMALYST_SQL_COMMA_PARAMETER) ")"
#define CHROMALYST_SQL_INSERT_DATA \
  "INSERT INTO measurement_data (id, frame, spectrum_nm, spectrum) VALUES "
#define CHROMALYST_SQL_DATA_ROW "(?, ?, ?, ?)"

namespace chromalyst::store::sql {

// Columns of a row as CHROMALYST_SQL_ROW_COLUMNS lists them, and their count.
inline constexpr int kRowTextColumns = 11;
inline constexpr int kRowColumnCount = kRowTextColumns + static_cast<int>(kQuantityCount);
inline constexpr int kFullColumnCount = kRowColumnCount + 3;
inline constexpr int kInsertParameterCount = 11 + static_cast<int>(kQuantityCount);
inline constexpr int kDataParameterCount = 4;
// A statement that stores this many rows at once; PostgreSQL takes a batch so
// (one round trip for many rows), the rest one by one.
inline constexpr int kRowsPerInsert = 25;

// SQLite: a resent measurement (same key) is stored once; its id is looked up.
inline constexpr const char* kInsertSqlite =
    "INSERT INTO measurements (" CHROMALYST_SQL_INSERT_COLUMNS ") VALUES " CHROMALYST_SQL_INSERT_ROW
    " ON CONFLICT (measurement_key) DO NOTHING";
// The frame and spectrum of a measurement; kept once, as the measurement is.
inline constexpr const char* kInsertDataOne =
    CHROMALYST_SQL_INSERT_DATA CHROMALYST_SQL_DATA_ROW " ON CONFLICT (id) DO NOTHING";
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
#define CHROMALYST_SQL_DATA5                                                        \
  CHROMALYST_SQL_DATA_ROW ", " CHROMALYST_SQL_DATA_ROW ", " CHROMALYST_SQL_DATA_ROW \
                          ", " CHROMALYST_SQL_DATA_ROW ", " CHROMALYST_SQL_DATA_ROW
inline constexpr const char* kInsertDataMany = CHROMALYST_SQL_INSERT_DATA CHROMALYST_SQL_DATA5
    ", " CHROMALYST_SQL_DATA5 ", " CHROMALYST_SQL_DATA5 ", " CHROMALYST_SQL_DATA5
    ", " CHROMALYST_SQL_DATA5 " ON CONFLICT (id) DO NOTHING";

inline constexpr const char* kLoad = CHROMALYST_SQL_FULL_FROM " WHERE id = ?";
inline constexpr const char* kLoadRow =
    "SELECT " CHROMALYST_SQL_ROW_COLUMNS " FROM measurements WHERE id = ?";
inline constexpr const char* kDeleteDataId = "DELETE FROM measurement_data WHERE id = ?";
inline constexpr const char* kDeleteId = "DELETE FROM measurements WHERE id = ?";
inline constexpr const char* kOldest = CHROMALYST_SQL_FULL_FROM " ORDER BY id LIMIT ?";
// The spool hands its rows on in id order and forgets them once delivered.
inline constexpr const char* kDeleteDataThrough = "DELETE FROM measurement_data WHERE id <= ?";
inline constexpr const char* kDeleteThrough = "DELETE FROM measurements WHERE id <= ?";

// The statements that choose measurements by a filter, as each engine
// words them. The ones that read through many measurements come three
// times (Form): for every measurement ([0], no condition at all), for a
// filter without a time window ([1], through the table) and for a time
// window ([2], by the time index).
struct Choosing {
  const char* count[3];
  // The oldest of the last N chosen: the lower bound that keeps just those.
  const char* lastBound;
  // Chunks in time order: the next chunk starts after the last (taken_at, id).
  const char* rowsInTimeOrder;
  const char* fullInTimeOrder;
  // Each deletion takes the frame and spectrum first, then the measurement.
  const char* deleteData;
  const char* deleteMeasurements;
  // PostgreSQL: every quantity summed up at once, after COUNT(*): count,
  // mean, minimum, maximum and sample standard deviation of each. A server
  // reads through the table once for all of them.
  const char* everyStatistic[3];
  // SQLite: every quantity of every chosen measurement (after taken_at and
  // id), summed up by the program in one pass. SQLite steps an aggregate
  // per value, and five for each of eight quantities cost several times
  // the reading.
  const char* everyQuantity[3];
  // One quantity over time, for a trend or the stabilisation. By quantity.
  const char* series[3][kQuantityCount];
  // A page of a table sorted by time, sample or a quantity, ascending then
  // descending (PageIndex).
  const char* pages[2 * (2 + kQuantityCount)];
};

#define CHROMALYST_SQL_STATISTIC_COLUMNS(name, key, column) \
  ", COUNT(" column "), AVG(" column "), MIN(" column "), MAX(" column "), stddev_samp(" column ")"
#define CHROMALYST_SQL_EVERY_STATISTIC(chosen)   \
  "SELECT COUNT(*)" CHROMALYST_STORE_QUANTITIES( \
      CHROMALYST_SQL_STATISTIC_COLUMNS) " FROM measurements" chosen
#define CHROMALYST_SQL_EVERY_QUANTITY(chosen) \
  "SELECT taken_at, id" CHROMALYST_SQL_QUANTITY_COLUMNS " FROM measurements" chosen
#define CHROMALYST_SQL_SERIES_OF(column, chosen)                                          \
  "SELECT taken_at, id, " column " FROM measurements WHERE " column " IS NOT NULL" chosen \
  " ORDER BY taken_at, id"
#define CHROMALYST_SQL_SERIES_ALL(name, key, column) CHROMALYST_SQL_SERIES_OF(column, ),
#define CHROMALYST_SQL_SERIES(name, key, column) \
  CHROMALYST_SQL_SERIES_OF(column, " AND" CHROMALYST_SQL_SCANNED),
#define CHROMALYST_SQL_SERIES_BY_TIME(name, key, column) \
  CHROMALYST_SQL_SERIES_OF(column, " AND" CHROMALYST_SQL_CHOSEN),
// The sort column is named by its place in CHROMALYST_SQL_ROW_COLUMNS: 3
// taken_at, 4 sample, then the quantities from 12 on in table order.
#define CHROMALYST_SQL_PAGE(place)                                                          \
  "SELECT " CHROMALYST_SQL_ROW_COLUMNS " FROM measurements WHERE" CHROMALYST_SQL_CHOSEN     \
  "ORDER BY " place " ASC NULLS LAST, 3 ASC, 1 ASC LIMIT ? OFFSET ?",                       \
      "SELECT " CHROMALYST_SQL_ROW_COLUMNS " FROM measurements WHERE" CHROMALYST_SQL_CHOSEN \
      "ORDER BY " place " DESC NULLS LAST, 3 DESC, 1 DESC LIMIT ? OFFSET ?",
#define CHROMALYST_SQL_CHOOSING                                                                  \
  {                                                                                              \
    {"SELECT COUNT(*) FROM measurements",                                                        \
     "SELECT COUNT(*) FROM measurements WHERE" CHROMALYST_SQL_SCANNED,                           \
     "SELECT COUNT(*) FROM measurements WHERE" CHROMALYST_SQL_CHOSEN},                           \
        "SELECT taken_at, id FROM measurements WHERE" CHROMALYST_SQL_CHOSEN                      \
        "ORDER BY taken_at DESC, id DESC LIMIT 1 OFFSET ?",                                      \
        "SELECT " CHROMALYST_SQL_ROW_COLUMNS " FROM measurements WHERE" CHROMALYST_SQL_CHOSEN    \
        "ORDER BY taken_at, id LIMIT ?",                                                         \
        CHROMALYST_SQL_FULL_FROM " WHERE" CHROMALYST_SQL_CHOSEN "ORDER BY taken_at, id LIMIT ?", \
        "DELETE FROM measurement_data WHERE id IN (SELECT id FROM measurements "                 \
        "WHERE" CHROMALYST_SQL_CHOSEN ")",                                                       \
        "DELETE FROM measurements WHERE" CHROMALYST_SQL_CHOSEN,                                  \
        {CHROMALYST_SQL_EVERY_STATISTIC(),                                                       \
         CHROMALYST_SQL_EVERY_STATISTIC(" WHERE" CHROMALYST_SQL_SCANNED),                        \
         CHROMALYST_SQL_EVERY_STATISTIC(" WHERE" CHROMALYST_SQL_CHOSEN)},                        \
        {CHROMALYST_SQL_EVERY_QUANTITY(),                                                        \
         CHROMALYST_SQL_EVERY_QUANTITY(" WHERE" CHROMALYST_SQL_SCANNED),                         \
         CHROMALYST_SQL_EVERY_QUANTITY(" WHERE" CHROMALYST_SQL_CHOSEN)},                         \
        {{CHROMALYST_STORE_QUANTITIES(CHROMALYST_SQL_SERIES_ALL)},                               \
         {CHROMALYST_STORE_QUANTITIES(CHROMALYST_SQL_SERIES)},                                   \
         {CHROMALYST_STORE_QUANTITIES(CHROMALYST_SQL_SERIES_BY_TIME)}},                          \
    {                                                                                            \
      CHROMALYST_SQL_PAGE("3")                                                                   \
      CHROMALYST_SQL_PAGE("4")                                                                   \
      CHROMALYST_SQL_PAGE("12") CHROMALYST_SQL_PAGE("13") CHROMALYST_SQL_PAGE("14")              \
          CHROMALYST_SQL_PAGE("15") CHROMALYST_SQL_PAGE("16") CHROMALYST_SQL_PAGE("17")          \
              CHROMALYST_SQL_PAGE("18") CHROMALYST_SQL_PAGE("19") CHROMALYST_SQL_PAGE("20")      \
                  CHROMALYST_SQL_PAGE("21") CHROMALYST_SQL_PAGE("22") CHROMALYST_SQL_PAGE("23")  \
                      CHROMALYST_SQL_PAGE("24") CHROMALYST_SQL_PAGE("25")                        \
                          CHROMALYST_SQL_PAGE("26") CHROMALYST_SQL_PAGE("27")                    \
                              CHROMALYST_SQL_PAGE("28") CHROMALYST_SQL_PAGE("29")                \
    }                                                                                            \
  }

#define CHROMALYST_SQL_MATCH "LIKE ? ESCAPE '\\'"
inline constexpr Choosing kSqliteChoosing CHROMALYST_SQL_CHOOSING;
#undef CHROMALYST_SQL_MATCH
#define CHROMALYST_SQL_MATCH "LIKE ?"
inline constexpr Choosing kPostgresqlChoosing CHROMALYST_SQL_CHOOSING;
#undef CHROMALYST_SQL_MATCH

inline constexpr int kFirstQuantityPlace = kRowTextColumns + 1;
static_assert(kFirstQuantityPlace == 12 && kFirstQuantityPlace + kQuantityCount - 1 == 29,
              "the page statements name the quantities by their places 12 to 29");

}  // namespace chromalyst::store::sql
