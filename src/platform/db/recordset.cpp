/*
 * Loads the rows of a query or a table into memory and lets the caller move over them, search them
 * and change them. Opening prepares the SQL and describes its columns. When every column is a
 * plain column of one table in the main file, it also prepares the query with the rowid in front,
 * so each loaded row can be written back by rowid; otherwise the recordset is read-only and keeps
 * the reason. Rows sit in a RowStore beside a parallel list of rowids, with a position running
 * from -1 (before the first row) to the row count (past the last). Edit or AddNew opens a change,
 * SetField converts values into it, and Update writes it through a cached INSERT or UPDATE;
 * CancelUpdate, or any move or find, drops it.
 */
#include "platform/db/recordset.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/find_comparison.h"
#include "platform/db/row_store.h"
#include "platform/db/write_back.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

using db_detail::BindValue;
using db_detail::BindValues;
using db_detail::Connection;
using db_detail::ErrorText;
using db_detail::MakeNeedle;
using db_detail::Needle;
using db_detail::NeedsReadBack;
using db_detail::Holds;
using db_detail::Order;
using db_detail::ParseFindOp;
using db_detail::SelectWithRowid;
using db_detail::Cell;
using db_detail::RowStore;

namespace {

// The types whose stored values are whole numbers; BOOLEAN counts, since it stores -1 or 0.
bool IsWholeType(FieldType type) {
  return type == FieldType::Byte || type == FieldType::Short || type == FieldType::Long ||
         type == FieldType::Counter || type == FieldType::Boolean;
}

// A value that fits in int is returned as int, and a larger one such as 3000000000 as qint64.
QVariant WholeValue(qint64 number) {
  if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) return int(number);
  return number;
}

// A stored value (as ConvertForField gives it) in the form a loaded cell reads.
QVariant LoadedForm(FieldType type, const QVariant& stored) {
  if (stored.isNull()) return QVariant();
  switch (type) {
    case FieldType::Single: return stored.toFloat();
    case FieldType::Double: return stored.toDouble();
    // DATETIME is stored as ISO text, so it is parsed back into a QDateTime; a BOOLEAN stored as
    // -1 comes back as int -1 through the whole-number branch below.
    case FieldType::DateTime: return QDateTime::fromString(stored.toString(), Qt::ISODate);
    case FieldType::Text:
    case FieldType::Memo: return stored.toString();
    default:
      if (IsWholeType(type)) return WholeValue(stored.toLongLong());
      return stored;
  }
}

struct Column {
  QString name;    // as the query names it
  QString origin;  // the table column it comes from; empty for a computed column
  FieldDef def;
};

// Owns one prepared statement and finalizes it when destroyed; finalizing a null handle does
// nothing, so a Statement that was never prepared is harmless.
struct Statement {
  sqlite3_stmt* handle = nullptr;
  ~Statement() { sqlite3_finalize(handle); }
};

}  // namespace

struct Recordset::Impl {
  std::shared_ptr<Connection> connection;
  bool open = false;
  QString table;  // the table written to; empty when read-only
  QString readOnlyReason;
  std::vector<Column> columns;
  QHash<QString, int> columnIndex;  // lower-case name -> column
  QHash<QString, int> exactIndex;   // name as the query spells it -> column
  bool readBack = true;             // whether written rows must be read back to show what was stored
  QList<FieldDef> tableColumns;     // every column of the table written to
  std::vector<int> shownAt;         // per table column: the recordset column showing it, or -1

  std::vector<FieldType> types;  // per column, for loading
  RowStore rows;
  std::vector<qint64> rowids;
  // Ranges from -1 (before the first row, Bof) to Count() (past the last, Eof); only 0 to
  // Count()-1 names a row.
  int position = 0;
  // Set by Delete: position then names the row that moved into the deleted one's place, and that
  // row is not current until a move.
  bool currentDeleted = false;
  bool noMatch = false;

  // While mode is not None, buffer, stored and dirty each hold one entry per column; DropChange
  // empties them.
  EditMode mode = EditMode::None;
  std::vector<QVariant> buffer;  // loaded form, shown by Field()
  std::vector<QVariant> stored;  // values to bind
  std::vector<bool> dirty;

