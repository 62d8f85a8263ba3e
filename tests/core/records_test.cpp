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

// The start-up values that are worked out rather than written in the record headers, and those
// that other code takes as markers: no data in the traces, nothing open, the built-in link.
TEST_F(RecordsTest, StartUpValues) {
  EXPECT_TRUE(AnalyzerSettings.SettingsMemoryNames[0].IsBlank());
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(AnalyzerSettings.SettingsMemoryNames[i], QString::number(i - 1));
  EXPECT_TRUE(AnalyzerSettings.SettingsMemoryNames[11].IsBlank());
  EXPECT_TRUE(AnalyzerSettings.SettingsMemoryNames[12].IsBlank());
  EXPECT_EQ(AnalyzerSettings.SettingsMemoryNames[1].Padded(), "0       ");
  EXPECT_TRUE(DisplayState.DecimalChar == 46 || DisplayState.DecimalChar == 44);

  EXPECT_EQ(TraceStore.TracePoints, 2001);
  EXPECT_EQ(TraceStore.SampleTrace.size(), 2049u);
  EXPECT_EQ(TraceStore.GrafikMin, 1000);
  EXPECT_EQ(TraceStore.GrafikMax, -1000);
  EXPECT_EQ(CorrectionSetup.UnitName.TrimmedRight(), "dBmW");
  EXPECT_EQ(CorrectionSetup.ConfigName.TrimmedRight(), "Not set");

  EXPECT_EQ(LinkState.ComPort, 2);
  EXPECT_EQ(LinkState.BaudRate, 19200);
  EXPECT_EQ(LinkState.SerialTimeout, 4);
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(LinkState.Comm1, nullptr);
  EXPECT_EQ(DatabaseState.MainDb, nullptr);

  // Before any test is loaded: no name, no polarisation, an ambient pass, the noise floor.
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
