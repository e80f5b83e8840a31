#pragma once

// The library as seen with the engines' own C interfaces, beside our code:
// to make an older library by hand and to look at what ours wrote.

#include <libpq-fe.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "store/Location.h"

namespace chromalyst::testing {

// Runs statements; the first column of the first row of the last one's
// result ("" when there is none).
inline std::string RawQuery(const store::Location& where, const std::vector<std::string>& sql) {
  std::string first;
  if (where.engine == store::Engine::Sqlite) {
    sqlite3* db = nullptr;
    if (sqlite3_open(where.path.c_str(), &db) != SQLITE_OK) {
      sqlite3_close(db);
      throw std::runtime_error("cannot open " + where.path);
    }
    for (const std::string& statement : sql) {
      first.clear();
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, statement.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(error + ": " + statement);
      }
      if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr) {
        first = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      }
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return first;
  }
  PGconn* db = PQconnectdb(where.ConnectionString().c_str());
  if (PQstatus(db) != CONNECTION_OK) {
    const std::string error = PQerrorMessage(db);
    PQfinish(db);
    throw std::runtime_error(error);
  }
  for (const std::string& statement : sql) {
    PGresult* result = PQexec(db, statement.c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      const std::string error = PQresultErrorMessage(result);
      PQclear(result);
      PQfinish(db);
      throw std::runtime_error(error + ": " + statement);
    }
    first = PQntuples(result) > 0 && PQnfields(result) > 0 ? PQgetvalue(result, 0, 0) : "";
    PQclear(result);
  }
  PQfinish(db);
  return first;
}

}  // namespace chromalyst::testing
