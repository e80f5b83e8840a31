#include "store/StoreConnection.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QSqlDriver>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>

#include "store/Derivation.h"
#include "store/FloatBlob.h"
#include "store/Statements.h"

namespace chromalyst::store {
namespace {

// SQLite's primary result codes (sqlite3.h) that tell the user something.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;

// How long a writer waits for another before giving up.
constexpr int kBusyTimeoutMs = 10000;

QString NextConnectionName() {
  static std::atomic<int> counter{0};
  // Qt keeps connections in a process-wide registry by name, so each one needs a distinct name;
  // the counter is atomic because stores open on different threads.
  return QStringLiteral("chromalyst-store-%1").arg(++counter);
}

// One line: libpq's messages come in several, with tabs.
std::string OneLine(QString text) {
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  text = text.simplified();
  // The PostgreSQL driver appends the error code in brackets, empty when the
  // connection broke.
  if (text.endsWith(QLatin1String("()"))) text = text.chopped(2).trimmed();
  return text.toStdString();
}

// PostgreSQL error codes of a session the server ended or cannot hold now: a
// lost connection (class 08), a shutdown or an administrator's end (57P01-03),
// an idle timeout (57P05, 25P03). The driver may hand over the error before
// it has read the end of the connection, so the code tells, not the state.
bool SessionEnded(const QString& sqlState) {
  static const QStringList kEnded{QStringLiteral("57P01"), QStringLiteral("57P02"),
                                  QStringLiteral("57P03"), QStringLiteral("57P05"),
                                  QStringLiteral("25P03")};
  // Class 08 is matched by prefix, so 08006 counts as well as 08001.
  return sqlState.startsWith(QLatin1String("08")) || kEnded.contains(sqlState);
}

const char* DriverName(Engine engine) {
  return engine == Engine::Sqlite ? "QSQLITE" : "QPSQL";
}

const char* DriverPackage(Engine engine) {
  return engine == Engine::Sqlite ? "libqt6sql6-sqlite" : "libqt6sql6-psql";
}

// The SQLite connection underneath Qt's, or null for another engine.
sqlite3* SqliteHandle(const QSqlDatabase& db) {
  const QVariant handle = db.driver() != nullptr ? db.driver()->handle() : QVariant();
  // Qt hands the handle over as a QVariant whose type name is "sqlite3*"; any other driver's
  // handle gives null.
  if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(handle.constData());
}

}  // namespace

Store::Connection::Connection(const Location& where) : where_(where) {
  if (QCoreApplication::instance() == nullptr) {
    // Qt loads its SQL drivers only inside an application object.
    throw StoreError(Failure::CannotOpen, "The measurement library needs a Qt application object.");
  }
  // Checked before addDatabase so that a missing driver is reported with the package to install.
  if (!QSqlDatabase::isDriverAvailable(QString::fromLatin1(DriverName(where.engine)))) {
    throw StoreError(Failure::CannotOpen,
                     std::string("The Qt SQL driver ") + DriverName(where.engine) +
                         " is not installed (Debian package " + DriverPackage(where.engine) + ").");
  }
  name_ = NextConnectionName();
  db_ = QSqlDatabase::addDatabase(QString::fromLatin1(DriverName(where.engine)), name_);
  if (where.engine == Engine::Sqlite) {
    db_.setDatabaseName(QString::fromStdString(where.path));
    // A writer waits up to kBusyTimeoutMs (10 s) for another writer's lock before SQLite reports
    // busy.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
  } else {
    db_.setConnectOptions(QString::fromStdString(where.ConnectionString()));
  }
  try {
    OpenDatabase();
  } catch (...) {
    // Qt's removeDatabase expects no QSqlDatabase copy of the connection to remain, so db_ is
    // emptied first.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    throw;
  }
}

Store::Connection::~Connection() {
  // The cached queries use db_, so they are destroyed before it closes.
  ForgetStatements();
  db_.close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(name_);
}

void Store::Connection::OpenDatabase() {
  if (!db_.open()) {
    const std::string reason = OneLine(db_.lastError().databaseText());
    throw StoreError(Failure::CannotOpen,
                     "Cannot open the measurement library " + where_.Shown() + ": " + reason);
  }
  if (where_.engine == Engine::Sqlite) {
    // A write-ahead log: readers never wait for the recorder, and a kill
    // leaves every committed transaction in place. Each commit reaches the
    // disk before it counts as stored.
    QSqlQuery journal(db_);
    if (!journal.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
      Fail(journal.lastError(), "open");
    }
    journal.finish();
    Run("PRAGMA synchronous=FULL");
    // Reading through memory-mapped pages: going through 100,000
    // measurements costs a fraction of reading them page by page.
    Run("PRAGMA mmap_size=268435456");
  }
}

void Store::Connection::ForgetStatements() {
  statements_.clear();
}

void Store::Connection::Reopen() {
  // The cached queries belong to the old session and would not work on the reopened one.
  ForgetStatements();
  db_.close();
  OpenDatabase();
}

QSqlQuery& Store::Connection::Prepared(const char* sql) {
  // operator[] adds an empty slot on first use; if prepare fails, Fail throws and the slot stays
  // empty, so the next call prepares again.
  auto& slot = statements_[sql];
  if (!slot) {
    auto query = std::make_unique<QSqlQuery>(db_);
    if (!query->prepare(QString::fromLatin1(sql))) Fail(query->lastError(), "prepare");
    slot = std::move(query);
  }
  return *slot;
}

void Store::Connection::Run(const char* sql) {
  QSqlQuery query(db_);
  if (!query.exec(QString::fromLatin1(sql))) Fail(query.lastError(), "run");
}

void Store::Connection::Execute(QSqlQuery& query, const std::string& doing) {
  // Set before exec: forward-only results are not cached for moving backwards.
  query.setForwardOnly(true);
  if (!query.exec()) Fail(query.lastError(), doing);
}

void Store::Connection::Scan(const char* sql, const Bounds* bounds,
                             const std::function<void(sqlite3_stmt*)>& row) {
  // Scan works only on SQLite; for PostgreSQL the handle is null and the call is Refused.
  sqlite3* connection = SqliteHandle(db_);
  if (connection == nullptr) {
    throw StoreError(Failure::Refused, "The library " + where_.Shown() + " is not open.");
  }
  // Packs SQLite's message and code into a QSqlError so that Fail's mapping applies here too.
  const auto fail = [&](int code) {
    Fail(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(connection)),
                   QSqlError::StatementError, QString::number(code)),
         "read measurements");
  };
  sqlite3_stmt* raw = nullptr;
  if (const int code = sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr); code != SQLITE_OK) {
    // prepare may leave raw null, and finalize accepts null.
    sqlite3_finalize(raw);
    fail(code);
  }
  // The statement is finalized on every exit, including when row or fail throws.
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  if (bounds != nullptr) {
    const QByteArray pattern = bounds->pattern.toUtf8();
    // The six parameters must match the placeholders of the SQL in this order, the same order
    // BindChosen uses; fromTime fills two of them.
    sqlite3_bind_int64(raw, 1, bounds->since);
    sqlite3_bind_int64(raw, 2, bounds->until);
    // SQLITE_TRANSIENT makes SQLite copy the text, because `pattern` ends with this block.
    sqlite3_bind_text(raw, 3, pattern.constData(), static_cast<int>(pattern.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(raw, 4, bounds->fromTime);
    sqlite3_bind_int64(raw, 5, bounds->fromTime);
    sqlite3_bind_int64(raw, 6, bounds->fromId);
  }
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) row(raw);
  // Any end other than SQLITE_DONE is an error and goes to Fail.
  if (code != SQLITE_DONE) fail(code);
}

