#include "limits_fixture.h"

#include "platform/db/recordset.h"

std::vector<limits::DefinitionPoint> LimitsTest::Points(const limits::DefinitionTables& t, int number) {
  platform::Recordset rs;
  if (!limits::OpenPoints(rs, *db, t, number)) return {};
  return limits::ReadPoints(rs);
}

int LimitsTest::NumberOf(const limits::DefinitionTables& t, const QString& name) {
  platform::Recordset rs;
  if (!rs.Open(*db, limits::HeadsInStoredOrder(t)) || !limits::FindName(rs, t, name)) return -1;
  return rs.Field(t.number).toInt();
}
