/*
 * Reads one limit line's points from limitdef through OpenMainLimitPoints and keeps each row that
 * AsLimitLineRow accepts; CountLimitPointsWithLevel counts only the rows holding both values.
 */
#include "storage/limit_line_copy.h"

#include "core/main_database_tables.h"
#include "platform/db/recordset.h"
#include "storage/main_limit_points.h"
#include "storage/measurement_tables.h"

std::optional<std::vector<LimitLineRow>> ReadLimitLineCopy(int32_t limitNr, QString* reason) {
  std::vector<LimitLineRow> points;
  // An empty vector, not nothing: no line selected reads as a line with zero points.
  if (limitNr == 0) return points;  // no line selected
  platform::Recordset rs;
  if (!OpenMainLimitPoints(rs, limitNr, reason)) return std::nullopt;
  // The loop stops when there is no first row or MoveNext passes the last row.
  for (bool more = rs.MoveFirst(); more; more = rs.MoveNext()) {
    if (const std::optional<LimitLineRow> point =
            AsLimitLineRow(rs.Field(main_columns::Frequency), rs.Field(main_columns::Level)))
      points.push_back(*point);
  }
  return points;
}

std::optional<int> CountLimitPointsWithLevel(int32_t limitNr, QString* reason) {
  const std::optional<std::vector<LimitLineRow>> points = ReadLimitLineCopy(limitNr, reason);
  if (!points) return std::nullopt;
  // For example, rows (1, 40), (2, empty) and (empty, 30) count 1.
  return static_cast<int>(PointsOfRowsWithLevel(*points).size());
}
