#include "testdefs/named_table.h"

#include "core/blanks.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace {

const QString kEquals = QStringLiteral("=");

bool OpenRows(platform::Database& db, const NamedTableLayout& layout, platform::Recordset& rows) {
  if (rows.Open(db, layout.table) && rows.HasField(layout.nameField)) return true;
  rows.Close();
  return false;
}

bool Fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

// Sets every value into the row being edited and stores it; drops the change on a refusal.
bool StoreFields(platform::Recordset& rows, const QList<QPair<QString, QVariant>>& values, QString* error = nullptr) {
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

AddRowOutcome AddNamedRow(platform::Database& db, const NamedTableLayout& layout, const QString& name) {
  const QString trimmed = TrimBlanks(name);
  if (trimmed.isEmpty()) return AddRowOutcome::EmptyName;
  platform::Transaction transaction(db);
  if (!transaction.Active()) return AddRowOutcome::Failed;
  platform::Recordset rows;
  if (FindNamedRow(db, layout, trimmed, rows)) return AddRowOutcome::Exists;
  if (!rows.IsOpen() || !rows.AddNew()) return AddRowOutcome::Failed;
  if (!rows.SetField(layout.nameField, trimmed) || !rows.Update()) {
    rows.CancelUpdate();
    return AddRowOutcome::Failed;
  }
  return transaction.Commit() ? AddRowOutcome::Added : AddRowOutcome::Failed;
}

bool CopyNamedRow(platform::Database& db, const NamedTableLayout& layout, const QString& from, const QString& to) {
  platform::Transaction transaction(db);
  if (!transaction.Active()) return false;
  platform::Recordset rows;
  if (!FindNamedRow(db, layout, from, rows)) return false;
  QList<QPair<QString, QVariant>> values;
  for (const QString& field : layout.copiedFields) values.append({field, rows.Field(field)});
  if (!rows.FindFirst(layout.nameField, kEquals, to)) return false;
  return StoreFields(rows, values) && transaction.Commit();
}

bool DeleteNamedRow(platform::Database& db, const NamedTableLayout& layout, const QString& name) {
  platform::Transaction transaction(db);
  if (!transaction.Active()) return false;
  platform::Recordset rows;
  return FindNamedRow(db, layout, name, rows) && rows.Delete() && transaction.Commit();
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
