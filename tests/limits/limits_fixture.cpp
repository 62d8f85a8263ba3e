#include "limits_fixture.h"

#include "core/records/records.h"
#include "platform/db/recordset.h"
#include "support/main_database_file.h"

void LimitsTest::SetUp() {
  ScriptedPromptsTest::SetUp();
  ResetRecords();
  DisplayState.DecimalChar = '.';
  ASSERT_TRUE(dir.isValid());
}

void LimitsTest::TearDown() {
  ResetRecords();
  db.reset();
  ScriptedPromptsTest::TearDown();
}

void LimitsTest::UseDatabase(const QString& extraSql) {
  const QString path = dir.filePath(QStringLiteral("default.mdb"));
  QString message;
  ASSERT_TRUE(CreateMainDatabaseFile(path, extraSql, &message)) << message.toStdString();
  db = std::make_shared<platform::Database>();
  ASSERT_TRUE(db->Open(path));
  DatabaseState.MainDb = db;
  DatabaseState.DatabasePath = path;
}

void LimitsTest::Sql(const QString& sql, const QVariantList& values) {
  ASSERT_TRUE(db->Execute(sql, values)) << db->LastError().toStdString();
}

QVariant LimitsTest::Query(const QString& sql, const QVariantList& values) {
  platform::Recordset rs;
  if (!rs.Open(*db, sql, values) || rs.RecordCount() == 0) return {};
  return rs.Field(rs.FieldNames().value(0));
}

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
