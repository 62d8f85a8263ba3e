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

TEST_F(RecordsTest, StartUpValues) {
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 500.0f);
  EXPECT_EQ(AnalyzerSettings.Span, 1000);
  EXPECT_EQ(AnalyzerSettings.RefLevel, -30.0f);
  EXPECT_EQ(AnalyzerSettings.Attenuator, 10.0f);
  EXPECT_EQ(AnalyzerSettings.DbPerDiv, 10);
  EXPECT_EQ(AnalyzerSettings.RbwKHz, 400);
  EXPECT_EQ(AnalyzerSettings.SettingsMemoryNo, 1);
  EXPECT_EQ(AnalyzerSettings.SettingsMemoryCount, 10);
  EXPECT_EQ(AnalyzerSettings.TrackGenLevel, -50.0f);
  EXPECT_TRUE(AnalyzerSettings.SettingsMemoryNames[0].IsBlank());
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(AnalyzerSettings.SettingsMemoryNames[i], QString::number(i - 1));
  EXPECT_TRUE(AnalyzerSettings.SettingsMemoryNames[11].IsBlank());
  EXPECT_TRUE(AnalyzerSettings.SettingsMemoryNames[12].IsBlank());
  EXPECT_EQ(AnalyzerSettings.SettingsMemoryNames[1].Padded(), "0       ");

  EXPECT_EQ(CorrectionSetup.UnitName.TrimmedRight(), "dBmW");
  EXPECT_EQ(CorrectionSetup.ConfigName.TrimmedRight(), "Not set");
  EXPECT_EQ(CorrectionSetup.DeviceA, 0);

  EXPECT_TRUE(LimitSelection.MaxLimitName.IsBlank());
  EXPECT_EQ(LimitSelection.MaxLimitLog, 0);

  EXPECT_EQ(TraceStore.TracePoints, 2001);
  EXPECT_EQ(TraceStore.SampleTrace.size(), 2049u);
  EXPECT_EQ(TraceStore.GrafikMin, 1000);
  EXPECT_EQ(TraceStore.GrafikMax, -1000);
  EXPECT_EQ(TraceStore.Headline.TrimmedRight(), "Ralvik Instruments");
  EXPECT_EQ(TraceStore.Notes.Padded().size(), 800);
  EXPECT_TRUE(TraceStore.Notes.IsBlank());
  EXPECT_EQ(TraceStore.FileExtension.Padded(), ".mes");
  EXPECT_FALSE(TraceStore.SampleTime.isValid());
  EXPECT_EQ(TraceStore.MeasMode, 0);

  EXPECT_EQ(DisplayState.StopFreq, 1000.0f);
  EXPECT_EQ(DisplayState.ViewSample, 1);
  EXPECT_EQ(DisplayState.ViewQPeak, 1);
  EXPECT_EQ(DisplayState.ViewAmbient, 1);
  EXPECT_EQ(DisplayState.DecimationFactor, 20);
  EXPECT_EQ(DisplayState.PlotCleared, 1);
  EXPECT_EQ(DisplayState.Cursor1X, 100000);
  EXPECT_EQ(DisplayState.Cursor2X, 200000);
  EXPECT_EQ(DisplayState.PeakLevel, -1000);
  EXPECT_TRUE(DisplayState.DecimalChar == 46 || DisplayState.DecimalChar == 44);

  EXPECT_EQ(LinkState.ComPort, 2);
  EXPECT_EQ(LinkState.BaudRate, 19200);
  EXPECT_EQ(LinkState.SerialTimeout, 4);
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(LinkState.Busy, 0);
  EXPECT_EQ(LinkState.Comm1, nullptr);

  EXPECT_EQ(DatabaseState.DbVersion, 1.0f);
  EXPECT_EQ(DatabaseState.QpChargeBelow30, 2);
  EXPECT_EQ(DatabaseState.QpChargeAbove30, 2);
  EXPECT_EQ(DatabaseState.QpDischargeBelow30, 320);
  EXPECT_EQ(DatabaseState.QpDischargeAbove30, 1100);
  EXPECT_EQ(DatabaseState.MainDb, nullptr);

  EXPECT_EQ(CorrectionCache.LosSegA.FreqHi, 0.0f);

  EXPECT_EQ(WindowPlacement.GrafikWidth, 7200);
  EXPECT_EQ(WindowPlacement.GrafikHeight, 7200);
  EXPECT_EQ(WindowPlacement.MeasurLeft, 7300);
  EXPECT_EQ(WindowPlacement.DetecTop, 4500);
  EXPECT_EQ(WindowPlacement.TrackLeft, 5300);
  EXPECT_EQ(WindowPlacement.TrackTop, 6800);
  EXPECT_EQ(WindowPlacement.EmcLeft, 7000);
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
