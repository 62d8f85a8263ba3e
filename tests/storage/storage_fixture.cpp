/*
 * Gives each storage test a fresh temporary folder as its program folder, installs the virtual
 * clock and resets the records. TearDown undoes all of this in reverse order. Helpers build a main
 * database from the schema, open it as MainDb, and read single values back through a separate
 * connection.
 */
#include "storage/storage_fixture.h"

#include <QFile>

#include "core/records/records.h"
#include "core/window_services.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/program_folder.h"
#include "support/main_database_file.h"

void StorageTest::SetUp() {
  ScriptedPromptsTest::SetUp();
  ASSERT_TRUE(dir.isValid());
  platform::SetProgramFolder(dir.path());
  platform::SetClock(&clock);
  ResetRecords();
}

void StorageTest::TearDown() {
  ResetRecords();
  // TearDown also resets WindowServices to a default record, which SetUp does not touch.
  WindowServices = WindowServicesRecord{};
  platform::SetClock(nullptr);
  platform::SetProgramFolder(QString());
  ScriptedPromptsTest::TearDown();
}

QString StorageTest::MakeMainDatabase(const QString& name, const QString& extraSql) {
  const QString path = Path(name);
  QString error;
  EXPECT_TRUE(CreateMainDatabaseFile(path, extraSql, &error)) << error.toStdString();
  return path;
}

void StorageTest::UseMainDatabase(const QString& path) {
  DatabaseState.DatabasePath = path;
  auto db = std::make_shared<platform::Database>();
  ASSERT_TRUE(db->Open(path)) << db->LastError().toStdString();
  DatabaseState.MainDb = db;
}

// This opens its own connection, so it can read any file, not only MainDb. A failed open, a failed
// query or an empty result each give an invalid QVariant.
QVariant StorageTest::Query(const QString& path, const QString& sql, const QString& column) {
  platform::Database db;
  platform::Recordset rs;
  if (!db.Open(path, true) || !rs.Open(db, sql) || rs.Eof()) return {};
  return rs.Field(column);
}