  // Prepared statements keyed by what their SQL depends on; the SQL text is built only on first
  // use, so the key must change whenever that text would.
  std::unordered_map<std::string, std::unique_ptr<Statement>> statements;
  QString lastError;

  int Count() const { return int(rowids.size()); }
  int Width() const { return int(columns.size()); }
  bool HasRow() const { return open && !currentDeleted && position >= 0 && position < Count(); }

  bool Fail(const QString& error) {
    lastError = error;
    return false;
  }
  bool Succeed() {
    lastError.clear();
    return true;
  }

  int ColumnOf(const QString& name) const {
    const auto exact = exactIndex.constFind(name);
    // Exact spelling wins over the case-folded lookup: in a query returning both "Name" and
    // "name", each is found by its own spelling, while "NAME" finds the first.
    return exact != exactIndex.cend() ? *exact : columnIndex.value(name.toLower(), -1);
  }

  // The recordset column that shows the given column of the table, or -1.
  int ColumnOfOrigin(const QString& tableColumn) const {
    for (int c = 0; c < Width(); ++c) {
      if (columns[size_t(c)].origin.compare(tableColumn, Qt::CaseInsensitive) == 0) return c;
    }
    return -1;
  }

  bool ConnectionOpen() { return connection && connection->IsOpen(); }

  // A prepared statement kept for reuse under key; made from the SQL text on first use.
  template <typename MakeSql>
  sqlite3_stmt* Prepared(const std::string& key, MakeSql makeSql) {
    // operator[] makes an empty slot; a failed prepare erases it again, so no empty entry is left
    // behind.
    auto& slot = statements[key];
    if (!slot) {
      auto statement = std::make_unique<Statement>();
      const QByteArray text = QString(makeSql()).toUtf8();
      if (sqlite3_prepare_v2(connection->db, text.constData(), int(text.size()), &statement->handle, nullptr) !=
          SQLITE_OK) {
        lastError = ErrorText(connection->db);
        statements.erase(key);
        return nullptr;
      }
      slot = std::move(statement);
    }
    // Reset and cleared on every use, so no row stepped or value bound by an earlier call carries
    // over.
    sqlite3_reset(slot->handle);
    sqlite3_clear_bindings(slot->handle);
    return slot->handle;
  }

  bool RequireWritable() {
    if (!open) return Fail(QStringLiteral("The recordset is not open"));
    if (table.isEmpty()) return Fail(readOnlyReason);
    if (!ConnectionOpen()) return Fail(QStringLiteral("The database is not open"));
    return true;
  }

  void DropChange() {
    mode = EditMode::None;
    buffer.clear();
    stored.clear();
    dirty.clear();
  }

  void Reset() {
    DropChange();
    // Statements are finalized before this recordset lets go of the connection they were prepared
    // on.
    statements.clear();
    connection.reset();
    open = false;
    table.clear();
    readOnlyReason.clear();
    columns.clear();
    columnIndex.clear();
    exactIndex.clear();
    readBack = true;
    tableColumns.clear();
    shownAt.clear();
    types.clear();
    // The store keeps no columns until the next open describes them.
    rows.Clear(0);
    rowids.clear();
    position = 0;
    currentDeleted = false;
    noMatch = false;
  }

  // A failed open: nothing of it is kept but the reason.
  bool FailOpen(QString error) {
    Reset();
    return Fail(error);
  }

  // Prepares `sql` into `plain`: one statement (a closing semicolon aside) that returns rows.
  bool PrepareQuery(const QString& sql, Statement& plain) {
    sqlite3* db = connection->db;
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    // Text that is empty, or only whitespace or comments, prepares without error but with no
    // handle, and that case gets its own message.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &plain.handle, &tail) != SQLITE_OK || !plain.handle)
      return FailOpen(sqlite3_errcode(db) != SQLITE_OK ? ErrorText(db) : QStringLiteral("No SQL statement given"));
    const QByteArray rest = QByteArray(tail).trimmed();
    // Anything after the first statement other than one semicolon refuses the query: "SELECT 1;"
    // opens, "SELECT 1; DELETE FROM t" does not.
    if (!rest.isEmpty() && rest != ";") return FailOpen(QStringLiteral("Only one SQL statement may be run at a time"));
    // Both checks are needed: a write with RETURNING yields columns but is not read-only, and a
    // statement such as BEGIN is read-only yet yields no columns.
    if (sqlite3_stmt_readonly(plain.handle) == 0 || sqlite3_column_count(plain.handle) == 0)
      return FailOpen(QStringLiteral("A recordset needs a query that returns rows"));
    return true;
  }

