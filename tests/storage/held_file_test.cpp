// A sound measurement or result file that another program holds in a write transaction is
// refused as in use, not as a file of another kind; once released it loads.
#include "core/records/records.h"
#include "platform/db/database.h"
#include "storage/emc_result_file.h"
#include "storage/load_measurement_file.h"
#include "storage/measurement_file.h"
#include "storage/measurement_tables.h"
#include "storage/storage_fixture.h"
#include "storage/unreadable_file.h"
#include "support/held_database.h"
#include "support/result_file_header.h"

TEST_F(StorageTest, AFileHeldByAnotherProgramIsInUseNotForeign) {
  const QString mes = Path(QStringLiteral("held.mes"));
  TraceStore.MeasFilePath = mes;
  ASSERT_TRUE(CreateMeasurementFile());
  ASSERT_TRUE(WriteMeasurementFile());
  const QString emc = Path(QStringLiteral("held.emc"));
  TraceStore.MeasFilePath = emc;
  TraceStore.MeasMode = kMeasModeSweepAndStep;
  ASSERT_TRUE(CreateMeasurementFile());
  ASSERT_TRUE(WriteEmcFileSettingsAsStored());
  TraceStore.MeasMode = kMeasModeAnalyzer;

  for (const QString& file : {mes, emc}) {
    SCOPED_TRACE(file.toStdString());
    platform::Database other;
    ASSERT_TRUE(other.Open(file));
    // A write under way that has not reached the file yet leaves it readable.
    ASSERT_TRUE(other.Execute(QStringLiteral("BEGIN IMMEDIATE")));
    ASSERT_TRUE(other.Execute(QStringLiteral("UPDATE settings SET headline = 'changing'")));
    EXPECT_TRUE(ShowMeasurementFile(file));
    ASSERT_TRUE(other.Execute(QStringLiteral("ROLLBACK")));

    other.Close();
    TraceStore.MeasFilePath = Path(QStringLiteral("previous.mes"));
    TraceStore.FileMode = kFileModeLive;

    HeldDatabase held(file);
    ASSERT_TRUE(held.Holding());
    const ShortBusyTimeout quick;
    prompts.ExpectMessageBox(QStringLiteral("The file is in use by another program ( ") + file + QStringLiteral(" )"),
                             QStringLiteral("Select Measurement"), platform::MsgBoxResult::Ok);
    EXPECT_FALSE(ShowMeasurementFile(file));
    EXPECT_EQ(TraceStore.MeasFilePath.TrimmedRight(), Path(QStringLiteral("previous.mes")));
    EXPECT_EQ(TraceStore.FileMode, kFileModeLive);
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();

    held.Release();
    EXPECT_TRUE(ShowMeasurementFile(file));
    EXPECT_EQ(TraceStore.MeasFilePath.TrimmedRight(), file);
    TraceStore.FileMode = kFileModeLive;
  }
}

// Held only after the load opened it: the tables cannot be listed, and the file is called in use,
// not one without the tables of a measurement file.
TEST_F(StorageTest, AFileHeldAfterItWasOpenedIsInUseNotForeign) {
  const QString mes = Path(QStringLiteral("held.mes"));
  TraceStore.MeasFilePath = mes;
  ASSERT_TRUE(CreateMeasurementFile());
  ASSERT_TRUE(WriteMeasurementFile());
  const ShortBusyTimeout quick;
  platform::Database file;
  ASSERT_TRUE(file.Open(mes, true));

  HeldDatabase held(mes);
  ASSERT_TRUE(held.Holding());
  EXPECT_FALSE(HasMeasurementTables(file));
  EXPECT_EQ(FileFailureOf(file.LastError()), FileFailure::InUse) << file.LastError().toStdString();

  held.Release();
  EXPECT_TRUE(HasMeasurementTables(file));
}
