/*
 * Wraps one SQLite file behind Database. Open and Create build a Connection and keep it only once
 * the file has proved to be a database. Statements then go through Run and RunStatement, which
 * prepare, bind, step and finalize one statement. Calls that can fail record their outcome through
 * Fail or Succeed, and some methods read LastError to tell a failure from an empty answer. The
 * schema helpers build on TableNames, and Transaction pairs BeginTransaction with a rollback
 * unless Commit succeeds.
 */
#include "platform/db/database.h"

#include "platform/db/connection.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

using db_detail::BindValues;
using db_detail::Connection;
using db_detail::ErrorText;

namespace {

// Another connection of this program may hold the file briefly (a data-bound window and the
// main connection on the same file).
int busyTimeoutMs = 1000;

// Runs one statement to its end, giving each row it yields to `takeRow` (when given); the text
// must hold exactly one. A statement cut short (the file held by another program) fails with the
// database's reason: its rows so far are no whole answer.
bool RunStatement(sqlite3* db, const QString& sql, const QVariantList& values, QString* error,
                  const std::function<void(sqlite3_stmt*)>& takeRow = {}) {
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, &tail) != SQLITE_OK) {
    *error = ErrorText(db);
    return false;
  }
  // Text holding only whitespace or comments prepares without error but yields no statement.
  if (!statement) {
    *error = QStringLiteral("No SQL statement given");
    return false;
  }
  const QByteArray rest = QByteArray(tail).trimmed();
  bool ok = true;
  // Only whitespace or a single ';' may follow the statement: "SELECT 1;" runs, while "SELECT 1;
  // SELECT 2" fails without binding or stepping.
  if (!rest.isEmpty() && rest != ";") {
    *error = QStringLiteral("Only one SQL statement may be run at a time");
    ok = false;
  }
  ok = ok && BindValues(statement, values, error);
  if (ok) {
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      if (takeRow) takeRow(statement);
    }
    // Any code other than SQLITE_DONE, such as SQLITE_BUSY after the lock wait, fails the whole
    // call even when rows were already handed to takeRow.
    if (rc != SQLITE_DONE) {
      *error = ErrorText(db);
      ok = false;
    }
  }
  // Every path after a successful prepare reaches this line, so the statement is always finalized.
  sqlite3_finalize(statement);
  return ok;
}

// A text column of the current row; empty for NULL.
QString TextOf(sqlite3_stmt* row, int column) {
  const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return value ? QString::fromUtf8(value) : QString();
}

}  // namespace

bool IsBusyError(const QString& error) {
  // Looks for SQLite's generic texts for the two lock codes inside the stored reason, so it
  // recognises only reasons that carry those texts.
  return error.contains(QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY))) ||
         error.contains(QString::fromUtf8(sqlite3_errstr(SQLITE_LOCKED)));
}

namespace {
const QString kFileNotFound = QStringLiteral("File not found: ");
}  // namespace

// Works because Open builds that reason as this prefix followed by the path.
bool IsMissingFileError(const QString& error) { return error.startsWith(kFileNotFound); }

int BusyTimeout() { return busyTimeoutMs; }

// The value is read only when a file is opened or created, so handles already open keep their
// wait.
void SetBusyTimeout(int milliseconds) { busyTimeoutMs = milliseconds; }

