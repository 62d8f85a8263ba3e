// Loading a test definition from a real main database: the test by name or the first row, its
// configuration and antenna distance, both limit lines, the unit, detectors, bandwidth, range,
// mode and ambient pass; names with quote and wildcard characters found literally.
#include "core/records/records.h"
#include "emc/emc_codes.h"
#include "emc/emc_fixture.h"
#include "emc/load_emc_test.h"
#include "testdefs/test_table.h"
#include "platform/db/database.h"

namespace {

// Rows after the starter library's: a quasi-peak test with ambient pass on the vertical line
// only, against the 10 m line and the conducted average line, through an antenna at 3 m.
const QString kRows = QStringLiteral(
    "INSERT INTO losHead (losnr, losname, lostyp, Distance) VALUES (5, 'Antenna at 0 m', 0, 0);"
    "INSERT INTO config (configname, devicea, deviceb) VALUES ('Cable first', 2, 1), ('Flat antenna', 5, 0),"
    "  ('it''s [a]*?#', 1, 0);"
    "INSERT INTO test (name, config, peak, average, peakdet, avdet, rbw, ref, unit, atten, horizontal, vertical,"
    "  mode, leveldist, meastime, limitbezug, startfreq, stopfreq, ambient) VALUES"
    "  ('Ambient V', 'ANTENNA 3 M + CABLE', 1, 4, 1, -1, 2, -40, 'dbµv', 20, 0, -1, 0, -3, 5, 1, 30, 1051, -1),"
    "  ('O''Brien 100%_[x]*?#', 'Cable first', 0, 0, 0, 0, 7, -50, 'volts', 0, -1, 0, 1, 0, 1, 0, 0.15, 30, 0),"
    "  ('O''Brien 100%_[y]*?#', 'no such chain', 2, 99, 5, 0, 0, -45, 'dBmW', 10, -1, -1, 1, 0, 1, 2, 1, 2, 0);");

class LoadEmcTestTest : public EmcTest {
 protected:
  void SetUp() override {
    EmcTest::SetUp();
    main = UseMainDatabase(kRows);
  }
  LoadedEmcTest Load(const QString& name, bool reload = true) {
    TestDefinition.TestName = name;
    EmcRunState.TestReloadPending = reload ? 1 : 0;
    return LoadEmcTest();
  }
  QString main;
};

TEST_F(LoadEmcTestTest, ATestWithAmbientPassAndQuasiPeakLoadsEverything) {
  const LoadedEmcTest loaded = Load(QStringLiteral("  ambient v "));
  ASSERT_TRUE(loaded.loaded);
  EXPECT_EQ(loaded.testName, QStringLiteral("Ambient V"));
  EXPECT_EQ(TestDefinition.TestName, "Ambient V");
  EXPECT_EQ(TestDefinition.TestName.Padded().size(), 80);

  const CorrectionSetupRecord& c = CorrectionSetup;
  EXPECT_EQ(c.ConfigName, "Antenna 3 m + cable");
  EXPECT_EQ(c.CorrectionOn, 1);
  EXPECT_EQ(c.DeviceA, 1);
  EXPECT_EQ(c.DeviceB, 2);
  EXPECT_EQ(c.ConfigDist, 3);
  const LimitSelectionRecord& l = LimitSelection;
  EXPECT_EQ(l.MaxLimitNr, 1);
  EXPECT_EQ(l.MaxLimitName, "CISPR 32 B radiated QP 10 m");
  EXPECT_EQ(l.MaxLimitLog, kFalse);
  EXPECT_EQ(l.MaxLimitDist, 10);
  EXPECT_EQ(l.AverageLimitNr, 4);
  EXPECT_EQ(l.AverageLimitLog, kTrue);
  EXPECT_EQ(DisplayState.ViewLimitMax, 1);
  EXPECT_EQ(DisplayState.ViewLimitAve, 1);
  EXPECT_EQ(DisplayState.ViewSample, 0);

  const TestDefinitionRecord& t = TestDefinition;
  EXPECT_EQ(t.PeakOn, 1);
  EXPECT_EQ(t.QuasiPeakOn, 1);
  EXPECT_EQ(t.AverageOn, 1);
  EXPECT_EQ(AnalyzerSettings.RbwKHz, 9);
  EXPECT_EQ(c.UnitName, "dBµV");  // found without regard to case, stored as the unit table spells it
  EXPECT_EQ(c.UnitOffset, 107);
  EXPECT_EQ(AnalyzerSettings.RefLevel, -40);
  EXPECT_EQ(AnalyzerSettings.Attenuator, 20);
  EXPECT_EQ(AnalyzerSettings.Span, 1000);
  EXPECT_EQ(t.EmcMode, kEmcModeSweepAndStep);
  EXPECT_EQ(t.MeasTime, 5);
  EXPECT_EQ(t.LimitReference, 1);
  EXPECT_EQ(t.LevelDist, -3);
  EXPECT_EQ(t.HorizontalEnabled, kFalse);
  EXPECT_EQ(t.VerticalEnabled, kTrue);

  // The pending reload took the range as stored (a stop 1 MHz above the top, where the 1-MHz
  // rule may put it), the mode and the views.
  EXPECT_TRUE(loaded.rangeTaken);
  EXPECT_EQ(EmcRunState.TestReloadPending, 0);
  EXPECT_EQ(DisplayState.StartFreq, 30);
  EXPECT_EQ(DisplayState.StopFreq, 1051);
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 30);
  EXPECT_EQ(TraceStore.MeasMode, kMeasModeSweepAndStep);
  EXPECT_EQ(DisplayState.ViewB, 1);
  EXPECT_EQ(DisplayState.ViewQPeak, 1);
  EXPECT_TRUE(loaded.sweep.checked && loaded.sweep.enabled);
  EXPECT_TRUE(loaded.quasiPeak.checked && loaded.average.checked && loaded.peak.checked);