  // Takes the prepared query's columns: their names, declared types and where they come from.
  // Returns the table they all come from, when every one is a plain column of that one table
  // (of the main file, none computed, no name twice); otherwise nothing.
  std::optional<QString> DescribeColumns(sqlite3_stmt* plain) {
    QString origin;
    bool plainColumns = true;
    const int width = sqlite3_column_count(plain);
    for (int c = 0; c < width; ++c) {
      Column column;
      column.name = QString::fromUtf8(sqlite3_column_name(plain, c));
      // An expression has no declared type, so ParseFieldType gets empty text.
      const char* declared = sqlite3_column_decltype(plain, c);
      column.def = ParseFieldType(declared ? QString::fromUtf8(declared) : QString());
      column.def.name = column.name;
      const char* table = sqlite3_column_table_name(plain, c);
      const char* schema = sqlite3_column_database_name(plain, c);
      const char* from = sqlite3_column_origin_name(plain, c);
      // An expression has no origin table or column, and a column of an attached file has a schema
      // other than main; either makes the query read-only.
      if (!table || !from || !schema || qstrcmp(schema, "main") != 0) {
        plainColumns = false;
      } else {
        column.origin = QString::fromUtf8(from);
        const QString name = QString::fromUtf8(table);
        // The first plain column names the table; a later column from another table, as in a join,
        // makes the query read-only.
        if (origin.isEmpty()) origin = name;
        else if (origin.compare(name, Qt::CaseInsensitive) != 0) plainColumns = false;
      }
      const QString key = column.name.toLower();
      if (columnIndex.contains(key)) plainColumns = false;  // the first of equal names is read
      else columnIndex.insert(key, c);
      if (!exactIndex.contains(column.name)) exactIndex.insert(column.name, c);
      types.push_back(column.def.type);
      columns.push_back(column);
    }
    // The store is sized to the query's own columns; a rowid column loaded in front is skipped
    // when rows are appended.
    rows.Clear(width);
    if (!plainColumns) return std::nullopt;
    return origin;
  }

  // An updatable recordset loads each row's rowid with it, to write the row back by it: prepares
  // the query with the rowid in front into `withRowid` and names `origin` as the table written
  // to. When the table or the rewritten query is not there, `withRowid` stays empty.
  void PrepareWriteBack(Database& database, const QString& sql, bool wholeTable, const QString& origin,
                        Statement& withRowid) {
    const std::optional<QString> withRowidSql = SelectWithRowid(sql, wholeTable);
    if (!withRowidSql || !database.TableExists(origin)) return;
    const QByteArray rewritten = withRowidSql->toUtf8();
    if (sqlite3_prepare_v2(connection->db, rewritten.constData(), int(rewritten.size()), &withRowid.handle, nullptr) ==
            SQLITE_OK &&
        withRowid.handle && sqlite3_column_count(withRowid.handle) == Width() + 1) {
      table = origin;
      tableColumns = database.Columns(origin);
      // Example: table (id, name, note) opened through "SELECT name FROM t" gives shownAt [-1, 0,
      // -1].
      for (const FieldDef& field : tableColumns) shownAt.push_back(ColumnOfOrigin(field.name));
      readBack = NeedsReadBack(connection->db, origin, tableColumns);
    } else {
      sqlite3_finalize(withRowid.handle);
      withRowid.handle = nullptr;
    }
  }

  // Binds `values` to the statement and loads its rows; its first `first` columns are the rowid.
  bool LoadRows(sqlite3_stmt* statement, const QVariantList& values, int first) {
    QString error;
    if (!BindValues(statement, values, &error)) return FailOpen(error);
    if (!Load(statement, first)) return FailOpen(lastError);
    return true;
  }

