/*
 * Reads stored points and looks up definition numbers by name, through recordsets on the fixture
 * database.
 */
#include "limits_fixture.h"

#include "platform/db/recordset.h"

std::vector<definitions::DefinitionPoint> LimitsTest::Points(const definitions::DefinitionTables& t, int number) {
  platform::Recordset rs;
  if (!definitions::OpenPoints(rs, *db, t, number)) return {};
  return definitions::ReadPoints(rs);
}

int LimitsTest::NumberOf(const definitions::DefinitionTables& t, const QString& name) {
  platform::Recordset rs;
  // The result is -1 when the head query cannot open or no row matches the name.
  if (!rs.Open(*db, definitions::HeadsInStoredOrder(t)) || !definitions::FindName(rs, t, name)) return -1;
  return rs.Field(t.number).toInt();
}