  // Ambient pass on the vertical line only.
  EXPECT_EQ(t.AmbientEnabled, 1);
  EXPECT_TRUE(loaded.ambientSet);
  EXPECT_FALSE(loaded.ambientHorizontal.checked || loaded.ambientHorizontal.enabled);
  EXPECT_TRUE(loaded.ambientVertical.checked && loaded.ambientVertical.enabled);
  EXPECT_EQ(DisplayState.AmbientCalcOn, 1);
  EXPECT_EQ(DisplayState.ViewAmbient, 1);
}

TEST_F(LoadEmcTestTest, NamesWithQuotesAndWildcardCharactersAreFoundLiterally) {
  const struct {
    QString name;
    QString loaded;
  } cases[] = {
      {QStringLiteral("O'Brien 100%_[x]*?#"), QStringLiteral("O'Brien 100%_[x]*?#")},
      {QStringLiteral("o'brien 100%_[Y]*?#"), QStringLiteral("O'Brien 100%_[y]*?#")},
      // Characters that would act as wildcards match only themselves: the first row is loaded.
      {QStringLiteral("O'Brien 100%_[?]*?#"), QStringLiteral("CISPR 32 B radiated 10 m sweep + step")},
      {QStringLiteral("O'Brien%"), QStringLiteral("CISPR 32 B radiated 10 m sweep + step")},
      {QStringLiteral("_mbient V"), QStringLiteral("CISPR 32 B radiated 10 m sweep + step")},
      {QString(), QStringLiteral("CISPR 32 B radiated 10 m sweep + step")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(Load(c.name).testName, c.loaded);
    EXPECT_EQ(TestDefinition.TestName, c.loaded);
  }
}

// A name longer than the record's 80 characters, as another program may have stored it, is cut
// when it is picked: the test that starts so is loaded, not the first row of the table.
TEST_F(LoadEmcTestTest, ANameLongerThanTheRecordLoadsItsOwnTest) {
  const QString stem = QStringLiteral("Radiated emission ") + QString(62, QLatin1Char('x'));
  const QString longName = stem + QStringLiteral(" with a tail past the field");
  platform::Database db;
  ASSERT_TRUE(db.Open(main, false));
  ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO test (name, ref, startfreq, stopfreq) VALUES (?, -66, 40, 50)"),
                         {longName}));
  db.Close();

  const LoadedEmcTest loaded = Load(longName);
  ASSERT_TRUE(loaded.loaded);
  EXPECT_EQ(loaded.testName, longName);
  EXPECT_EQ(TestDefinition.TestName, stem);
  EXPECT_FLOAT_EQ(AnalyzerSettings.RefLevel, -66);
  EXPECT_FLOAT_EQ(DisplayState.StartFreq, 40);
  EXPECT_FLOAT_EQ(DisplayState.StopFreq, 50);
}