  bool Load(sqlite3_stmt* statement, int first) {
    int rc;
    qint64 rowid = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      // Without a rowid column each row gets the next number from 0; that happens only when
      // nothing is written back, so these numbers are never used in a write.
      if (first > 0) rowid = sqlite3_column_int64(statement, 0);
      rowids.push_back(rowid++);
      rows.AppendRow(statement, first, types);
    }
    // Any step result other than a row or done, such as busy, fails the load.
    if (rc != SQLITE_DONE) return Fail(ErrorText(connection->db));
    return true;
  }

  bool Find(const QString& field, const QString& opText, const QVariant& value, int start, int step) {
    // Set before any check, so every failure and every search without a match leaves NoMatch true.
    noMatch = true;
    if (!open) return Fail(QStringLiteral("The recordset is not open"));
    const int column = ColumnOf(field);
    if (column < 0) return Fail(QStringLiteral("No field '%1'").arg(field));
    const auto op = ParseFindOp(opText);
    if (!op) return Fail(QStringLiteral("Unknown comparison '%1'").arg(opText));
    // A pending change is dropped even when no row matches.
    DropChange();
    const Needle needle = MakeNeedle(columns[column].def, value);
    if (needle.kind != Needle::Kind::Nothing) {
      // A start outside the rows, such as FindNext past the last row, searches nothing.
      for (int row = start; row >= 0 && row < Count(); row += step) {
        const auto order = Order(rows, rows.At(row, column), needle);
        if (order && Holds(*op, *order)) {
          position = row;
          currentDeleted = false;
          noMatch = false;
          return Succeed();
        }
      }
    }
    // No match is not an error: false comes back with LastError empty, while a failure above
    // leaves its text there.
    Succeed();
    return false;
  }

  // The next value of a COUNTER column: one above the highest stored.
  bool NextCounter(const QString& column, qint64* next) {
    // Keyed by column name, so each counter column keeps its own statement.
    sqlite3_stmt* statement = Prepared("max:" + column.toStdString(), [&] {
      return QStringLiteral("SELECT max(%1) FROM %2").arg(QuoteIdentifier(column), QuoteIdentifier(table));
    });
    if (!statement) return false;
    if (sqlite3_step(statement) != SQLITE_ROW) return Fail(ErrorText(connection->db));
    // An empty table or an all-null column gives 0, so the first counter is 1; a highest of 41
    // gives 42.
    const qint64 highest = sqlite3_column_type(statement, 0) == SQLITE_NULL ? 0 : sqlite3_column_int64(statement, 0);
    sqlite3_reset(statement);
    // The next value must fit in 32 bits: once the highest is 2147483647 no further row can be
    // numbered.
    if (highest >= std::numeric_limits<qint32>::max())
      return Fail(QStringLiteral("Counter field '%1' is exhausted").arg(column));
    *next = highest + 1;
    return true;
  }

  // Reads the row with rowid back into loaded row `row`, or appends it when row is -1.
  bool ReadBack(qint64 rowid, int row) {
    // One statement serves the whole open: the column list is fixed until the next open clears the
    // cache.
    sqlite3_stmt* statement = Prepared("reread", [&] {
      QStringList names;
      for (const Column& column : columns) names << QuoteIdentifier(column.origin);
      return QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(names.join(QLatin1String(", ")), QuoteIdentifier(table));
    });
    if (!statement) return false;
    sqlite3_bind_int64(statement, 1, rowid);
    // When no row comes back, false lets the caller fall back to the edit buffer.
    if (sqlite3_step(statement) != SQLITE_ROW) {
      sqlite3_reset(statement);
      return false;
    }
    if (row < 0) rows.AppendRow(statement, 0, types);
    else rows.SetRow(row, statement, 0, types);
    sqlite3_reset(statement);
    return true;
  }

  bool Insert() {
    // Table columns to write: those set, plus COUNTER columns left empty.
    std::vector<QVariant> values;
    values.reserve(tableColumns.size());
    std::string key = "insert:";
    for (const FieldDef& field : tableColumns) {
      // shownAt is indexed by table column, found here from the element's place in tableColumns.
      const int column = shownAt[size_t(&field - tableColumns.data())];
      if (column >= 0 && dirty[size_t(column)]) {
        values.push_back(stored[size_t(column)]);
        // The key records, per table column, whether it is written, so each mix of written columns
        // gets its own cached INSERT.
        key += '1';
      } else if (field.type == FieldType::Counter) {
        qint64 next = 0;
        if (!NextCounter(field.name, &next)) return false;
        values.push_back(next);
        key += '1';
      } else {
        key += '0';
      }
    }
    sqlite3_stmt* statement = Prepared(key, [&] {
      QStringList names;
      QStringList marks;
      for (size_t i = 0; i < size_t(tableColumns.size()); ++i) {
        // The mask starts after the 7 characters of "insert:". Example: table (id COUNTER, name
        // TEXT, note MEMO) with only name set gives key "insert:110" and an INSERT naming id and
        // name.
        if (key[7 + i] != '1') continue;
        names << QuoteIdentifier(tableColumns[qsizetype(i)].name);
        marks << QStringLiteral("?");
      }
      // With no column to write, the table's defaults fill the whole row.
      return names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteIdentifier(table))
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QuoteIdentifier(table), names.join(QLatin1String(", ")),
                                        marks.join(QLatin1String(", ")));
    });
    if (!statement) return false;
    // values holds exactly the columns marked 1, in table order, matching the ? marks one for one.
    for (size_t i = 0; i < values.size(); ++i) BindValue(statement, int(i) + 1, values[i]);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) return Fail(ErrorText(connection->db));

    const qint64 rowid = sqlite3_last_insert_rowid(connection->db);
    // Taken before the append: a recordset past its last row stays past it, now past the new row;
    // otherwise the current row is kept and the new row does not become current.
    const bool atEnd = position >= Count();
    // The row read back shows defaults, counters and conversions as stored; without it the buffer
    // is appended, which holds only the values that were set.
    if (!readBack || !ReadBack(rowid, -1)) rows.AppendRow(buffer);
    rowids.push_back(rowid);
    if (atEnd) position = Count();
    return true;
  }

  bool Rewrite() {
    std::vector<QVariant> values;
    std::string key = "update:";
    for (int c = 0; c < Width(); ++c) {
      // Only changed columns are written; the key records which ones, per recordset column, for
      // the cached UPDATE.
      key += dirty[size_t(c)] ? '1' : '0';
      if (dirty[size_t(c)]) values.push_back(stored[size_t(c)]);
    }
    // Nothing changed: no statement runs and Update still succeeds.
    if (values.empty()) return true;
    sqlite3_stmt* statement = Prepared(key, [&] {
      QStringList assignments;
      for (int c = 0; c < Width(); ++c) {
        if (dirty[size_t(c)]) assignments << QuoteIdentifier(columns[size_t(c)].origin) + QStringLiteral(" = ?");
      }
      return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
          .arg(QuoteIdentifier(table), assignments.join(QLatin1String(", ")));
    });
    if (!statement) return false;
    int index = 1;
    for (const QVariant& value : values) BindValue(statement, index++, value);
    // The rowid binds after all the assignments, to the last ? in WHERE rowid = ?.
    sqlite3_bind_int64(statement, index, rowids[size_t(position)]);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) return Fail(ErrorText(connection->db));
    // Zero rows changed means no row has this rowid any more; the loaded row is then left as it
    // was.
    if (sqlite3_changes(connection->db) != 1) return Fail(QStringLiteral("The row no longer exists"));
    if (!readBack || !ReadBack(rowids[size_t(position)], position)) rows.SetRow(position, buffer);
    return true;
  }
};

