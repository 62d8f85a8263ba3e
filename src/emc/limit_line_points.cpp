#include "emc/limit_line_points.h"

#include "core/conversions.h"
#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace {

// A stored number as a float32; nothing when it is empty or not finite.
std::optional<float> FiniteSingle(std::optional<double> stored) {
  return stored ? CSngChecked(*stored) : std::nullopt;
}

}  // namespace

std::optional<std::vector<ReferenceLimitRow>> ReadReferenceLimitLine(platform::Database& file) {
  const bool peak = TestDefinition.LimitReference == 0;
  const QString query = peak ? QStringLiteral("select maxfreq, maxhold_dbmw from limitlines where maxfreq is not null "
                                              "order by maxfreq, rowid")
                             : QStringLiteral("select avefreq, average_dbmw from limitlines where avefreq is not null "
                                              "order by avefreq, rowid");
  std::vector<ReferenceLimitRow> rows;
  platform::Recordset rs;
  if (!rs.Open(file, query)) return std::nullopt;
  for (bool row = rs.MoveFirst(); row; row = rs.MoveNext()) {
    if (const std::optional<float> f = FiniteSingle(rs.FieldNumber(0)))
      rows.push_back({*f, FiniteSingle(rs.FieldNumber(1))});
  }
  return rows;
}

std::vector<LimitPoint> PointsWithLevel(const std::vector<ReferenceLimitRow>& rows) {
  std::vector<LimitPoint> points;
  for (const ReferenceLimitRow& row : rows)
    if (row.level) points.push_back({row.frequency, *row.level});
  return points;
}

bool ReferenceLimitIsLogarithmic() {
  return LimitLineIsLogarithmic(TestDefinition.LimitReference == 0 ? LimitLineKind::Peak : LimitLineKind::Average);
}
