/*
 * Gives each EMC test a temporary program folder and start-up records, resetting them in both
 * SetUp and TearDown so no state passes between tests. The helpers make a main database or an
 * empty result file inside that folder and point the records at it; Number and Count read single
 * values back from such files.
 */
#include "emc/emc_fixture.h"


#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/program_folder.h"
#include "storage/measurement_file.h"
#include "support/main_database_file.h"

// The fatal check stops the test before any record is reset if the temporary folder could not be
// made.
void EmcTest::SetUp() {
  ASSERT_TRUE(dir.isValid());
  platform::SetProgramFolder(dir.path());
  ResetRecords();
}

void EmcTest::TearDown() {
  ResetRecords();
  platform::SetProgramFolder(QString());
}

QString EmcTest::UseMainDatabase(const QString& extraSql) {
  const QString path = Path(QStringLiteral("default.mdb"));
  QString error;
  EXPECT_TRUE(CreateMainDatabaseFile(path, extraSql, &error)) << error.toStdString();
  // DatabasePath is set even when creation failed, since the check above does not stop the test.
  DatabaseState.DatabasePath = path;
  return path;
}

QString EmcTest::MakeResultFile(const QString& name) {
  TraceStore.MeasFilePath = Path(name);
  // CreateMeasurementFile takes no path, so MeasFilePath must be set first.
  EXPECT_TRUE(CreateMeasurementFile());
  return Path(name);
}

std::optional<double> EmcTest::Number(const QString& path, const QString& sql) {
  platform::Database db;
  platform::Recordset rs;
  // Any failure to open, to run the query or to find a row gives nothing.
  if (!db.Open(path, true) || !rs.Open(db, sql) || rs.Eof()) return std::nullopt;
  const QVariant v = rs.Field(0);
  if (!v.isValid() || v.isNull()) return std::nullopt;
  return v.toDouble();
}

// A missing value comes back as -1; a fractional one is cut to an int.
int EmcTest::Count(const QString& path, const QString& sql) { return int(Number(path, sql).value_or(-1)); }