Recordset::Recordset() : d_(std::make_unique<Impl>()) {}

Recordset::~Recordset() = default;

// The moved-from recordset gets a fresh, closed Impl, so it stays usable instead of holding a null
// pointer.
Recordset::Recordset(Recordset&& other) noexcept : d_(std::move(other.d_)) { other.d_ = std::make_unique<Impl>(); }

Recordset& Recordset::operator=(Recordset&& other) noexcept {
  if (this != &other) {
    d_ = std::move(other.d_);
    other.d_ = std::make_unique<Impl>();
  }
  return *this;
}

bool Recordset::Open(Database& database, const QString& source, const QVariantList& values) {
  return OpenRows(database, source, values, true);
}

bool Recordset::OpenSnapshot(Database& database, const QString& source, const QVariantList& values) {
  return OpenRows(database, source, values, false);
}

bool Recordset::OpenRows(Database& database, const QString& source, const QVariantList& values, bool updatable) {
  // Closed first, so a failed open leaves the recordset closed with only the error text.
  Close();
  if (!database.IsOpen()) return d_->Fail(QStringLiteral("The database is not open"));
  // Text starting with SELECT or WITH, in any case and after any spaces, is a query; anything else
  // is a table name, read as every column of that table.
  static const QRegularExpression query(QStringLiteral("^\\s*(select|with)\\b"), QRegularExpression::CaseInsensitiveOption);
  const bool isQuery = query.match(source).hasMatch();
  // Parameter values bind only to the ? marks of a query.
  if (!isQuery && !values.isEmpty()) return d_->Fail(QStringLiteral("A table name takes no values"));
  const QString sql = isQuery ? source : QStringLiteral("SELECT * FROM %1").arg(QuoteIdentifier(source.trimmed()));

  Impl& d = *d_;
  d.connection = database.connection_;
  Statement plain;
  if (!d.PrepareQuery(sql, plain)) return false;
  const std::optional<QString> origin = d.DescribeColumns(plain.handle);
  Statement withRowid;
  // Write-back is tried only for an updatable open over one table's plain columns on a database
  // not opened read-only; !isQuery tells SelectWithRowid the SQL was built from a table name.
  if (updatable && origin && !d.connection->readOnly) d.PrepareWriteBack(database, sql, !isQuery, *origin, withRowid);
  if (d.table.isEmpty()) {
    // The first reason that applies is kept; a query over plain columns whose write-back could not
    // be prepared also gets the last one.
    d.readOnlyReason = !updatable ? QStringLiteral("The recordset is read-only: it was opened as a snapshot")
                       : d.connection->readOnly
                           ? QStringLiteral("The recordset is read-only: the database is open read-only")
                           : QStringLiteral("The recordset is read-only: its query is not over plain columns of one table");
  }
  // When the rowid-carrying statement prepared, it loads the rows with its first column taken as
  // the rowid; both statements are finalized when this function returns.
  sqlite3_stmt* statement = withRowid.handle ? withRowid.handle : plain.handle;
  if (!d.LoadRows(statement, values, withRowid.handle ? 1 : 0)) return false;
  d.open = true;
  // An empty result makes Eof and Bof both true.
  d.position = 0;
  return d.Succeed();
}