TEST_F(LoadEmcTestTest, FallbacksForEverythingTheRowDoesNotResolve) {
  // The configuration of "O'Brien ... [y]" is missing, its average line too, peakdet 5 and
  // limitbezug 2 are outside their codes.
  AnalyzerSettings.RbwKHz = 120;
  CorrectionSetup.ConfigName = "Kept";
  CorrectionSetup.DeviceA = 42;
  TestDefinition.PeakOn = 0;
  TestDefinition.QuasiPeakOn = 1;
  Load(QStringLiteral("O'Brien 100%_[y]*?#"));
  EXPECT_EQ(CorrectionSetup.CorrectionOn, 0);
  EXPECT_EQ(CorrectionSetup.ConfigDist, 0);
  EXPECT_EQ(CorrectionSetup.ConfigName, "Kept");
  EXPECT_EQ(CorrectionSetup.DeviceA, 42);
  EXPECT_EQ(LimitSelection.MaxLimitNr, 2);
  EXPECT_EQ(LimitSelection.MaxLimitDist, 3);
  EXPECT_EQ(LimitSelection.AverageLimitNr, 0);
  EXPECT_EQ(LimitSelection.AverageLimitName, "Not set");
  EXPECT_EQ(DisplayState.ViewLimitAve, 0);
  EXPECT_EQ(TestDefinition.PeakOn, 0);  // peakdet 5 leaves both detectors
  EXPECT_EQ(TestDefinition.QuasiPeakOn, 1);
  EXPECT_EQ(AnalyzerSettings.RbwKHz, 400);
  EXPECT_EQ(TestDefinition.LimitReference, 2);
  EXPECT_EQ(TraceStore.MeasMode, kMeasModeStepped);
  EXPECT_EQ(DisplayState.ViewB, 0);

  // A cable in position A: correction on, no distance; a missing unit: dBmW at 0 dB; rbw 7
  // keeps the bandwidth.
  CorrectionSetup.UnitName = "dBµV";
  CorrectionSetup.UnitOffset = 107;
  const LoadedEmcTest loaded = Load(QStringLiteral("O'Brien 100%_[x]*?#"));
  EXPECT_EQ(CorrectionSetup.CorrectionOn, 1);
  EXPECT_EQ(CorrectionSetup.ConfigName, "Cable first");
  EXPECT_EQ(CorrectionSetup.ConfigDist, 0);
  EXPECT_EQ(CorrectionSetup.UnitName, "dBmW");
  EXPECT_EQ(CorrectionSetup.UnitOffset, 0);
  EXPECT_EQ(AnalyzerSettings.RbwKHz, 400);
  EXPECT_EQ(LimitSelection.MaxLimitName, "Not set");
  EXPECT_EQ(DisplayState.ViewLimitMax, 0);
  EXPECT_EQ(TestDefinition.PeakOn, 1);
  EXPECT_EQ(TestDefinition.QuasiPeakOn, 0);
  EXPECT_FALSE(loaded.sweep.checked || loaded.sweep.enabled);
  EXPECT_FALSE(loaded.quasiPeak.checked || loaded.quasiPeak.enabled);
  EXPECT_EQ(DisplayState.ViewQPeak, 0);
}

TEST_F(LoadEmcTestTest, AnAntennaWithoutDistanceGivesNoConfigDistance) {
  ASSERT_TRUE(RunSql(main, QStringLiteral("UPDATE test SET config = 'flat antenna' WHERE name = 'Ambient V'")));
  Load(QStringLiteral("Ambient V"));
  EXPECT_EQ(CorrectionSetup.CorrectionOn, 1);
  EXPECT_EQ(CorrectionSetup.DeviceA, 5);
  EXPECT_EQ(CorrectionSetup.ConfigDist, 0);
}

