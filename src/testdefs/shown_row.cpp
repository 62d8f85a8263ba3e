#include "testdefs/shown_row.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <algorithm>

bool FindRow(platform::Recordset& rows, const QString& field, const QVariant& value) {
  return rows.IsOpen() && rows.RecordCount() > 0 && rows.FindFirst(field, QStringLiteral("="), value);
}

bool ReopenOnName(platform::Database& db, const NamedTableLayout& layout, platform::Recordset& rows, const QString& name) {
  if (!db.IsOpen() || !rows.Open(db, layout.table)) return false;
  if (!name.isEmpty()) FindRow(rows, layout.nameField, name);
  return true;
}

bool StoreShownRow(platform::Database& db, const NamedTableLayout& layout, platform::Recordset& rows,
                   const QList<QPair<QString, QVariant>>& values) {
  if (!rows.IsOpen() || rows.Position() < 0) return false;
  const QString name = rows.Field(layout.nameField).toString();
  const int position = rows.Position();
  if (!SetNamedRowFields(db, layout, name, values)) return false;
  if (ReopenOnName(db, layout, rows, name) && rows.Position() < 0 && rows.RecordCount() > 0)
    rows.MoveTo(std::min(position, rows.RecordCount() - 1));
  return true;
}
