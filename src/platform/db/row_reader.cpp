/*
 * Reads query rows one at a time straight from a prepared SQLite statement. Open compiles a single
 * read-only statement on the database's shared connection, binds the values and records each
 * column's name and parsed declared type. Next then steps the statement and sets a finished flag,
 * so stepping stops for good at the end or on an error. Field converts the current column through
 * a one-column RowStore, so values come out as a Recordset would show them, while FieldNumber and
 * FieldIsNull read the statement directly. Every call works on the Impl, which Reset returns to
 * the closed state.
 */
#include "platform/db/row_reader.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/row_store.h"

#include <sqlite3.h>

#include <vector>

namespace platform {

using db_detail::Connection;
using db_detail::ErrorText;
using db_detail::RowStore;

// columns and types run in parallel, one entry per result column; types is kept apart so Field can
// pass a column's type without copying its FieldDef.
struct RowReader::Impl {
  std::shared_ptr<Connection> connection;  // keeps the handle alive while the statement lives
  sqlite3_stmt* statement = nullptr;
  std::vector<FieldDef> columns;
  std::vector<FieldType> types;
  bool hasRow = false;
  bool finished = false;  // the end was reached or the reading failed: no further step
  QString lastError;

  ~Impl() { Reset(); }

  // The statement is finalized before the connection is released, because the statement belongs to
  // that connection's handle. lastError is left as it is.
  void Reset() {
    if (statement) sqlite3_finalize(statement);
    statement = nullptr;
    connection.reset();
    columns.clear();
    types.clear();
    hasRow = false;
    finished = false;
  }
  bool Fail(const QString& error) {
    lastError = error;
    return false;
  }
  bool Readable(int index) const {
    return hasRow && statement && index >= 0 && index < int(columns.size());
  }
};

RowReader::RowReader() : d_(std::make_unique<Impl>()) {}
RowReader::~RowReader() = default;
// The moved-from reader gets a fresh Impl, so its calls act on a closed reader instead of a null
// pointer.
RowReader::RowReader(RowReader&& other) noexcept : d_(std::move(other.d_)) {
  other.d_ = std::make_unique<Impl>();
}
RowReader& RowReader::operator=(RowReader&& other) noexcept {
  if (this != &other) {
    d_ = std::move(other.d_);
    other.d_ = std::make_unique<Impl>();
  }
  return *this;
}

bool RowReader::Open(Database& database, const QString& sql, const QVariantList& values) {
  Impl& d = *d_;
  d.Reset();
  if (!database.IsOpen()) return d.Fail(QStringLiteral("The database is not open"));
  d.connection = database.connection_;
  sqlite3* db = d.connection->db;
  const QByteArray text = sql.toUtf8();
  const char* tail = nullptr;
  // prepare_v2 compiles only the first statement and points tail past it. Text holding nothing to
  // compile gives SQLITE_OK with a null statement, so the error code stays OK and the "no
  // statement" message is used.
  if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &d.statement, &tail) != SQLITE_OK ||
      !d.statement) {
    // The message is taken before Reset, which releases the connection whose handle holds the
    // error.
    const QString error = sqlite3_errcode(db) != SQLITE_OK ? ErrorText(db) : QStringLiteral("No SQL statement given");
    d.Reset();
    return d.Fail(error);
  }
  // Only whitespace or one ';' may follow the statement; "SELECT 1; SELECT 2" is refused.
  const QByteArray rest = QByteArray(tail).trimmed();
  QString error;
  if (!rest.isEmpty() && rest != ";") {
    error = QStringLiteral("Only one SQL statement may be run at a time");
  } else if (sqlite3_stmt_readonly(d.statement) == 0 || sqlite3_column_count(d.statement) == 0) {
    error = QStringLiteral("A row reader needs a query that returns rows");
  } else {
    db_detail::BindValues(d.statement, values, &error);
  }
  if (!error.isEmpty()) {
    d.Reset();
    return d.Fail(error);
  }
  const int width = sqlite3_column_count(d.statement);
  for (int c = 0; c < width; ++c) {
    // An expression column has no declared type, so the type is parsed from an empty string.
    const char* declared = sqlite3_column_decltype(d.statement, c);
    FieldDef field = ParseFieldType(declared ? QString::fromUtf8(declared) : QString());
    field.name = QString::fromUtf8(sqlite3_column_name(d.statement, c));
    d.types.push_back(field.type);
    d.columns.push_back(field);
  }
  d.lastError.clear();
  return true;
}

