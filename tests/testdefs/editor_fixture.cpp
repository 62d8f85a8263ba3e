#include "editor_fixture.h"

#include "core/records/records.h"
#include "mainwindow/window_registry.h"
#include "platform/db/recordset.h"
#include "support/main_database_file.h"
#include "testdefs/editor_windows.h"

void EditorWindowTest::SetUp() {
  ScriptedPromptsTest::SetUp();
  ResetRecords();
  DisplayState.DecimalChar = '.';
  ASSERT_TRUE(dir.isValid());
  RegisterTestdefWindows();
}

void EditorWindowTest::TearDown() {
  CloseWindows();
  ResetRecords();
  db.reset();
  ScriptedPromptsTest::TearDown();
}

void EditorWindowTest::UseDatabase(const QString& extraSql) {
  const QString path = dir.filePath(QStringLiteral("default.mdb"));
  QString message;
  ASSERT_TRUE(CreateMainDatabaseFile(path, extraSql, &message)) << message.toStdString();
  db = std::make_shared<platform::Database>();
  ASSERT_TRUE(db->Open(path));
  DatabaseState.MainDb = db;
  DatabaseState.DatabasePath = path;
  DatabaseState.DbVersion = 1.1f;
}

void EditorWindowTest::Sql(const QString& sql) { ASSERT_TRUE(db->Execute(sql)) << db->LastError().toStdString(); }

QVariant EditorWindowTest::Query(const QString& sql, const QVariantList& values) {
  platform::Recordset rs;
  if (!rs.Open(*db, sql, values) || rs.RecordCount() == 0) return {};
  return rs.Field(rs.FieldNames().value(0));
}

void EditorWindowTest::OpenWindow(const QString& name) { ::OpenWindow(name); }

void EditorWindowTest::CloseWindows() {
  for (const char* name : {"test", "configdef", "newtest", "newconf", "deltest", "delconf"})
    while (QWidget* w = FindWindow(QString::fromLatin1(name))) delete w;
}

void EditorWindowTest::Snapshot(QWidget* window, const QString& name) {
  window->grab().save(QStringLiteral("/tmp/%1.png").arg(name));
}
