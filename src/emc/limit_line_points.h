#pragma once
#include <optional>
#include <vector>

#include "display/limit_geometry.h"

namespace platform {
class Database;
}

// A row of the reference limit line of an EMC result file (Limitlines): its frequency, and its
// level when the row holds one.
struct ReferenceLimitRow {
  float frequency = 0;
  std::optional<float> level;
};

// The rows of the reference limit line: the peak line (maxfreq, Maxhold_dBmW) when
// TestDefinition.LimitReference is 0, else the average line (avefreq, Average_dBmW); a row that
// holds no frequency in that column is no row of the line. Ascending frequency, rows of equal
// frequency in the order they were written. The sweep schedule counts every one of them; the
// comparison only those with a level (PointsWithLevel). Nothing when the table cannot be read.
[[nodiscard]] std::optional<std::vector<ReferenceLimitRow>> ReadReferenceLimitLine(platform::Database& file);

// The rows that hold a level: the points the comparison interpolates, as the plot and the
// printed page draw them.
std::vector<LimitPoint> PointsWithLevel(const std::vector<ReferenceLimitRow>& rows);

// Whether the reference limit line is interpolated over the logarithm of the frequency (its
// flag is true, any value but 0, as for the plot).
bool ReferenceLimitIsLogarithmic();
