#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "testdefs/named_table.h"

namespace platform {
class Database;
class Recordset;
}  // namespace platform

// The row an editor shows is the current row of its rows opened on the table. A change is
// stored by the row's name in one transaction (values the row holds already are not written),
// and the rows are read anew on the same row, so that what the editor shows next is what the
// table holds. False, storing nothing, when there is no current row, the rows were never read
// (the database did not open, or another program held it), the row is gone or the database
// refuses the change; `error` then says why, except for a table without rows, where there is
// nothing to write to and it stays empty. The rows keep what they held, which is what is stored.
bool StoreShownRow(platform::Database& db, const NamedTableLayout& layout, platform::Recordset& rows,
                   const QList<QPair<QString, QVariant>>& values, QString* error = nullptr);

// Opens the table's rows anew and stands on the row of that name when there is one, else on the
// first row. An empty name keeps the first row. False when the table cannot be read: `rows`
// then keep what they held, and rows that were never read keep why they could not be.
bool ReopenOnName(platform::Database& db, const NamedTableLayout& layout, platform::Recordset& rows, const QString& name);

// Makes the first row whose `field` equals `value` current; false (the current row unchanged)
// when the rows are empty or none matches. Text is compared literally, without regard to case.
bool FindRow(platform::Recordset& rows, const QString& field, const QVariant& value);
