// The Measurement rows of a real .emc file as the passes of a run write them: stepped first and
// second pass, candidate measurements, the swept passes, and finding a row by its 0.001 MHz key.
#include <cmath>
#include <limits>

#include "core/records/records.h"
#include "emc/dwell_evaluation.h"
#include "emc/emc_codes.h"
#include "emc/emc_fixture.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/measurement_tables.h"
#include "support/step_value.h"

namespace {

constexpr int N = 2001;

// A flat block: every sample at raw, (raw - 227) x 0.4 dB above -20 dBmW.
void FlatBlock(int raw) {
  for (int i = 1; i <= N; ++i) TraceStore.RawTrace[size_t(i)] = int16_t(raw);
}

class ResultRowsTest : public EmcTest {
 protected:
  void SetUp() override {
    EmcTest::SetUp();
    AnalyzerSettings.RefLevel = -30;
    AnalyzerSettings.Attenuator = 10;
    TraceStore.TracePoints = N;
    file = MakeResultFile();
  }
  // A column of the row whose frequency is key / 1000 MHz; nothing when empty or no row.
  std::optional<double> At(int key, const QString& column) {
    return Number(file, QStringLiteral("select %1 from measurement where round(frequency * 1000) = %2")
                            .arg(column)
                            .arg(key));
  }
  int Rows() { return Count(file, QStringLiteral("select count(*) from measurement")); }

  QString file;
};

TEST(FrequencyKeyTest, FrequenciesMatchAtOneKilohertz) {
  const struct {
    double mhz;
    std::optional<int64_t> key;
  } cases[] = {
      {30.12, 30120},
      {double(30.12f), 30120},  // the stored float32 finds its row again
      {30 + 0.12 * 3, 30360},   // a frequency stepped up in 64-bit floats
      {0.0625, 63},             // halves away from zero
      {-0.0625, -63},
      {1000.0004, 1000000},
      {1000.0005, 1000001},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mhz);
    EXPECT_EQ(FrequencyKey(c.mhz), c.key);
  }
  EXPECT_EQ(StoredFrequency(30.1200001), 30.12f);
}

TEST_F(ResultRowsTest, SteppedPassesAddThenMergeTheVerticalColumns) {
  TestDefinition.AverageOn = 1;
  TestDefinition.QuasiPeakOn = 1;
  EmcRunState.HorizontalPass = kTrue;
  EmcRunState.LaterPass = 0;
  const int firstPass[] = {237, 217};  // -16 and -24 dB at 30.12 and 30.24 MHz
  for (int k = 0; k < 2; ++k) {
    FlatBlock(firstPass[k]);
    EXPECT_EQ(StepValue(EvaluateStepDwell(30 + 0.12 * (k + 1))), StepRowOutcome::Added);
  }
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(At(30120, "Frequency"), double(30.12f));
  for (const char* column : {"Maxhold_dBmW", "H_Maxhold_dBmW", "Average_dBmW", "H_Average_dBmW", "QPeak_dBmW",
                             "H_QPeak_dBmW"})
    EXPECT_EQ(At(30120, column), -16) << column;
  for (const char* column : {"Sample_dBmW", "memory_dBmW", "Ambient_H_dBmW", "Ambient_V_dBmW", "V_Maxhold_dBmW",
                             "V_Average_dBmW", "V_QPeak_dBmW"})
    EXPECT_EQ(At(30120, column), std::nullopt) << column;

  // The vertical pass: higher at 30.12, lower at 30.24, and a step the first pass never stored.
  EmcRunState.LaterPass = 1;
  const struct {
    double mhz;
    int raw;
    StepRowOutcome outcome;
  } secondPass[] = {
      {30 + 0.12, 242, StepRowOutcome::Merged},          // -14 dB
      {30 + 0.12 * 2, 212, StepRowOutcome::Merged},      // -26 dB
      {30 + 0.12 * 3, 227, StepRowOutcome::AddedUnmatched},  // -20 dB
  };
  for (const auto& s : secondPass) {
    FlatBlock(s.raw);
    EXPECT_EQ(StepValue(EvaluateStepDwell(s.mhz)), s.outcome);
  }
  ASSERT_EQ(Rows(), 3);
  const struct {
    int key;
    const char* column;
    std::optional<double> value;
  } expected[] = {
      {30120, "Maxhold_dBmW", -14},   {30120, "H_Maxhold_dBmW", -16}, {30120, "V_Maxhold_dBmW", -14},
      {30120, "Average_dBmW", -14},   {30120, "V_QPeak_dBmW", -14},   {30240, "Maxhold_dBmW", -24},
      {30240, "QPeak_dBmW", -24},     {30240, "V_Maxhold_dBmW", -26}, {30240, "V_Average_dBmW", -26},
      {30240, "H_QPeak_dBmW", -24},   {30360, "Maxhold_dBmW", -20},   {30360, "V_Maxhold_dBmW", -20},
      {30360, "Average_dBmW", -20},   {30360, "H_Maxhold_dBmW", std::nullopt},
      {30360, "H_Average_dBmW", std::nullopt},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(testing::Message() << e.key << " " << e.column);
    const std::optional<double> value = At(e.key, e.column);
    ASSERT_EQ(value.has_value(), e.value.has_value());
    if (value) { EXPECT_NEAR(*value, *e.value, 1e-4); }
  }
}