TEST_F(LoadEmcTestTest, ClearedLimitReferencesShowNotSet) {
  // What the editor's "Clear" stores, and a line deleted after the test referred to it.
  ASSERT_TRUE(RunSql(main, QStringLiteral("UPDATE test SET peak = 0 WHERE name = 'Ambient V';"
                                          "DELETE FROM LimitHead WHERE limitnr = 4;")));
  Load(QStringLiteral("Ambient V"));
  EXPECT_EQ(LimitSelection.MaxLimitName, "Not set");
  EXPECT_EQ(LimitSelection.AverageLimitName, "Not set");
  EXPECT_EQ(LimitSelection.MaxLimitNr, 0);
  EXPECT_EQ(LimitSelection.MaxLimitDist, 0);
  EXPECT_EQ(DisplayState.ViewLimitMax, 0);
  EXPECT_EQ(DisplayState.ViewLimitAve, 0);
}

TEST_F(LoadEmcTestTest, EveryLoadReadsTheTablesAfresh) {
  Load(QStringLiteral("Ambient V"));
  EXPECT_EQ(LimitSelection.MaxLimitDist, 10);
  EXPECT_EQ(CorrectionSetup.ConfigDist, 3);
  ASSERT_TRUE(RunSql(main, QStringLiteral("UPDATE LimitHead SET Distance = 30, loga = -1 WHERE limitnr = 1;"
                                          "UPDATE losHead SET Distance = 1 WHERE losnr = 1;")));
  Load(QStringLiteral("Ambient V"), false);
  EXPECT_EQ(LimitSelection.MaxLimitDist, 30);
  EXPECT_EQ(LimitSelection.MaxLimitLog, kTrue);
  EXPECT_EQ(CorrectionSetup.ConfigDist, 1);
}

TEST_F(LoadEmcTestTest, WithoutAPendingReloadTheRangeModeAndViewsStay) {
  DisplayState.StartFreq = 5;
  DisplayState.StopFreq = 6;
  TraceStore.MeasMode = kMeasModeStepped;
  DisplayState.ViewB = 0;
  const LoadedEmcTest loaded = Load(QStringLiteral("Ambient V"), false);
  EXPECT_FALSE(loaded.rangeTaken);
  EXPECT_EQ(DisplayState.StartFreq, 5);
  EXPECT_EQ(DisplayState.StopFreq, 6);
  EXPECT_EQ(TraceStore.MeasMode, kMeasModeStepped);
  EXPECT_EQ(DisplayState.ViewB, 0);
  EXPECT_EQ(TestDefinition.EmcMode, kEmcModeSweepAndStep);  // the mode itself is always taken
}

TEST_F(LoadEmcTestTest, ATestWithoutAmbientClearsTheFlagsButKeepsTheView) {
  Load(QStringLiteral("Ambient V"));
  DisplayState.ViewAmbient = 0;
  const LoadedEmcTest loaded = Load(QStringLiteral("O'Brien 100%_[x]*?#"));
  EXPECT_EQ(TestDefinition.AmbientEnabled, 0);
  EXPECT_FALSE(loaded.ambientSet);
  EXPECT_EQ(DisplayState.AmbientHorizontalOn, 0);
  EXPECT_EQ(DisplayState.AmbientVerticalOn, 0);
  EXPECT_EQ(DisplayState.AmbientCalcOn, 0);
  EXPECT_EQ(DisplayState.ViewAmbient, 0);
}

