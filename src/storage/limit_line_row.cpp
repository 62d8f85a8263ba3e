/*
 * Turns limit line rows into definition points, dropping each row that lacks a frequency or a
 * level, in their order.
 */
#include "storage/limit_line_row.h"

std::vector<definitions::DefinitionPoint> PointsOfRowsWithLevel(const std::vector<LimitLineRow>& rows) {
  std::vector<definitions::DefinitionPoint> points;
  for (const LimitLineRow& row : rows)
    if (row.frequency && row.level) points.push_back({*row.frequency, *row.level});
  return points;
}