void Recordset::Close() { d_->Reset(); }

bool Recordset::IsOpen() const { return d_->open; }

bool Recordset::IsUpdatable() const { return d_->open && !d_->table.isEmpty(); }

QString Recordset::TableName() const { return d_->table; }

int Recordset::RecordCount() const { return d_->Count(); }

bool Recordset::Eof() const { return !d_->open || d_->Count() == 0 || d_->position >= d_->Count(); }

bool Recordset::Bof() const { return !d_->open || d_->Count() == 0 || d_->position < 0; }

// -1 whenever there is no current row, including right after Delete.
int Recordset::Position() const { return d_->HasRow() ? d_->position : -1; }

bool Recordset::MoveFirst() { return MoveTo(0); }

bool Recordset::MoveLast() { return MoveTo(d_->Count() - 1); }

bool Recordset::MoveNext() {
  Impl& d = *d_;
  if (!d.open || d.Count() == 0) return d.Fail(QStringLiteral("No current row"));
  d.DropChange();
  // Example: rows A, B, C at position 1; deleting B leaves C at position 1, and MoveNext then
  // makes C current without changing the position.
  if (d.currentDeleted) {
    d.currentDeleted = false;  // the row after the deleted one has taken its place
  } else if (d.position < d.Count()) {
    ++d.position;
  }
  d.Succeed();
  // Moving off the end is not an error: false comes back with LastError empty.
  return d.HasRow();
}