QString QuoteIdentifier(const QString& name) {
  QString quoted = name;
  // Doubling inner quotes keeps the name a single identifier: a"b becomes "a""b".
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

Database::Database() = default;

Database::~Database() { Close(); }

bool Database::Fail(const QString& error) const {
  lastError_ = error;
  return false;
}

bool Database::Succeed() const {
  lastError_.clear();
  return true;
}

bool Database::RequireOpen() const {
  if (IsOpen()) return true;
  return Fail(QStringLiteral("The database is not open"));
}

bool Database::Open(const QString& path, bool readOnly) {
  // Closing first means a failed Open leaves this handle closed rather than still on the previous
  // file.
  Close();
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return Fail(kFileNotFound + path);
  if (!info.isFile()) return Fail(QStringLiteral("Not a database file: %1").arg(path));
  // SQLite would take an empty file for an empty database; it is no database file of ours.
  if (info.size() == 0) return Fail(QStringLiteral("Not a database file: %1").arg(path));

  auto connection = std::make_shared<Connection>();
  const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  const QByteArray name = QFile::encodeName(path);
  // SQLite may allocate a handle even when opening fails, so the error is read from it first and
  // Close then releases it.
  if (sqlite3_open_v2(name.constData(), &connection->db, flags, nullptr) != SQLITE_OK) {
    const QString error = ErrorText(connection->db);
    connection->Close();
    return Fail(QStringLiteral("Cannot open %1: %2").arg(path, error));
  }
  db_detail::InstallLockWait(*connection, busyTimeoutMs);
  // SQLite reads the file lazily; reading the schema tells a database from any other file.
  QString error;
  // The count itself is discarded; the query only forces SQLite to read and check the header and
  // schema.
  if (!RunStatement(connection->db, QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, &error)) {
    connection->Close();
    return Fail(QStringLiteral("Not a database file: %1 (%2)").arg(path, error));
  }
  connection->readOnly = readOnly;
  // connection_ is set only after every check has passed, so a failure anywhere above leaves
  // IsOpen false.
  connection_ = std::move(connection);
  path_ = path;
  return Succeed();
}

bool Database::Create(const QString& path) {
  Close();
  const QFileInfo info(path);
  if (path.isEmpty()) return Fail(QStringLiteral("No file name given"));
  // isSymLink also catches a dangling link, for which exists() is false.
  if (info.exists() || info.isSymLink()) return Fail(QStringLiteral("File already exists: %1").arg(path));
  const QByteArray name = QFile::encodeName(path);
  // O_EXCL: never take over a file that appeared in the meantime.
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    return Fail(QStringLiteral("Cannot create %1: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
  }
  ::close(fd);

  // The descriptor only reserved the empty file; SQLite opens it again by name.
  auto connection = std::make_shared<Connection>();
  QString error;
  bool ok = sqlite3_open_v2(name.constData(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK;
  if (!ok) error = ErrorText(connection->db);
  // Writes the file header, so the new file is a database file even before its first table.
  ok = ok && RunStatement(connection->db, QStringLiteral("PRAGMA user_version = 0"), {}, &error);
  if (!ok) {
    connection->Close();
    // The file this call created is removed, so a failed Create leaves nothing behind at the path.
    QFile::remove(path);
    return Fail(QStringLiteral("Cannot create %1: %2").arg(path, error));
  }
  db_detail::InstallLockWait(*connection, busyTimeoutMs);
  connection_ = std::move(connection);
  path_ = path;
  return Succeed();
}

void Database::Close() {
  // This closes the shared connection itself, not just this reference, so recordsets holding
  // copies see it closed.
  if (connection_) connection_->Close();
  connection_.reset();
  path_.clear();
}

bool Database::IsOpen() const { return connection_ && connection_->IsOpen(); }

Database::Version Database::ContentVersion() const {
  if (!IsOpen()) return {};
  Connection& c = *connection_;
  // ownChanges counts writes through this handle; othersCommits stays -1 until data_version has
  // been read.
  Version version{c.serial, sqlite3_total_changes64(c.db), -1};
  if (!c.dataVersion) sqlite3_prepare_v2(c.db, "PRAGMA data_version", -1, &c.dataVersion, nullptr);
  int rc = SQLITE_ERROR;
  {
    // Asked before every trace read: it never waits for another connection's lock.
    const LockWaitScope noWait(*this, LockWait::None);
    if (c.dataVersion) rc = sqlite3_step(c.dataVersion);
  }
  // A busy file keeps the last value read. A first read that finds the file busy has no earlier
  // value and leaves -1; other step failures also leave -1, and the version then gets connection 0
  // and matches nothing.
  if (rc == SQLITE_ROW) c.lastDataVersion = version.othersCommits = sqlite3_column_int64(c.dataVersion, 0);
  else if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) version.othersCommits = c.lastDataVersion;
  // The reset lets the next call step the cached statement from its start.
  sqlite3_reset(c.dataVersion);
  if (version.othersCommits < 0) version.connection = 0;
  return version;
}

bool Database::IsReadOnly() const { return IsOpen() && connection_->readOnly; }

QString Database::Path() const { return path_; }

bool Database::Run(const QString& sql, const QVariantList& values, const RowTaker& takeRow) const {
  if (!RequireOpen()) return false;
  QString error;
  // Run sets LastError on both outcomes, which Columns and CheckValue rely on.
  if (!RunStatement(connection_->db, sql, values, &error, takeRow)) return Fail(error);
  return Succeed();
}

bool Database::Execute(const QString& sql, const QVariantList& values) { return Run(sql, values, {}); }

int Database::ChangedRows() const { return IsOpen() ? sqlite3_changes(connection_->db) : 0; }

bool Database::CreateTable(const QString& name, const QList<FieldDef>& fields) {
  if (!RequireOpen()) return false;
  if (name.isEmpty() || fields.isEmpty()) return Fail(QStringLiteral("A table needs a name and columns"));
  QStringList columns;
  for (const FieldDef& field : fields) {
    if (field.name.isEmpty()) return Fail(QStringLiteral("A column of table '%1' has no name").arg(name));
    // A text column with a width of 0 or less is refused before any SQL runs.
    if (field.type == FieldType::Text && field.width <= 0)
      return Fail(QStringLiteral("Text column '%1' needs a width").arg(field.name));
    QString column = QuoteIdentifier(field.name);
    const QString type = FieldTypeDeclaration(field);
    if (!type.isEmpty()) column += QLatin1Char(' ') + type;
    columns << column;
  }
  // For a table T with Id of type LONG and Name of type TEXT(20), this gives CREATE TABLE "T"
  // ("Id" LONG, "Name" TEXT(20)); a type with no declaration leaves its column untyped.
  return Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteIdentifier(name), columns.join(QLatin1String(", "))));
}

QStringList Database::TableNames() const {
  QStringList names;
  const auto takeName = [&names](sqlite3_stmt* row) { names << TextOf(row, 0); };
  // ESCAPE makes '_' literal, so only names starting with "sqlite_" are left out and a name like
  // "sqliteX" stays. Rows come in the order of their schema entries.
  if (!Run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                          "ESCAPE '\\' ORDER BY rowid"),
           {}, takeName))
    return {};
  return names;
}

