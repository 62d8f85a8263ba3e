#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "storage/limit_line_row.h"

// The points of the two selected limit lines as a file's limit line rows hold them (row k: point k
// of each line), each line in ascending frequency as ReadLimitLineCopy gives it.
struct LimitLineCopies {
  std::vector<LimitLineRow> average;  // AverageLimitNr
  std::vector<LimitLineRow> maxHold;  // MaxLimitNr
};

// The points of limit line `limitNr` of MainDb in ascending frequency, as they go into a file's
// limit line rows (storage/measurement_tables.h): frequency and level as float32 numbers, each
// empty where limitdef holds none. A point with a value the table's Single columns cannot hold
// (text that is no number, an infinite or too large number) is left out: the EMC comparison, the
// plot and the printed page leave it out as well. Number 0 (no line selected) has no points.
// Nothing when the points cannot be read (no main database, limitdef busy or unreadable); then
// `reason`, when given, receives the database's reason.
[[nodiscard]] std::optional<std::vector<LimitLineRow>> ReadLimitLineCopy(int32_t limitNr, QString* reason = nullptr);

// How many points of limit line `limitNr` hold a frequency and a level: the points an EMC
// comparison of a result file written now can use. Nothing when the line cannot be read; then
// `reason`, when given, receives the database's reason.
[[nodiscard]] std::optional<int> CountLimitPointsWithLevel(int32_t limitNr, QString* reason = nullptr);
