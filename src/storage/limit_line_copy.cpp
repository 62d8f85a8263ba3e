#include "storage/limit_line_copy.h"

#include <algorithm>

#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/field_type.h"
#include "platform/db/recordset.h"
#include "storage/definition_tables.h"

namespace {

// A limitdef value as a Single column of a file's limit line rows stores it; nothing when it
// cannot hold it.
std::optional<QVariant> AsStored(const QVariant& value) {
  static const platform::FieldDef kSingle{QStringLiteral("value"), platform::FieldType::Single, 0};
  QVariant stored;
  if (!platform::ConvertForField(kSingle, value, &stored, nullptr)) return std::nullopt;
  return stored;
}

}  // namespace

std::optional<std::vector<LimitLineCopyPoint>> ReadLimitLineCopy(int32_t limitNr, QString* reason) {
  std::vector<LimitLineCopyPoint> points;
  if (limitNr == 0) return points;  // no line selected
  if (!DatabaseState.MainDb) {
    if (reason) *reason = QStringLiteral("The main database is not open");
    return std::nullopt;
  }
  platform::Recordset rs;
  if (!limits::OpenPoints(rs, *DatabaseState.MainDb, limits::LimitTables(), limitNr)) {
    if (reason) *reason = rs.LastError().isEmpty() ? QStringLiteral("The limit line could not be read") : rs.LastError();
    return std::nullopt;
  }
  for (bool more = rs.MoveFirst(); more; more = rs.MoveNext()) {
    const std::optional<QVariant> frequency = AsStored(rs.Field(QStringLiteral("frequency")));
    const std::optional<QVariant> level = AsStored(rs.Field(QStringLiteral("level_dbmw")));
    if (frequency && level) points.push_back({*frequency, *level});
  }
  return points;
}

std::optional<int> LimitPointsWithLevel(int32_t limitNr) {
  const std::optional<std::vector<LimitLineCopyPoint>> points = ReadLimitLineCopy(limitNr);
  if (!points) return std::nullopt;
  return static_cast<int>(std::count_if(points->begin(), points->end(), [](const LimitLineCopyPoint& p) {
    return !p.frequency.isNull() && !p.level.isNull();
  }));
}