void Store::Connection::Begin() {
  if (where_.engine == Engine::Sqlite) {
    // IMMEDIATE takes the write lock at the start, so a busy library fails here and not partway
    // through the writes.
    Run("BEGIN IMMEDIATE");
  } else if (!db_.transaction()) {
    Fail(db_.lastError(), "begin");
  }
}

void Store::Connection::Commit() {
  if (where_.engine == Engine::Sqlite) {
    Run("COMMIT");
  } else if (!db_.commit()) {
    Fail(db_.lastError(), "commit");
  }
}

// Errors are ignored so that Rollback can run inside catch blocks.
void Store::Connection::Rollback() noexcept {
  if (where_.engine == Engine::Sqlite) {
    QSqlQuery query(db_);
    query.exec(QStringLiteral("ROLLBACK"));
  } else if (db_.isOpen()) {
    db_.rollback();
  }
}

void Store::Connection::Fail(const QSqlError& error, const std::string& doing) const {
  const std::string text =
      OneLine(error.databaseText().isEmpty() ? error.text() : error.databaseText());
  const std::string shown = where_.Shown();
  if (where_.engine == Engine::Postgresql) {
    if (!db_.isOpen() || SessionEnded(error.nativeErrorCode())) {
      throw StoreError(Failure::ServerGone, "The connection to " + shown + " broke: " + text);
    }
    throw StoreError(Failure::Refused,
                     "The library " + shown + " refused to " + doing + ": " + text);
  }
  // What the system said underneath: a file grown to its limit reads to
  // SQLite as a write error, yet to the user it is a full disk.
  sqlite3* connection = SqliteHandle(db_);
  const int systemError = connection != nullptr ? sqlite3_system_errno(connection) : 0;
  bool ok = false;
  // Masking keeps SQLite's primary code; for example, extended code 266 becomes 10
  // (kSqliteIoError).
  const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
  // EFBIG is checked before the full-disk tests so that it gets its own message.
  if (systemError == EFBIG) {
    throw StoreError(Failure::DiskFull,
                     "The library " + shown + " has reached the largest file size allowed.");
  }
  if (code == kSqliteFull || systemError == ENOSPC || systemError == EDQUOT) {
    throw StoreError(Failure::DiskFull, "The disk that holds " + shown + " is full.");
  }
  // A code that does not parse as a number becomes 0 and falls to Refused.
  switch (ok ? code : 0) {
    case kSqliteNotADatabase:
      throw StoreError(Failure::NotALibrary, shown + " is not a measurement library.");
    case kSqliteCorrupt:
      throw StoreError(Failure::NotALibrary, "The library " + shown + " is damaged: " + text);
    case kSqliteBusy:
    case kSqliteLocked:
      throw StoreError(Failure::CannotWrite,
                       "The library " + shown + " stayed busy with another program: " + text);
    case kSqliteReadOnly:
    case kSqliteIoError:
    case kSqliteCantOpen:
      throw StoreError(Failure::CannotWrite, "Cannot write " + shown + ": " + text);
    default:
      throw StoreError(Failure::Refused,
                       "The library " + shown + " refused to " + doing + ": " + text);
  }
}

