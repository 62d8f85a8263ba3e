#pragma once
// Internal to the database layer: whether the rows of a recordset can be written back to their
// table, and what that needs.
#include "platform/db/field_type.h"

#include <QList>
#include <QString>

#include <optional>

struct sqlite3;

namespace platform::db_detail {

// The query with the rowid put before its first column, so that each loaded row can be
// written back by it; nothing when the query cannot be written back: a query of one table's
// plain columns without DISTINCT, grouping, HAVING or a compound can. A query made from a
// table name (`fromTableName`) is taken as it is.
std::optional<QString> SelectWithRowid(const QString& sql, bool fromTableName);

// Whether the database may store something other than the values a recordset writes: a column
// default fills what was not set, and a column without a type of ours may convert a value.
bool NeedsReadBack(sqlite3* db, const QString& table, const QList<FieldDef>& columns);

}  // namespace platform::db_detail
