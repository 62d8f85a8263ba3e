#include "trace_fixture.h"

#include <QFile>
#include <memory>
#include <sqlite3.h>

#include "core/records/database_state.h"
#include "platform/db/database.h"
#include "support/test_paths.h"

bool UseMainDatabase(const QTemporaryDir& dir, const QString& extraSql) {
  QFile schema(SourcePath("data/default.sql"));
  if (!schema.open(QIODevice::ReadOnly)) return false;
  const QString path = dir.filePath("default.mdb");
  QFile::remove(path);
  const QByteArray sql = "PRAGMA synchronous = OFF; BEGIN;\n" + schema.readAll() + "\n" + extraSql.toUtf8() + "\nCOMMIT;";
  sqlite3* raw = nullptr;
  char* error = nullptr;
  bool ok = sqlite3_open(path.toUtf8().constData(), &raw) == SQLITE_OK &&
            sqlite3_exec(raw, sql.constData(), nullptr, nullptr, &error) == SQLITE_OK;
  if (error) ADD_FAILURE() << error;
  sqlite3_free(error);
  sqlite3_close(raw);
  auto db = std::make_shared<platform::Database>();
  ok = ok && db->Open(path);
  DatabaseState.MainDb = ok ? db : nullptr;
  return ok;
}

void TraceTest::SetUp() {
  LinkTest::SetUp();
  ASSERT_TRUE(dir.isValid());
}
