/*
 * Builds a fresh SQLite main database by running the schema file and the extra SQL as one script
 * through the SQLite C API.
 */
#include "support/main_database_file.h"

#include <QFile>
#include <sqlite3.h>

#include "support/test_paths.h"

bool CreateMainDatabaseFile(const QString& path, const QString& extraSql, QString* error) {
  QFile schema(SourcePath("data/default.sql"));
  if (!schema.open(QIODevice::ReadOnly)) {
    if (error) *error = "cannot read data/default.sql";
    return false;
  }
  QFile::remove(path);
  // Turning synchronous off and using one transaction speed up the build. A failing statement
  // stops sqlite3_exec before COMMIT, so nothing of the script is committed.
  const QByteArray sql = "PRAGMA synchronous = OFF; BEGIN;\n" + schema.readAll() + "\n" + extraSql.toUtf8() + "\nCOMMIT;";
  sqlite3* db = nullptr;
  char* message = nullptr;
  const bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK;
  // error is always overwritten, and it is left empty on success.
  if (error) *error = message ? QString::fromUtf8(message) : QString();
  sqlite3_free(message);
  sqlite3_close(db);
  return ok;
}