bool Recordset::MovePrevious() {
  Impl& d = *d_;
  if (!d.open || d.Count() == 0) return d.Fail(QStringLiteral("No current row"));
  d.DropChange();
  d.currentDeleted = false;
  // Before the first row the position stays -1.
  if (d.position >= 0) --d.position;
  // Pulls a position that was more than one past the end back to the last row.
  if (d.position >= d.Count()) d.position = d.Count() - 1;
  d.Succeed();
  return d.HasRow();
}

bool Recordset::MoveTo(int row) {
  Impl& d = *d_;
  // An out-of-range row leaves the position and any pending change untouched.
  if (!d.open || row < 0 || row >= d.Count()) return d.Fail(QStringLiteral("No such row"));
  d.DropChange();
  d.currentDeleted = false;
  d.position = row;
  return d.Succeed();
}

QStringList Recordset::FieldNames() const {
  QStringList names;
  for (const Column& column : d_->columns) names << column.name;
  return names;
}

bool Recordset::HasField(const QString& name) const { return d_->ColumnOf(name) >= 0; }

FieldDef Recordset::FieldDefinition(const QString& name) const {
  const int column = d_->ColumnOf(name);
  return column < 0 ? FieldDef{} : d_->columns[size_t(column)].def;
}

QVariant Recordset::Field(const QString& name) const {
  const Impl& d = *d_;
  const int column = d.ColumnOf(name);
  if (column < 0) return QVariant();
  return Field(column);
}

int Recordset::FieldIndex(const QString& name) const { return d_->ColumnOf(name); }

QVariant Recordset::Field(int index) const {
  const Impl& d = *d_;
  if (index < 0 || index >= d.Width()) return QVariant();
  // During Edit or AddNew the buffer is read even with no current row, so fields that AddNew has
  // not set read null.
  if (d.mode != EditMode::None) return d.buffer[size_t(index)];
  if (!d.HasRow()) return QVariant();
  return d.rows.Value(d.position, index);
}

std::optional<double> Recordset::FieldNumber(int index) const {
  const Impl& d = *d_;
  if (index < 0 || index >= d.Width()) return std::nullopt;
  if (d.mode != EditMode::None) {
    const QVariant& value = d.buffer[size_t(index)];
    // Only the numeric forms LoadedForm produces count; text and null give nothing, even text such
    // as "12".
    switch (value.metaType().id()) {
      case QMetaType::Int:
      case QMetaType::LongLong:
      case QMetaType::Float:
      case QMetaType::Double:
        return value.toDouble();
      default:
        return std::nullopt;
    }
  }
  if (!d.HasRow()) return std::nullopt;
  return RowStore::Number(d.rows.At(d.position, index));
}

QVariant Recordset::FieldOr(const QString& name, const QVariant& fallback) const {
  const QVariant value = Field(name);
  return value.isNull() ? fallback : value;
}

QVariant Recordset::Value(int row, const QString& name) const { return Value(row, d_->ColumnOf(name)); }

QVariant Recordset::Value(int row, int column) const {
  const Impl& d = *d_;
  if (column < 0 || column >= d.Width() || row < 0 || row >= d.Count()) return QVariant();
  return d.rows.Value(row, column);
}

bool Recordset::FindFirst(const QString& field, const QString& op, const QVariant& value) {
  return d_->Find(field, op, value, 0, 1);
}

bool Recordset::FindNext(const QString& field, const QString& op, const QVariant& value) {
  const Impl& d = *d_;
  // After Delete the row now at position has not been visited, so the search starts on it; from
  // Bof (-1) it starts at 0.
  const int start = d.currentDeleted ? d.position : std::max(d.position + 1, 0);
  return d_->Find(field, op, value, start, 1);
}

bool Recordset::FindLast(const QString& field, const QString& op, const QVariant& value) {
  return d_->Find(field, op, value, d_->Count() - 1, -1);
}