TEST_F(ResultRowsTest, ASteppedRunWithoutAverageAndQuasiPeakWritesOnlyThePeak) {
  EmcRunState.HorizontalPass = kFalse;  // a vertical first pass
  FlatBlock(227);
  EXPECT_EQ(StepValue(EvaluateStepDwell(100)), StepRowOutcome::Added);
  EXPECT_EQ(At(100000, "Maxhold_dBmW"), -20);
  EXPECT_EQ(At(100000, "V_Maxhold_dBmW"), -20);
  for (const char* column : {"Average_dBmW", "QPeak_dBmW", "H_Maxhold_dBmW", "V_Average_dBmW", "V_QPeak_dBmW"})
    EXPECT_EQ(At(100000, column), std::nullopt) << column;
}

TEST_F(ResultRowsTest, AStepWithoutItsFileIsReportedAndStillWidensTheRange) {
  TraceStore.MeasFilePath = Path("missing.emc");
  FlatBlock(227);
  EXPECT_FALSE(EvaluateStepDwell(100));
  EXPECT_EQ(TraceStore.GrafikMin, -60);
}

// Swept passes, the limit comparison's flags and the candidate measurements of two polarisations.
TEST_F(ResultRowsTest, SweepAndStepRowsCarryTheSweptLevelsFlagsAndCandidates) {
  const double freqs[] = {30.0, 30.06, 30.12};
  {
    platform::Database db;
    platform::Recordset rows;
    ASSERT_TRUE(db.Open(file));
    ASSERT_TRUE(OpenResultRows(db, rows));
    for (double f : freqs) ASSERT_TRUE(AddSweepRow(rows, f, SweptColumn::AmbientH, -70));
    // Later passes find the first row by the next frequency to store and then walk on.
    ASSERT_TRUE(OpenResultRows(db, rows));
    ASSERT_TRUE(FindResultRow(rows, float(30.06)));
    EXPECT_TRUE(MergeSweepRow(rows, SweptColumn::Memory, -50));
    ASSERT_TRUE(rows.MoveNext());
    EXPECT_TRUE(MergeSweepRow(rows, SweptColumn::Memory, -40));
    ASSERT_TRUE(FindResultRow(rows, 30.06));
    EXPECT_TRUE(MergeSweepRow(rows, SweptColumn::Memory, -60));  // a lower signal keeps the greater
    EXPECT_TRUE(MergeSweepRow(rows, SweptColumn::AmbientH, -75));  // the ambient overwrites
    // A frequency no row has: reported, the cursor stays.
    EXPECT_FALSE(FindResultRow(rows, 30.09));
    EXPECT_NEAR(rows.Field(QStringLiteral("frequency")).toDouble(), 30.06, 1e-5);
    ASSERT_TRUE(rows.MoveFirst());
    for (int flag : {0, 1, 1}) {
      EXPECT_TRUE(SetCandidateFlag(rows, flag));
      rows.MoveNext();
    }
  }
  const struct {
    int key;
    const char* column;
    double value;
  } swept[] = {
      {30000, "memory_dBmW", -1000}, {30000, "Ambient_H_dBmW", -70},  {30000, "Ambient_V_dBmW", -1000},
      {30000, "Sample_dBmW", 0},     {30060, "memory_dBmW", -50},     {30060, "Ambient_H_dBmW", -75},
      {30120, "memory_dBmW", -40},   {30000, "Maxhold_dBmW", -1000},  {30000, "QPeak_dBmW", -1000},
  };
  for (const auto& e : swept) EXPECT_EQ(At(e.key, e.column), e.value) << e.key << " " << e.column;

  // Candidates: horizontal first pass, then a vertical later pass lower at 30.06, higher at 30.12.
  TestDefinition.AverageOn = 1;
  const struct {
    uint8_t later;
    int16_t horizontal;
    int raws[2];
  } passes[] = {{0, kTrue, {237, 217}}, {1, kFalse, {227, 227}}};
  for (const auto& pass : passes) {
    EmcRunState.LaterPass = pass.later;
    EmcRunState.HorizontalPass = pass.horizontal;
    platform::Database db;
    platform::Recordset candidates;
    ASSERT_TRUE(db.Open(file));
    ASSERT_TRUE(OpenCandidateRows(db, candidates));
    ASSERT_EQ(candidates.RecordCount(), 2);
    for (int raw : pass.raws) {
      FlatBlock(raw);
      EXPECT_TRUE(EvaluateCandidateDwell(candidates, candidates.Field(QStringLiteral("frequency")).toDouble()));
      candidates.MoveNext();
    }
  }
  const struct {
    int key;
    const char* column;
    std::optional<double> value;
  } measured[] = {
      {30060, "Maxhold_dBmW", -16},   {30060, "H_Maxhold_dBmW", -16}, {30060, "V_Maxhold_dBmW", -20},
      {30060, "Average_dBmW", -16},   {30060, "V_Average_dBmW", -20}, {30060, "QPeak_dBmW", -1000},
      {30120, "Maxhold_dBmW", -20},   {30120, "H_Maxhold_dBmW", -24}, {30120, "V_Maxhold_dBmW", -20},
      {30120, "H_QPeak_dBmW", std::nullopt},
      {30000, "Maxhold_dBmW", -1000}, {30000, "H_Maxhold_dBmW", std::nullopt},
      {30000, "V_Maxhold_dBmW", std::nullopt},
  };
  for (const auto& e : measured) {
    SCOPED_TRACE(testing::Message() << e.key << " " << e.column);
    const std::optional<double> value = At(e.key, e.column);
    ASSERT_EQ(value.has_value(), e.value.has_value());
    if (value) { EXPECT_NEAR(*value, *e.value, 1e-4); }
  }
}

}  // namespace
