#include "emc/limit_line_points.h"

#include "core/records/records.h"
#include "display/limit_geometry.h"

namespace {

LimitLineKind ReferenceLimitKind() {
  return TestDefinition.LimitReference == 0 ? LimitLineKind::Peak : LimitLineKind::Average;
}

}  // namespace

std::optional<std::vector<LimitLineRow>> ReadReferenceLimitLine(platform::Database& file, QString* error) {
  return ReadFileLimitLine(file, ReferenceLimitKind(), error);
}

bool ReferenceLimitIsLogarithmic() { return LimitLineIsLogarithmic(ReferenceLimitKind()); }
