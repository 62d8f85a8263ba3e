#pragma once
#include <vector>

#include "emc/result_file_step.h"
#include "storage/measurement_tables.h"

namespace platform {
class Database;
}

// The rows of the reference limit line of an EMC result file: the peak line when
// TestDefinition.LimitReference is 0, else the average line (ReadFileLimitLine). The sweep
// schedule counts every one of them; the comparison only those with a level (PointsOfRowsWithLevel).
// Fails when the table cannot be read.
ResultFileStep<std::vector<LimitLineRow>> ReadReferenceLimitLine(platform::Database& file);

// Whether the reference limit line is interpolated over the logarithm of the frequency (its
// flag is true, any value but 0, as for the plot).
bool ReferenceLimitIsLogarithmic();
