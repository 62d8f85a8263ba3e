/*
 * Picks the reference limit line, peak when TestDefinition.LimitReference is 0 and average
 * otherwise, then reads its rows from a result file or tells whether it is logarithmic.
 */
#include "emc/limit_line_points.h"

#include "core/records/records.h"
#include "display/limit_geometry.h"

namespace {

LimitLineKind ReferenceLimitKind() {
  return TestDefinition.LimitReference == 0 ? LimitLineKind::Peak : LimitLineKind::Average;
}

}  // namespace

ResultFileStep<std::vector<LimitLineRow>> ReadReferenceLimitLine(platform::Database& file) {
  return StorageStep([&file](QString* why) { return ReadFileLimitLine(file, ReferenceLimitKind(), why); });
}

bool ReferenceLimitIsLogarithmic() { return LimitLineIsLogarithmic(ReferenceLimitKind()); }