void Store::Connection::BeginReading() {
  // PostgreSQL's repeatable read keeps one snapshot for every read until EndReading; SQLite's
  // BEGIN gives the same in WAL mode from the first read onward.
  Run(where_.engine == Engine::Sqlite ? "BEGIN" : "BEGIN ISOLATION LEVEL REPEATABLE READ");
}

void Store::Connection::EndReading() noexcept {
  QSqlQuery query(db_);
  // Ends the read transaction; a failure is ignored, since nothing was written.
  query.exec(QStringLiteral("COMMIT"));
}

QVariant TextValue(const std::string& text) {
  QString value = QString::fromStdString(text);
  value.remove(QChar(u'\0'));  // no engine keeps a NUL inside a text
  return value;
}

QVariant NumberValue(const std::optional<double>& value) {
  // An unset value binds as SQL NULL.
  return value ? QVariant(*value) : QVariant();
}

QVariant BytesValue(const void* data, std::size_t size) {
  return QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size));
}

std::string Text(const QVariant& value) {
  return value.toString().toStdString();
}

// Binds six consecutive placeholders starting at `first`, in the same order Scan uses.
void BindChosen(QSqlQuery& query, const Bounds& bounds, int first) {
  query.bindValue(first, static_cast<qlonglong>(bounds.since));
  query.bindValue(first + 1, static_cast<qlonglong>(bounds.until));
  query.bindValue(first + 2, bounds.pattern);
  query.bindValue(first + 3, static_cast<qlonglong>(bounds.fromTime));
  query.bindValue(first + 4, static_cast<qlonglong>(bounds.fromTime));
  query.bindValue(first + 5, static_cast<qlonglong>(bounds.fromId));
}

namespace {

std::vector<std::uint8_t> Bytes(const QVariant& value) {
  const QByteArray bytes = value.toByteArray();
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          reinterpret_cast<const std::uint8_t*>(bytes.constData()) + bytes.size()};
}

}  // namespace

// Columns are read by position: id, key, time, the six texts, head, unit, each quantity, then
// frame, wavelengths and spectrum when `full`. The SELECT must list them in exactly this order.
Measurement ReadRow(const QSqlQuery& query, bool full) {
  Measurement m;
  int column = 0;
  m.id = query.value(column++).toLongLong();
  const std::vector<std::uint8_t> key = Bytes(query.value(column++));
  // A key of any other length leaves m.key at its default.
  if (key.size() == m.key.size()) std::copy(key.begin(), key.end(), m.key.begin());
  m.takenAtMs = query.value(column++).toLongLong();
  m.sample = Text(query.value(column++));
  m.note = Text(query.value(column++));
  m.operatorName = Text(query.value(column++));
  m.instrument = Text(query.value(column++));
  m.port = Text(query.value(column++));
  m.sourceFile = Text(query.value(column++));
  // A NULL head leaves m.head unset; the column index advances either way.
  if (!query.isNull(column)) m.head = query.value(column).toInt();
  ++column;
  m.unit = Text(query.value(column++));
  for (std::optional<double>& q : m.quantities) {
    // A NULL quantity stays empty, for example an undefined value.
    if (!query.isNull(column)) q = query.value(column).toDouble();
    ++column;
  }
  if (full) {
    m.frame = Bytes(query.value(column++));
    m.wavelengths = BlobToFloats(Bytes(query.value(column++)));
    m.spectrum = BlobToFloats(Bytes(query.value(column++)));
    // A frame's spectrum is kept once, in the frame.
    if (m.wavelengths.empty() && m.spectrum.empty())
      SpectrumOfFrame(m.frame, m.wavelengths, m.spectrum);
  }
  return m;
}

}  // namespace chromalyst::store
