#pragma once

// Inside the store: one Qt SQL connection with its prepared statements, and
// what every statement needs to bind values and read rows. Not for use
// outside src/store.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "store/Store.h"

struct sqlite3_stmt;

namespace chromalyst::store {

struct Bounds;

class Store::Connection {
 public:
  // Opens the connection; the schema is the caller's business.
  explicit Connection(const Location& where);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const Location& Where() const { return where_; }
  Engine GetEngine() const { return where_.engine; }
  QSqlDatabase& Database() { return db_; }
  const QSqlDatabase& Database() const { return db_; }

  // The statement, prepared once per connection.
  QSqlQuery& Prepared(const char* sql);
  // Runs a statement that has no parameters; throws on failure.
  void Run(const char* sql);
  // Runs a prepared statement whose values are bound; throws on failure.
  void Execute(QSqlQuery& query, const std::string& doing);

  // SQLite: runs a statement through SQLite's own interface, binding the
  // chosen bounds (CHROMALYST_SQL_CHOSEN) when given, and hands each row to
  // `row`. For reads through every measurement, where a Qt cell a value
  // would cost more than the reading.
  void Scan(const char* sql, const Bounds* bounds, const std::function<void(sqlite3_stmt*)>& row);

  // Write transactions. SQLite takes the write lock at once, so two writers
  // queue behind the busy time-out instead of failing half-way.
  void Begin();
  void Commit();
  void Rollback() noexcept;
  // Reads that belong together see one state of the library.
  void BeginReading();
  void EndReading() noexcept;

  // Turns a failure of the engine into a StoreError for the user.
  [[noreturn]] void Fail(const QSqlError& error, const std::string& doing) const;

  void Reopen();

  int schemaVersion = 0;

 private:
  void OpenDatabase();
  void ForgetStatements();

  Location where_;
  QString name_;
  QSqlDatabase db_;
  std::map<const char*, std::unique_ptr<QSqlQuery>> statements_;
};

// Values for binding: text as UTF-8, blobs as bytes, a missing number as NULL.
QVariant TextValue(const std::string& text);
QVariant NumberValue(const std::optional<double>& value);
QVariant BytesValue(const void* data, std::size_t size);
std::string Text(const QVariant& value);

// The five parameters of CHROMALYST_SQL_CHOSEN, from `first` on.
struct Bounds {
  std::int64_t since = 0;
  std::int64_t until = 0;
  QString pattern;
  std::int64_t fromTime = 0;
  std::int64_t fromId = 0;
};
void BindChosen(QSqlQuery& query, const Bounds& bounds, int first);

// A row in the column order of CHROMALYST_SQL_ROW_COLUMNS (and FULL).
Measurement ReadRow(const QSqlQuery& query, bool full);

}  // namespace chromalyst::store
