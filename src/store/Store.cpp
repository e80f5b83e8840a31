// Opening a library: the file or the server, and the schema brought up to date.
#include "store/Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "store/Schema.h"
#include "store/StoreConnection.h"

namespace chromalyst::store {
namespace {

// Serialises schema changes of every program opening one PostgreSQL database.
constexpr qlonglong kSchemaLock = 0x4368726f6d4c6962;

// The table names let ReadVersion tell an empty or own file apart from one that holds other data.
constexpr const char* kSqliteTables = "SELECT name FROM sqlite_master WHERE type = 'table'";
// to_regclass yields NULL for a missing table, so this is true only when schema_version exists.
constexpr const char* kPostgresqlHasVersion = "SELECT to_regclass('schema_version') IS NOT NULL";
// A session lock, taken before the transaction begins: a transaction that
// began before another program's schema change may not see it.
constexpr const char* kPostgresqlLock = "SELECT pg_advisory_lock(?)";
constexpr const char* kPostgresqlUnlock = "SELECT pg_advisory_unlock(?)";
constexpr const char* kReadVersion = "SELECT MAX(version) FROM schema_version";
constexpr const char* kClearVersion = "DELETE FROM schema_version";
// Migrate clears the table before this insert, so a single row remains.
constexpr const char* kWriteVersion = "INSERT INTO schema_version (version) VALUES (?)";

// Tables SQLite or our own schema make; any other means the file is not ours.
const std::set<std::string>& OwnTables() {
  // SQLite itself makes sqlite_sequence for AUTOINCREMENT tables, so finding it does not mean
  // foreign data.
  static const std::set<std::string> tables{"schema_version", "measurements", "measurement_data",
                                            "sqlite_sequence"};
  return tables;
}

std::string ErrnoText() {
  return std::strerror(errno);
}

// A SQLite library that is to be made starts as an empty file only its owner
// may read; SQLite gives its log files the same rights.
void PrepareFile(const Location& where, OpenMode mode) {
  if (where.path.empty()) throw StoreError(Failure::CannotOpen, "No library file was named.");
  struct stat info {};
  // An existing file is accepted here; ReadVersion judges its contents once it is open.
  if (::stat(where.path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      throw StoreError(Failure::NotALibrary,
                       where.path + " is a folder, not a measurement library.");
    }
    return;
  }
  if (mode == OpenMode::ExistingOnly) {
    throw StoreError(Failure::NoLibrary, "There is no measurement library at " + where.path +
                                             " yet; 'chromalyst-cli log' makes one.");
  }
  // Only the default location gets its folders made; at any other path a missing folder makes the
  // open below fail with CannotOpen.
  if (where.path == DefaultLocation().path) MakePrivateFolders(DataFolder());
  const int fd = ::open(where.path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  // EEXIST is accepted: if another program made the file between stat and open, that file is used.
  if (fd < 0 && errno != EEXIST) {
    throw StoreError(Failure::CannotOpen, "Cannot make " + where.path + ": " + ErrnoText());
  }
  if (fd >= 0) ::close(fd);
}

int ReadVersion(Store::Connection& c) {
  bool hasVersion = false;
  QSqlQuery query(c.Database());
  query.setForwardOnly(true);
  if (c.GetEngine() == Engine::Sqlite) {
    std::set<std::string> tables;
    // Fail always throws, so the loop below runs only after a successful exec.
    if (!query.exec(QString::fromLatin1(kSqliteTables))) c.Fail(query.lastError(), "open");
    while (query.next()) tables.insert(Text(query.value(0)));
    hasVersion = tables.count("schema_version") != 0;
    for (const std::string& table : tables) {
      // Once schema_version exists, other tables are tolerated. Without it, only our own tables
      // (or none at all) count as layout 0.
      if (!hasVersion && OwnTables().count(table) == 0) {
        throw StoreError(Failure::NotALibrary,
                         c.Where().Shown() + " holds other data; it is not a measurement library.");
      }
    }
  } else {
    if (!query.exec(QString::fromLatin1(kPostgresqlHasVersion)) || !query.next()) {
      c.Fail(query.lastError(), "open");
    }
    hasVersion = query.value(0).toBool();
  }
  // Releases the result before the same query object runs again.
  query.finish();
  // A missing version table means layout 0, so every step runs.
  if (!hasVersion) return 0;
  if (!query.exec(QString::fromLatin1(kReadVersion)) || !query.next()) {
    c.Fail(query.lastError(), "open");
  }
  const int version = query.value(0).toInt();
  query.finish();
  return version;
}

void RefuseNewer(const Store::Connection& c, int version) {
  // A newer layout is refused before anything is written.
  if (version <= schema::CurrentVersion()) return;
  throw StoreError(Failure::NewerLibrary,
                   "The library " + c.Where().Shown() +
                       " was made by a newer version of Chromalyst (layout " +
                       std::to_string(version) + "; this version knows up to layout " +
                       std::to_string(schema::CurrentVersion()) +
                       "). It is left untouched: open it with the newer version.");
}

// Lock and unlock both bind the same key through a prepared statement, so both act on one lock.
void SchemaLock(Store::Connection& c, const char* sql) {
  QSqlQuery& lock = c.Prepared(sql);
  lock.bindValue(0, kSchemaLock);
  c.Execute(lock, "lock the schema");
  lock.finish();
}

void Migrate(Store::Connection& c) {
  int version = ReadVersion(c);
  RefuseNewer(c, version);
  // An up-to-date library takes neither the lock nor a transaction.
  if (version == schema::CurrentVersion()) {
    c.schemaVersion = version;
    return;
  }
  const bool server = c.GetEngine() == Engine::Postgresql;
  if (server) SchemaLock(c, kPostgresqlLock);
  try {
    c.Begin();
    try {
      version = ReadVersion(c);  // another program may have been first
      RefuseNewer(c, version);
      // Steps run in order, skipping those at or below the layout read. Example: at layout 2 with
      // steps 1 to 4, steps 3 and 4 run and version ends at 4.
      for (const schema::Step& step : schema::Steps()) {
        if (step.version <= version) continue;
        for (const char* sql : server ? step.postgresql : step.sqlite) c.Run(sql);
        version = step.version;
      }
      c.Run(kClearVersion);
      QSqlQuery& write = c.Prepared(kWriteVersion);
      write.bindValue(0, version);
      c.Execute(write, "record the layout");
      c.Commit();
    } catch (...) {
      c.Rollback();
      throw;
    }
  } catch (...) {
    // If the connection is gone, no unlock is sent.
    if (server && c.Database().isOpen()) {
      try {
        SchemaLock(c, kPostgresqlUnlock);
      } catch (const StoreError&) {
        // The lock ends with the session anyway.
      }
    }
    throw;
  }
  // The unlock follows the commit, so a program waiting on the lock rereads the finished layout.
  if (server) SchemaLock(c, kPostgresqlUnlock);
  c.schemaVersion = version;
}

}  // namespace

std::unique_ptr<Store> Store::Open(const Location& where, OpenMode mode) {
  // Only SQLite gets a file prepared; PostgreSQL goes straight to the connection.
  if (where.engine == Engine::Sqlite) PrepareFile(where, mode);
  auto connection = std::make_unique<Connection>(where);
  // If Migrate throws, the unique_ptr destroys the connection and no Store is made.
  Migrate(*connection);
  // The constructor is private, so make_unique cannot call it.
  return std::unique_ptr<Store>(new Store(std::move(connection)));
}

Store::Store(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

Store::~Store() = default;

const Location& Store::Where() const {
  return connection_->Where();
}

int Store::SchemaVersion() const {
  return connection_->schemaVersion;
}

void Store::Reconnect() {
  // Reopen drops the cached statements together with the old session.
  connection_->Reopen();
}

}  // namespace chromalyst::store
