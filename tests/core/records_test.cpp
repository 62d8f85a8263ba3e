#include "core/records/records.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/busy.h"
#include "platform/program_folder.h"
#include "platform/ui/busy_cursor.h"

namespace {

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRecords(); }
  void TearDown() override {
    platform::SetProgramFolder(QString());
    ResetRecords();
  }
};

// Start-up values that other code relies on. Most are the record headers' own values, kept here
// because readers take them as markers; the others follow from the start-up values: the memory
// names filled in by their numbers as 8-character fields, the arrays' size from their highest
// index (2048), the test name as 80 blanks, and the decimal character detected at reset.
TEST_F(RecordsTest, StartUpValues) {
  // Element p + 1 names settings memory p: "0" to "9" in elements 1 to 10.
  EXPECT_TRUE(AnalyzerSettings.SettingsMemoryNames[0].IsBlank());
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(AnalyzerSettings.SettingsMemoryNames[i], QString::number(i - 1));
  EXPECT_TRUE(AnalyzerSettings.SettingsMemoryNames[11].IsBlank());
  EXPECT_TRUE(AnalyzerSettings.SettingsMemoryNames[12].IsBlank());
  EXPECT_EQ(AnalyzerSettings.SettingsMemoryNames[1].Padded(), "0       ");
  EXPECT_TRUE(DisplayState.DecimalChar == 46 || DisplayState.DecimalChar == 44);

  // No data: 2001 points in arrays indexed 0 to 2048, the empty level range (1000 / -1000), the
  // display unit and a configuration that names no row.
  EXPECT_EQ(TraceStore.TracePoints, 2001);
  EXPECT_EQ(TraceStore.SampleTrace.size(), 2049u);
  EXPECT_EQ(TraceStore.GrafikMin, 1000);
  EXPECT_EQ(TraceStore.GrafikMax, -1000);
  EXPECT_EQ(CorrectionSetup.UnitName.TrimmedRight(), "dBmW");
  EXPECT_EQ(CorrectionSetup.ConfigName.TrimmedRight(), "Not set");

  // The built-in link, offline, and nothing open.
  EXPECT_EQ(LinkState.ComPort, 2);
  EXPECT_EQ(LinkState.BaudRate, 19200);
  EXPECT_EQ(LinkState.SerialTimeout, 4);
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(LinkState.Comm1, nullptr);
  EXPECT_EQ(DatabaseState.MainDb, nullptr);

  // Before any test is loaded: no name, no polarisation, an ambient pass, the noise value 50.
  EXPECT_EQ(TestDefinition.TestName.Padded(), QString(80, u' '));
  EXPECT_EQ(TestDefinition.HorizontalEnabled, 0);
  EXPECT_EQ(TestDefinition.VerticalEnabled, 0);
  EXPECT_EQ(TestDefinition.AmbientEnabled, 1);
  EXPECT_EQ(EmcRunState.NoiseValue, 50);
  EXPECT_EQ(EmcRunState.LaterPass, 0);
}

TEST_F(RecordsTest, ResetUndoesChanges) {
  TraceStore.TracePoints = 17;
  TraceStore.SampleTrace[2048] = 123;
  TraceStore.Headline = "Lab 3";
  DisplayState.RedrawRequest = 1;
  LinkState.Online = 1;
  LinkState.LinkErrorText = "x";
  WindowPlacement.GrafikLeft = 99;
  AnalyzerSettings.SettingsMemoryNames[3] = "mem";
  BusyOn();

  ResetRecords();

  EXPECT_EQ(TraceStore.TracePoints, 2001);
  EXPECT_EQ(TraceStore.SampleTrace[2048], 0);
  EXPECT_EQ(TraceStore.Headline.TrimmedRight(), "Ralvik Instruments");
  EXPECT_EQ(DisplayState.RedrawRequest, 0);
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_TRUE(LinkState.LinkErrorText.isEmpty());
  EXPECT_EQ(WindowPlacement.GrafikLeft, 0);
  EXPECT_EQ(AnalyzerSettings.SettingsMemoryNames[3], "2");
  EXPECT_EQ(LinkState.Busy, 0);
  EXPECT_FALSE(platform::BusyCursorShown());
}

TEST_F(RecordsTest, DatabasePathIsDefaultMdbInProgramFolder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  platform::SetProgramFolder(folder.path());
  ResetRecords();
  EXPECT_EQ(DatabaseState.DatabasePath.TrimmedRight(), QDir(folder.path()).filePath("default.mdb"));
}

}  // namespace
