#include "emc/limit_line_points.h"

#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

std::vector<LimitPoint> ReadReferenceLimitLine(platform::Database& file) {
  const bool peak = TestDefinition.LimitReference == 0;
  const QString query = peak ? QStringLiteral("select maxfreq, maxhold_dbmw from limitlines where maxfreq is not null "
                                              "order by maxfreq, rowid")
                             : QStringLiteral("select avefreq, average_dbmw from limitlines where avefreq is not null "
                                              "order by avefreq, rowid");
  std::vector<LimitPoint> points;
  platform::Recordset rs;
  if (!rs.Open(file, query)) return points;
  for (bool row = rs.MoveFirst(); row; row = rs.MoveNext()) {
    const std::optional<double> f = rs.FieldNumber(0);
    const std::optional<double> level = rs.FieldNumber(1);
    if (!f) continue;
    points.push_back({static_cast<float>(*f), static_cast<float>(level.value_or(0))});
  }
  return points;
}

bool ReferenceLimitIsLogarithmic() {
  return LimitLineIsLogarithmic(TestDefinition.LimitReference == 0 ? LimitLineKind::Peak : LimitLineKind::Average);
}
