#pragma once
#include "platform/db/field_type.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

struct sqlite3_stmt;

namespace platform {

namespace db_detail {
struct Connection;
}

// One database file (main database, measurement file, result file): an SQLite file whose columns
// declare the types of field_type.h. Every call on a closed handle, or after a failed open, fails
// cleanly: false, an empty result, and a reason in LastError().
class Database {
 public:
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens an existing database file; never creates one. Fails on a missing file and on a file
  // that is not a database. An open handle is closed first.
  [[nodiscard]] bool Open(const QString& path, bool readOnly = false);
  // Creates a new, empty database file and keeps it open; fails when anything exists at path.
  [[nodiscard]] bool Create(const QString& path);
  // Closes the file; recordsets still open on it keep their rows but can no longer write. Closing twice does nothing.
  void Close();
  bool IsOpen() const;
  bool IsReadOnly() const;
  QString Path() const;

  // Runs one SQL statement (DDL or DML) with its '?' parameters bound to values in order. Values
  // are never spliced into the text. Rows of a query are discarded.
  [[nodiscard]] bool Execute(const QString& sql, const QVariantList& values = {});
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int ChangedRows() const;

  // Creates a table with the given columns in order ("TEXT(20)", "SINGLE", ...).
  [[nodiscard]] bool CreateTable(const QString& name, const QList<FieldDef>& fields);
  // Table and column names are matched without regard to case.
  [[nodiscard]] bool TableExists(const QString& name) const;
  QStringList TableNames() const;
  QStringList ColumnNames(const QString& table) const;
  QList<FieldDef> Columns(const QString& table) const;  // names as declared, with their types
  // Checks that a value may be stored in table.column and gives the value to bind for it
  // (see ConvertForField); for callers that write with Execute.
  [[nodiscard]] bool CheckValue(const QString& table, const QString& column, const QVariant& value,
                                QVariant* stored = nullptr, QString* error = nullptr) const;

  // Differs from an earlier value whenever the file's content may have changed in between: a
  // change through this handle, a transaction committed by another connection, another file
  // opened. For callers that keep rows read earlier and read them again only when needed; a
  // version whose connection is 0 (closed, or the file could not be asked) matches nothing.
  // Never waits: while another connection holds the file, nothing can be read from it and the
  // version read last stands, so that rows read earlier stay in use; the first version read
  // after the hold tells of any commit since.
  struct Version {
    uint64_t connection = 0;
    int64_t ownChanges = 0;
    int64_t othersCommits = 0;
    bool operator==(const Version& other) const {
      return connection != 0 && connection == other.connection && ownChanges == other.ownChanges &&
             othersCommits == other.othersCommits;
    }
  };
  Version ContentVersion() const;

  [[nodiscard]] bool BeginTransaction();
  [[nodiscard]] bool Commit();
  [[nodiscard]] bool Rollback();
  bool InTransaction() const;

  // The reason of the last failure; empty after a call that succeeded.
  QString LastError() const;

 private:
  friend class Recordset;
  friend class RowReader;
  friend class LockWaitScope;
  bool Fail(const QString& error) const;
  bool Succeed() const;
  bool RequireOpen() const;
  // Runs one statement to its end, giving each row to `takeRow` (when given); fails with the
  // database's reason when the statement cannot be run or read to its end.
  using RowTaker = std::function<void(sqlite3_stmt*)>;
  bool Run(const QString& sql, const QVariantList& values, const RowTaker& takeRow) const;

  std::shared_ptr<db_detail::Connection> connection_;
  QString path_;
  mutable QString lastError_;
};

// Begins a transaction and rolls it back on destruction unless committed.
class Transaction {
 public:
  explicit Transaction(Database& database);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool Active() const { return active_; }  // began and not yet committed or rolled back
  [[nodiscard]] bool Commit();
  void Rollback();

 private:
  Database& database_;
  bool active_ = false;
};

// An SQL identifier in double quotes, with inner quotes doubled.
QString QuoteIdentifier(const QString& name);

// Whether an error of this layer (LastError()) says that another connection held the file
// longer than the busy timeout, so that the operation was not done.
bool IsBusyError(const QString& error);
// Whether an error of Database::Open says that there is no file at the path.
bool IsMissingFileError(const QString& error);

// How long a file opened or created from now on waits for another connection's lock before an
// operation fails as busy, in milliseconds (1000 unless set).
int BusyTimeout();
void SetBusyTimeout(int milliseconds);

}  // namespace platform
