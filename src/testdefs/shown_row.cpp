#include "testdefs/shown_row.h"

#include "core/widgets/editor_writes.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <algorithm>

namespace {

// Whether the row holds the value already: a number equal as a number, a text equal as a text.
// A null, or a value of any other kind, counts as different.
bool Holds(const platform::Recordset& rows, const QString& field, const QVariant& value) {
  const QVariant stored = rows.Field(field);
  if (!stored.isValid() || stored.isNull() || !value.isValid() || value.isNull()) return false;
  const bool storedText = stored.typeId() == QMetaType::QString;
  const bool valueText = value.typeId() == QMetaType::QString;
  if (storedText || valueText) return storedText && valueText && stored.toString() == value.toString();
  bool storedNumber = false;
  bool valueNumber = false;
  const double x = stored.toDouble(&storedNumber);
  const double y = value.toDouble(&valueNumber);
  return storedNumber && valueNumber && x == y;
}

}  // namespace

bool FindRow(platform::Recordset& rows, const QString& field, const QVariant& value) {
  return rows.IsOpen() && rows.RecordCount() > 0 && rows.FindFirst(field, QStringLiteral("="), value);
}

bool ReopenOnName(platform::Database& db, const NamedTableLayout& layout, platform::Recordset& rows, const QString& name) {
  // Rows that cannot be read anew (another program holds the file) stay as they were read last.
  platform::Recordset fresh;
  if (!fresh.Open(db, layout.table)) {
    if (!rows.IsOpen()) rows = std::move(fresh);
    return false;
  }
  if (!name.isEmpty()) FindRow(fresh, layout.nameField, name);
  rows = std::move(fresh);
  return true;
}

bool StoreShownRow(platform::Database& db, const NamedTableLayout& layout, platform::Recordset& rows,
                   const QList<QPair<QString, QVariant>>& values, QString* error) {
  if (!rows.IsOpen()) {
    if (error) *error = RowsNotReadReason(db, rows);
    return false;
  }
  if (rows.Position() < 0) return false;
  // What the row holds already is not written again: an entry applied once more when its box
  // is left, or a choice made again, changes nothing and cannot fail.
  if (std::all_of(values.begin(), values.end(), [&](const auto& v) { return Holds(rows, v.first, v.second); }))
    return true;
  const QString name = rows.Field(layout.nameField).toString();
  const int position = rows.Position();
  if (!SetNamedRowFields(db, layout, name, values, error)) return false;
  if (ReopenOnName(db, layout, rows, name) && rows.Position() < 0 && rows.RecordCount() > 0)
    rows.MoveTo(std::min(position, rows.RecordCount() - 1));
  return true;
}