bool Database::TableExists(const QString& name) const {
  const QStringList names = TableNames();
  for (const QString& table : names) {
    // Names are compared with Qt's case folding. A listing failure yields no names and so false,
    // with the reason left in LastError.
    if (table.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

QList<FieldDef> Database::Columns(const QString& table) const {
  QList<FieldDef> columns;
  // The table's own spelling, so that any spelling of its name reaches it.
  QString actual;
  const QStringList tables = TableNames();
  // TableNames ends with Succeed or Fail, so a non-empty LastError here means the listing failed,
  // which includes a closed handle.
  if (!lastError_.isEmpty()) return columns;  // the tables could not be listed: that reason stands
  for (const QString& candidate : tables) {
    if (candidate.compare(table, Qt::CaseInsensitive) == 0) {
      actual = candidate;
      break;
    }
  }
  if (actual.isEmpty()) {
    if (IsOpen()) Fail(QStringLiteral("No table '%1'").arg(table));
    return columns;
  }
  const auto takeColumn = [&columns](sqlite3_stmt* row) {
    FieldDef field = ParseFieldType(TextOf(row, 2));
    field.name = TextOf(row, 1);
    columns << field;
  };
  if (!Run(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(actual)), {}, takeColumn)) return {};
  return columns;
}

QStringList Database::ColumnNames(const QString& table) const {
  QStringList names;
  for (const FieldDef& field : Columns(table)) names << field.name;
  return names;
}

bool Database::CheckValue(const QString& table, const QString& column, const QVariant& value, QVariant* stored,
                          QString* error) const {
  QVariant converted;
  QString reason;
  bool found = false;
  bool ok = false;
  for (const FieldDef& field : Columns(table)) {
    if (field.name.compare(column, Qt::CaseInsensitive) == 0) {
      found = true;
      ok = ConvertForField(field, value, &converted, &reason);
      break;
    }
  }
  // When Columns failed, its reason is reported; otherwise the column was simply not found.
  if (!found) reason = lastError_.isEmpty() ? QStringLiteral("No field '%1' in table '%2'").arg(column, table) : lastError_;
  // *error is written on success too, where the reason is empty because ConvertForField fills it
  // only on failure.
  if (error) *error = reason;
  if (!ok) return Fail(reason);
  if (stored) *stored = converted;
  return Succeed();
}

bool Database::BeginTransaction() { return Execute(QStringLiteral("BEGIN")); }

bool Database::Commit() { return Execute(QStringLiteral("COMMIT")); }

bool Database::Rollback() { return Execute(QStringLiteral("ROLLBACK")); }

// SQLite leaves autocommit mode while a BEGIN is open, which is how an open transaction is
// detected.
bool Database::InTransaction() const { return IsOpen() && !sqlite3_get_autocommit(connection_->db); }

QString Database::LastError() const { return lastError_; }

// A Transaction begun inside an open transaction fails its BEGIN and stays inactive, so its
// destructor leaves the outer transaction alone.
Transaction::Transaction(Database& database) : database_(database) { active_ = database_.BeginTransaction(); }

Transaction::~Transaction() { Rollback(); }

bool Transaction::Commit() {
  if (!active_) return false;
  const bool ok = database_.Commit();
  // A commit that failed leaves the transaction open; the destructor then rolls it back.
  active_ = !ok && database_.InTransaction();
  return ok;
}

void Transaction::Rollback() {
  if (!active_) return;
  // The flag is cleared first, so a second Rollback, or the destructor after one, does nothing.
  active_ = false;
  // A rollback that fails leaves the transaction to SQLite, which drops it when the file closes.
  if (database_.InTransaction()) static_cast<void>(database_.Rollback());
}

}  // namespace platform