TEST_F(LoadEmcTestTest, ATestAddedWithOnlyItsNameTakesTheDefaultsNotThePreviousTest) {
  {
    platform::Database db;
    ASSERT_TRUE(db.Open(main));
    ASSERT_EQ(AddTest(db, QStringLiteral("Fresh")), AddRowOutcome::Added);
  }
  Load(QStringLiteral("Ambient V"));
  const LoadedEmcTest loaded = Load(QStringLiteral("Fresh"));
  ASSERT_EQ(loaded.testName, QStringLiteral("Fresh"));
  const TestRow defaults;
  EXPECT_EQ(CorrectionSetup.CorrectionOn, 0);  // one blank: no configuration
  EXPECT_EQ(LimitSelection.MaxLimitName, "Not set");
  EXPECT_EQ(TestDefinition.QuasiPeakOn, 0);
  EXPECT_EQ(TestDefinition.AverageOn, 0);
  EXPECT_EQ(AnalyzerSettings.RbwKHz, 120);
  EXPECT_EQ(AnalyzerSettings.RefLevel, defaults.ref);
  EXPECT_EQ(AnalyzerSettings.Attenuator, defaults.atten);
  EXPECT_EQ(CorrectionSetup.UnitName, "dBmW");
  EXPECT_EQ(DisplayState.StartFreq, defaults.startfreq);
  EXPECT_EQ(DisplayState.StopFreq, defaults.stopfreq);
  EXPECT_EQ(TestDefinition.MeasTime, defaults.meastime);
  EXPECT_EQ(TestDefinition.HorizontalEnabled, kTrue);
  EXPECT_EQ(TestDefinition.VerticalEnabled, kFalse);
  EXPECT_EQ(TestDefinition.AmbientEnabled, 0);
}

TEST_F(LoadEmcTestTest, AnEmptyTestTableChangesNothing) {
  ASSERT_TRUE(RunSql(main, QStringLiteral("DELETE FROM test")));
  TestDefinition.TestName = "Kept";
  EmcRunState.TestReloadPending = 1;
  AnalyzerSettings.Span = 0;
  EXPECT_FALSE(LoadEmcTest().loaded);
  EXPECT_EQ(TestDefinition.TestName, "Kept");
  EXPECT_EQ(EmcRunState.TestReloadPending, 1);
  EXPECT_EQ(AnalyzerSettings.Span, 0);
}

// Everything is read before a record changes: a table of the load that cannot be read (here one
// that is gone) leaves the test loaded before, and drops the pending reload.
TEST_F(LoadEmcTestTest, ATableThatCannotBeReadLeavesTheTestLoadedBefore) {
  const QString before = QStringLiteral("O'Brien 100%_[x]*?#");
  for (const char* table : {"test", "config", "losHead", "LimitHead", "unit"}) {
    SCOPED_TRACE(table);
    ASSERT_TRUE(Load(before).loaded);
    const QString gone = QString::fromLatin1(table);
    ASSERT_TRUE(RunSql(main, QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(gone)));
    EmcRunState.TestReloadPending = 1;
    // Picked: a test with a configuration, both limit lines and a unit.
    const LoadedEmcTest loaded = LoadEmcTest(QStringLiteral("Ambient V"));
    ASSERT_TRUE(RunSql(main, QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(gone)));
    EXPECT_FALSE(loaded.loaded);
    EXPECT_TRUE(loaded.unreadable);
    EXPECT_TRUE(loaded.unreadableReason.contains(QStringLiteral("no such table: ") + gone, Qt::CaseInsensitive))
        << loaded.unreadableReason.toStdString();
    EXPECT_EQ(EmcRunState.TestReloadPending, 0);
    EXPECT_EQ(TestDefinition.TestName, before);
    EXPECT_EQ(AnalyzerSettings.RefLevel, -50);
    EXPECT_EQ(DisplayState.StopFreq, 30);
    EXPECT_EQ(CorrectionSetup.ConfigName, "Cable first");
    EXPECT_EQ(CorrectionSetup.UnitName, "dBmW");
    EXPECT_EQ(LimitSelection.MaxLimitName, "Not set");
  }
}

TEST_F(LoadEmcTestTest, ADatabaseWithoutTheAmbientFieldGivesNoAmbientPass) {
  ASSERT_TRUE(RunSql(main, QStringLiteral("ALTER TABLE test DROP COLUMN ambient")));
  const LoadedEmcTest loaded = Load(QStringLiteral("Ambient V"));
  ASSERT_TRUE(loaded.loaded);
  EXPECT_EQ(TestDefinition.AmbientEnabled, 0);
  EXPECT_FALSE(loaded.ambientSet);
}

}  // namespace
