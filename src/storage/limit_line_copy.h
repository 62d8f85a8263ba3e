#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

// A point of a limit line as a measurement or result file stores it (storage/measurement_tables.h):
// its frequency and its level as float32 numbers, each empty (null) where limitdef holds none.
struct LimitLineCopyPoint {
  QVariant frequency;
  QVariant level;
};

// The points of limit line `limitNr` of MainDb in ascending frequency, as they go into a file.
// A point with a value the table's Single columns cannot hold (text that is no number, an
// infinite or too large number) is left out: the EMC comparison, the plot and the printed page
// leave it out as well. An empty value stays empty. Number 0 (no line selected) has no points.
// Nothing when the points cannot be read (no main database, limitdef busy or unreadable); then
// `reason`, when given, receives the database's reason.
[[nodiscard]] std::optional<std::vector<LimitLineCopyPoint>> ReadLimitLineCopy(int32_t limitNr,
                                                                              QString* reason = nullptr);

// The points of limit line `limitNr` that hold a frequency and a level: the points an EMC
// comparison of a result file written now can use. Nothing when the line cannot be read.
[[nodiscard]] std::optional<int> LimitPointsWithLevel(int32_t limitNr);
