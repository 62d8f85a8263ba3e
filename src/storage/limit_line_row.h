#pragma once
#include <optional>
#include <vector>

#include "storage/definition_tables.h"

// A row of a limit line in a measurement or result file (its Limitlines table, see
// storage/measurement_tables.h), and a point of limitdef as it is copied into such a file: the
// frequency (MHz) and the level (dBmW), each a float32 or empty. definitions::DefinitionPoint always
// holds both numbers; this keeps what it cannot: a row whose level is empty or was no number (the
// sweep schedule of a result file counts it), and a limitdef point with an empty frequency or
// level (the copy writes it as it is).
struct LimitLineRow {
  std::optional<float> frequency;
  std::optional<float> level;
};

// The rows that hold both a frequency and a level, as points in their order: the points the plot
// and the printed page draw and the limit comparison interpolates.
std::vector<definitions::DefinitionPoint> PointsOfRowsWithLevel(const std::vector<LimitLineRow>& rows);
