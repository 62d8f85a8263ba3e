#include "platform/db/write_back.h"

#include "platform/db/database.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace platform::db_detail {

std::optional<QString> SelectWithRowid(const QString& sql, bool fromTableName) {
  static const QRegularExpression select(QStringLiteral("^\\s*select\\s"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression blocking(
      QStringLiteral("\\b(distinct|group\\s+by|union|intersect|except|having)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = select.match(sql);
  if (!match.hasMatch() || (!fromTableName && blocking.match(sql).hasMatch())) return std::nullopt;
  return sql.left(match.capturedEnd()) + QStringLiteral("rowid, ") + sql.mid(match.capturedEnd());
}

// Whether the database may store something other than the values a recordset writes: a column
// default fills what was not set, and a column without a type of ours may convert a value.
bool NeedsReadBack(sqlite3* db, const QString& table, const QList<FieldDef>& columns) {
  for (const FieldDef& field : columns) {
    if (field.type == FieldType::Other) return true;
  }
  sqlite3_stmt* statement = nullptr;
  const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(table)).toUtf8();
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) return true;
  bool defaults = false;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    if (sqlite3_column_type(statement, 4) != SQLITE_NULL) defaults = true;
  }
  sqlite3_finalize(statement);
  return defaults;
}

}  // namespace platform::db_detail
