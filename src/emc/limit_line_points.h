#pragma once
#include <optional>
#include <vector>

#include "display/limit_geometry.h"

namespace platform {
class Database;
}

// The points of the reference limit line of an EMC result file (Limitlines): the peak line
// (maxfreq, Maxhold_dBmW) when TestDefinition.LimitReference is 0, else the average line
// (avefreq, Average_dBmW); rows without a frequency or without a level in those columns are no
// point, as on the plot and the printed page. Ascending frequency, points of equal frequency in
// the order they were written. Nothing when the table cannot be read.
[[nodiscard]] std::optional<std::vector<LimitPoint>> ReadReferenceLimitLine(platform::Database& file);

// Whether the reference limit line is interpolated over the logarithm of the frequency (its
// flag is true, any value but 0, as for the plot).
bool ReferenceLimitIsLogarithmic();
