/*
 * Runs SQL text on a SQLite file through the C API and reports SQLite's own error message as a
 * non-fatal test failure.
 */
#include "support/run_sql.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

bool RunSql(const QString& path, const QString& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK;
  char* error = nullptr;
  if (ok) ok = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK;
  if (error) ADD_FAILURE() << error;
  // Both free and close accept null, so they run whether or not the open or the exec succeeded.
  sqlite3_free(error);
  sqlite3_close(db);
  return ok;
}