bool Recordset::FindPrevious(const QString& field, const QString& op, const QVariant& value) {
  const Impl& d = *d_;
  // At Eof with 5 rows the search starts on row 4; before the first row it starts at -2 and
  // searches nothing.
  return d_->Find(field, op, value, std::min(d.position - 1, d.Count() - 1), -1);
}

bool Recordset::NoMatch() const { return d_->noMatch; }

bool Recordset::Edit() {
  Impl& d = *d_;
  if (!d.RequireWritable()) return false;
  if (!d.HasRow()) return d.Fail(QStringLiteral("No current row"));
  d.DropChange();
  d.buffer.clear();
  // The buffer starts as the current row, so unchanged fields still read their loaded values;
  // stored and dirty start empty, so Rewrite writes only the fields SetField changes.
  for (int c = 0; c < d.Width(); ++c) d.buffer.push_back(d.rows.Value(d.position, c));
  d.stored.assign(size_t(d.Width()), QVariant());
  d.dirty.assign(size_t(d.Width()), false);
  d.mode = EditMode::Edit;
  return d.Succeed();
}

bool Recordset::AddNew() {
  Impl& d = *d_;
  if (!d.RequireWritable()) return false;
  d.DropChange();
  d.buffer.assign(size_t(d.Width()), QVariant());
  d.stored.assign(size_t(d.Width()), QVariant());
  d.dirty.assign(size_t(d.Width()), false);
  d.mode = EditMode::Add;
  return d.Succeed();
}

bool Recordset::SetField(const QString& name, const QVariant& value) {
  Impl& d = *d_;
  if (d.mode == EditMode::None) return d.Fail(QStringLiteral("SetField without Edit or AddNew"));
  const int column = d.ColumnOf(name);
  if (column < 0) return d.Fail(QStringLiteral("No field '%1'").arg(name));
  FieldDef def = d.columns[size_t(column)].def;
  // The field's name as the query spells it goes to ConvertForField, which names it in any
  // refusal.
  def.name = d.columns[size_t(column)].name;
  QVariant converted;
  QString error;
  if (!ConvertForField(def, value, &converted, &error)) return d.Fail(error);
  // stored keeps the converted value for binding; buffer keeps it as a loaded cell would read, so
  // Field shows it as it will be after the write.
  d.stored[size_t(column)] = converted;
  d.buffer[size_t(column)] = LoadedForm(def.type, converted);
  d.dirty[size_t(column)] = true;
  return d.Succeed();
}

bool Recordset::Update() {
  Impl& d = *d_;
  if (d.mode == EditMode::None) return d.Fail(QStringLiteral("Update without Edit or AddNew"));
  // Edit or AddNew already checked this, but the database may have closed since.
  if (!d.RequireWritable()) return false;
  if (d.mode == EditMode::Edit && !d.HasRow()) return d.Fail(QStringLiteral("No current row"));
  const bool ok = d.mode == EditMode::Add ? d.Insert() : d.Rewrite();
  if (!ok) return false;  // the change stays pending; CancelUpdate drops it
  d.DropChange();
  return d.Succeed();
}

void Recordset::CancelUpdate() { d_->DropChange(); }

bool Recordset::Delete() {
  Impl& d = *d_;
  if (!d.RequireWritable()) return false;
  if (!d.HasRow()) return d.Fail(QStringLiteral("No current row"));
  d.DropChange();
  sqlite3_stmt* statement = d.Prepared(
      "delete", [&] { return QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(QuoteIdentifier(d.table)); });
  if (!statement) return false;
  sqlite3_bind_int64(statement, 1, d.rowids[size_t(d.position)]);
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (rc != SQLITE_DONE) return d.Fail(ErrorText(d.connection->db));
  // The following rows move up by one, so position now names the row after the deleted one;
  // currentDeleted keeps that row from counting as current.
  d.rowids.erase(d.rowids.begin() + d.position);
  d.rows.RemoveRow(d.position);
  d.currentDeleted = true;
  return d.Succeed();
}

Recordset::EditMode Recordset::Mode() const { return d_->mode; }

QString Recordset::LastError() const { return d_->lastError; }

}  // namespace platform
