/*
 * Fixture for tests against a real main database. SetUp resets the records and fixes the decimal
 * point. UseDatabase creates and opens the file and publishes it in DatabaseState. The helpers run
 * SQL on that same shared connection.
 */
#include "support/main_database_test.h"

#include "core/records/records.h"
#include "core/window_registry.h"
#include "platform/db/recordset.h"
#include "support/main_database_file.h"

void MainDatabaseTest::SetUp() {
  ScriptedPromptsTest::SetUp();
  ResetRecords();
  DisplayState.DecimalChar = '.';
  ASSERT_TRUE(dir.isValid());
}

void MainDatabaseTest::TearDown() {
  ResetRecords();
  // The fixture's own reference to the connection is dropped last, after the records are reset.
  db.reset();
  ScriptedPromptsTest::TearDown();
}

void MainDatabaseTest::UseDatabase(const QString& extraSql) {
  const QString path = dir.filePath(QStringLiteral("default.mdb"));
  QString message;
  ASSERT_TRUE(CreateMainDatabaseFile(path, extraSql, &message)) << message.toStdString();
  db = std::make_shared<platform::Database>();
  ASSERT_TRUE(db->Open(path));
  DatabaseState.MainDb = db;
  DatabaseState.DatabasePath = path;
}

void MainDatabaseTest::Sql(const QString& sql, const QVariantList& values) {
  ASSERT_TRUE(db->Execute(sql, values)) << db->LastError().toStdString();
}

// Unlike Sql, a failure here gives an invalid value instead of failing the test. The value read is
// the first column of the first row.
QVariant MainDatabaseTest::Query(const QString& sql, const QVariantList& values) {
  platform::Recordset rs;
  if (!rs.Open(*db, sql, values) || rs.RecordCount() == 0) return {};
  return rs.Field(rs.FieldNames().value(0));
}

void OpenRegisteredWindow(const QString& name) { OpenWindow(name); }

// The image goes into the fixture's temporary directory, so it is deleted with that directory when
// the test ends.
void MainDatabaseTest::Snapshot(QWidget* window, const QString& name) const {
  window->grab().save(dir.filePath(name + QStringLiteral(".png")));
}
