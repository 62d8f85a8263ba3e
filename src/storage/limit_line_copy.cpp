#include "storage/limit_line_copy.h"

#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/definition_tables.h"
#include "storage/measurement_tables.h"

bool OpenMainLimitPoints(platform::Recordset& rs, int32_t limitNr, QString* reason) {
  if (!DatabaseState.MainDb) {
    if (reason) *reason = QStringLiteral("The main database is not open");
    return false;
  }
  if (limits::OpenPoints(rs, *DatabaseState.MainDb, limits::LimitTables(), limitNr)) return true;
  if (reason) *reason = rs.LastError().isEmpty() ? QStringLiteral("The limit line could not be read") : rs.LastError();
  return false;
}

std::optional<std::vector<LimitLineRow>> ReadLimitLineCopy(int32_t limitNr, QString* reason) {
  std::vector<LimitLineRow> points;
  if (limitNr == 0) return points;  // no line selected
  platform::Recordset rs;
  if (!OpenMainLimitPoints(rs, limitNr, reason)) return std::nullopt;
  for (bool more = rs.MoveFirst(); more; more = rs.MoveNext()) {
    if (const std::optional<LimitLineRow> point =
            AsLimitLineRow(rs.Field(QStringLiteral("frequency")), rs.Field(QStringLiteral("level_dbmw"))))
      points.push_back(*point);
  }
  return points;
}

std::optional<int> CountLimitPointsWithLevel(int32_t limitNr, QString* reason) {
  const std::optional<std::vector<LimitLineRow>> points = ReadLimitLineCopy(limitNr, reason);
  if (!points) return std::nullopt;
  return static_cast<int>(PointsOfRowsWithLevel(*points).size());
}
