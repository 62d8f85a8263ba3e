/*
 * Creates the main database file in a test's temporary folder, opens it and installs it as
 * DatabaseState.MainDb.
 */
#include "trace_fixture.h"

#include <memory>

#include "core/records/database_state.h"
#include "platform/db/database.h"
#include "support/main_database_file.h"

bool UseMainDatabase(const QTemporaryDir& dir, const QString& extraSql) {
  const QString path = dir.filePath("default.mdb");
  QString error;
  bool ok = CreateMainDatabaseFile(path, extraSql, &error);
  if (!error.isEmpty()) ADD_FAILURE() << error.toStdString();
  auto db = std::make_shared<platform::Database>();
  ok = ok && db->Open(path);
  // A failed create or open leaves MainDb null rather than holding a database that never opened.
  DatabaseState.MainDb = ok ? db : nullptr;
  return ok;
}

void TraceTest::SetUp() {
  LinkTest::SetUp();
  ASSERT_TRUE(dir.isValid());
}