void RowReader::Close() { d_->Reset(); }

bool RowReader::IsOpen() const { return d_->statement != nullptr; }

bool RowReader::Next() {
  Impl& d = *d_;
  // hasRow is cleared first, so a failure or the end leaves no current row.
  d.hasRow = false;
  if (!d.statement) return d.Fail(QStringLiteral("The row reader is not open"));
  // The Database can close the connection while the reader still holds it, so this is checked
  // before each step.
  if (!d.connection || !d.connection->IsOpen()) return d.Fail(QStringLiteral("The database is not open"));
  // A further step after the end would start the query over.
  if (d.finished) return false;
  const int rc = sqlite3_step(d.statement);
  if (rc == SQLITE_ROW) {
    d.hasRow = true;
    d.lastError.clear();
    return true;
  }
  // Set on both SQLITE_DONE and an error, so no later call steps the statement again.
  d.finished = true;
  if (rc != SQLITE_DONE) return d.Fail(ErrorText(d.connection->db));
  d.lastError.clear();
  return false;
}

bool RowReader::HasRow() const { return d_->hasRow; }

QStringList RowReader::FieldNames() const {
  QStringList names;
  for (const FieldDef& field : d_->columns) names << field.name;
  return names;
}

int RowReader::FieldIndex(const QString& name) const {
  const std::vector<FieldDef>& columns = d_->columns;
  for (size_t c = 0; c < columns.size(); ++c) {
    // An exact match wins first: with columns "id" and "ID", "ID" gives 1 and not 0.
    if (columns[c].name == name) return int(c);
  }
  const QString lower = name.toLower();
  for (size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].name.toLower() == lower) return int(c);
  }
  return -1;
}

FieldDef RowReader::FieldDefinition(int index) const {
  if (index < 0 || index >= int(d_->columns.size())) return FieldDef();
  return d_->columns[size_t(index)];
}

QVariant RowReader::Field(int index) const {
  const Impl& d = *d_;
  if (!d.Readable(index)) return QVariant();
  // The row is read as a recordset loads it; only the asked column is kept.
  RowStore row(1);
  row.AppendRow(d.statement, index, {d.types[size_t(index)]});
  return row.Value(0, 0);
}

std::optional<double> RowReader::FieldNumber(int index) const {
  const Impl& d = *d_;
  if (!d.Readable(index)) return std::nullopt;
  const int storage = sqlite3_column_type(d.statement, index);
  // The storage class is checked first, so text stored in a numeric column gives no number.
  if (storage != SQLITE_INTEGER && storage != SQLITE_FLOAT) return std::nullopt;
  switch (d.types[size_t(index)]) {
    case FieldType::Text:
    case FieldType::Memo:
      // RowStore reads Text and Memo columns as text, so a number stored there is not reported as
      // one, which matches Field returning a QString.
      return std::nullopt;  // read as text
    case FieldType::Single:
      // Rounded through float to match the float32 value that Field returns for a SINGLE column.
      return double(float(sqlite3_column_double(d.statement, index)));
    default:
      break;
  }
  if (storage == SQLITE_INTEGER) return double(sqlite3_column_int64(d.statement, index));
  return sqlite3_column_double(d.statement, index);
}

bool RowReader::FieldIsNull(int index) const {
  const Impl& d = *d_;
  return d.Readable(index) && sqlite3_column_type(d.statement, index) == SQLITE_NULL;
}

QString RowReader::LastError() const { return d_->lastError; }

}  // namespace platform
