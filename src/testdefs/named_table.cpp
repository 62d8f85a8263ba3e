/*
 * Implements the named-table operations on platform::Recordset. Every lookup goes through
 * OpenRows, which opens the whole table and requires the name field, and then through FindFirst
 * with "=". Each change opens a Transaction before its lookup and reaches Commit only when every
 * step has succeeded; every failure returns before it. Failures report their reason through an
 * optional QString* via Fail, which returns false so it can end a boolean chain.
 */
#include "testdefs/named_table.h"

#include "core/blanks.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace {

const QString kEquals = QStringLiteral("=");

bool OpenRows(platform::Database& db, const NamedTableLayout& layout, platform::Recordset& rows) {
  // A table without the name field counts as unreadable. Closing the rows lets callers tell this
  // case from "no match" by IsOpen().
  if (rows.Open(db, layout.table) && rows.HasField(layout.nameField)) return true;
  rows.Close();
  return false;
}

bool Fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

AddRowOutcome AddFailed(QString* error, const QString& reason) {
  Fail(error, reason);
  return AddRowOutcome::Failed;
}

// Why the rows of the table could not be read.
QString Unread(const NamedTableLayout& layout, const platform::Recordset& rows) {
  const QString reason = rows.LastError();
  // An empty LastError after OpenRows can only come from the missing name field, so that message
  // is built instead.
  return reason.isEmpty() ? QStringLiteral("No field '%1' in table '%2'").arg(layout.nameField, layout.table) : reason;
}

// Why the row of that name was not found: it is not there, or the table could not be read.
QString Missing(const NamedTableLayout& layout, const platform::Recordset& rows, const QString& name) {
  return rows.IsOpen() ? QStringLiteral("No row named '%1'").arg(name) : Unread(layout, rows);
}

// Sets every value into the row being edited and stores it; drops the change on a refusal.
bool StoreFields(platform::Recordset& rows, const QList<QPair<QString, QVariant>>& values, QString* error = nullptr) {
  // A field is checked before it is set, so an unknown name gets its own message. Any failure
  // cancels the edit, so the row keeps no half-set values.
  if (!rows.Edit()) return Fail(error, rows.LastError());
  for (const auto& [field, value] : values) {
    if (!rows.HasField(field) || !rows.SetField(field, value)) {
      const QString reason = rows.HasField(field) ? rows.LastError() : QStringLiteral("No field '%1'").arg(field);
      rows.CancelUpdate();
      return Fail(error, reason);
    }
  }
  if (rows.Update()) return true;
  const QString reason = rows.LastError();
  rows.CancelUpdate();
  return Fail(error, reason);
}

}  // namespace

QStringList NamedRowNames(platform::Database& db, const NamedTableLayout& layout) {
  QStringList names;
  platform::Recordset rows;
  if (!OpenRows(db, layout, rows)) return names;
  // The column index is looked up once; a NULL name gives an invalid QVariant and is listed as "".
  const int column = rows.FieldIndex(layout.nameField);
  for (bool more = rows.MoveFirst(); more; more = rows.MoveNext()) {
    const QVariant name = rows.Field(column);
    names.append(name.isValid() ? name.toString() : QString());
  }
  return names;
}

bool FindNamedRow(platform::Database& db, const NamedTableLayout& layout, const QString& name, platform::Recordset& rows) {
  return OpenRows(db, layout, rows) && rows.FindFirst(layout.nameField, kEquals, name);
}

std::optional<bool> HasNamedRow(platform::Database& db, const NamedTableLayout& layout, const QString& name,
                                QString* error) {
  platform::Recordset rows;
  if (FindNamedRow(db, layout, name, rows)) return true;
  if (rows.IsOpen()) return false;
  Fail(error, Unread(layout, rows));
  return std::nullopt;
}

AddRowOutcome AddNamedRow(platform::Database& db, const NamedTableLayout& layout, const QString& name,
                          QString* error) {
  // Trimmed first: "  A " is both looked up and stored as "A".
  const QString trimmed = TrimBlanks(name);
  if (trimmed.isEmpty()) return AddRowOutcome::EmptyName;
  // The transaction starts before the existence check, so the check and the insert fall in one
  // transaction.
  platform::Transaction transaction(db);
  if (!transaction.Active()) return AddFailed(error, db.LastError());
  platform::Recordset rows;
  // An existing row returns without a Commit, so nothing is written.
  if (FindNamedRow(db, layout, trimmed, rows)) return AddRowOutcome::Exists;
  if (!rows.IsOpen()) return AddFailed(error, Unread(layout, rows));
  // Short-circuit order: when any step after AddNew fails, its error is taken before CancelUpdate
  // drops the pending row.
  if (!rows.AddNew() || !rows.SetField(layout.nameField, trimmed) || !rows.Update()) {
    const QString reason = rows.LastError();
    rows.CancelUpdate();
    return AddFailed(error, reason);
  }
  return transaction.Commit() ? AddRowOutcome::Added : AddFailed(error, db.LastError());
}

bool CopyNamedRow(platform::Database& db, const NamedTableLayout& layout, const QString& from, const QString& to,
                  QString* error) {
  platform::Transaction transaction(db);
  if (!transaction.Active()) return Fail(error, db.LastError());
  platform::Recordset rows;
  if (!FindNamedRow(db, layout, from, rows)) return Fail(error, Missing(layout, rows, from));
  QList<QPair<QString, QVariant>> values;
  // The values are read while `from` is current. The same recordset then moves to `to`, so they
  // must be collected first. When from equals to, the row receives its own values.
  for (const QString& field : layout.copiedFields) values.append({field, rows.Field(field)});
  if (!rows.FindFirst(layout.nameField, kEquals, to)) return Fail(error, Missing(layout, rows, to));
  // A failed Commit goes through Fail, which records db.LastError() and returns false.
  return StoreFields(rows, values, error) && (transaction.Commit() || Fail(error, db.LastError()));
}

bool DeleteNamedRow(platform::Database& db, const NamedTableLayout& layout, const QString& name, QString* error) {
  platform::Transaction transaction(db);
  if (!transaction.Active()) return Fail(error, db.LastError());
  platform::Recordset rows;
  if (!FindNamedRow(db, layout, name, rows)) return Fail(error, Missing(layout, rows, name));
  if (!rows.Delete()) return Fail(error, rows.LastError());
  return transaction.Commit() || Fail(error, db.LastError());
}

bool SetNamedRowFields(platform::Database& db, const NamedTableLayout& layout, const QString& name,
                       const QList<QPair<QString, QVariant>>& values, QString* error) {
  platform::Transaction transaction(db);
  if (!transaction.Active()) return Fail(error, db.LastError());
  platform::Recordset rows;
  if (!FindNamedRow(db, layout, name, rows))
    return Fail(error, rows.IsOpen() ? QStringLiteral("The row no longer exists") : rows.LastError());
  return StoreFields(rows, values, error) && (transaction.Commit() || Fail(error, db.LastError()));
}
