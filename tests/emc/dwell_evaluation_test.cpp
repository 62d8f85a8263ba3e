// One zero-span block to peak, average and quasi-peak: the reference line, the noise floor, the
// 5 dB/div scale, pulses, bursts, the 30 MHz divisor boundary, the chain's loss and the
// distance term; and the level range the blocks widen.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/records/records.h"
#include "emc/dwell_evaluation.h"
#include "emc/emc_fixture.h"
#include "link/trace_conversion.h"
#include "link/trace_reading.h"
#include "platform/db/database.h"

namespace {

constexpr int N = 2001;
constexpr int kRefRaw = 227;  // raw value at the reference line

// At RefLevel -30, Attenuator 10 and 10 dB/div the reference line is -20 dBmW; a raw 0 lies
// 90.8 dB below it, -110.8, which is -111 in whole dB.
const double kHigh = std::pow(10.0, -20 / 20.0);
const double kLow = std::pow(10.0, -111 / 20.0);

double Db(double linear) { return 20 * std::log10(linear); }

// The detector's state after a pulse: half of the step to the pulse, then `after` discharges
// towards the base level by 1/divisor of the distance each.
double AfterPulse(double state, double base, double divisor, int after) {
  return base + (state - base) * std::pow(1 - 1 / divisor, after);
}

void Fill(int first, int last, int raw) {
  for (int i = first; i <= last; ++i) TraceStore.RawTrace[size_t(i)] = int16_t(raw);
}

class DwellEvaluationTest : public EmcTest {
 protected:
  void SetUp() override {
    EmcTest::SetUp();
    AnalyzerSettings.RefLevel = -30;
    AnalyzerSettings.Attenuator = 10;
    AnalyzerSettings.DbPerDiv = 10;
    TestDefinition.AverageOn = 1;
    TestDefinition.QuasiPeakOn = 1;
    TraceStore.TracePoints = N;
  }
};

struct Case {
  std::string name;
  double freq;
  std::function<void()> setup;  // fills RawTrace, may change records
  int peak;
  double average;
  double quasiPeak;
};

TEST_F(DwellEvaluationTest, BlocksGiveThePeakTheAverageAndTheQuasiPeak) {
  const std::vector<Case> cases = {
      {"all samples at the reference line", 100, [] { Fill(1, N, kRefRaw); }, -20, -20, -20},
      {"all below the noise value count as raw 0", 100, [] { Fill(1, N, 49); }, -111, -111, -111},
      {"noise value 0 changes no sample", 100,
       [] {
         EmcRunState.NoiseValue = 0;
         Fill(1, N, 30);  // (30 - 227) x 0.4 dB - 20 = -98.8 dB
       },
       -99, -99, -99},
      {"5 dB/div: neighbouring raw values share a whole dB", 100,
       [] {
         AnalyzerSettings.DbPerDiv = 5;
         for (int i = 1; i <= N; ++i) TraceStore.RawTrace[size_t(i)] = int16_t(i % 2 ? 226 : 225);
       },
       -20, -20, -20},
      {"5 dB/div noise floor 45.4 dB below the reference line", 100,
       [] {
         AnalyzerSettings.DbPerDiv = 5;
         Fill(1, N, 0);
       },
       -65, -65, -65},
      {"single pulse above 30 MHz", 100,
       [] {
         Fill(1, N, 0);
         Fill(1000, 1000, kRefRaw);
       },
       -20, Db((2000 * kLow + kHigh) / N), Db(AfterPulse((kLow + kHigh) / 2, kLow, 1100, 1001))},
      {"single pulse below 30 MHz", 29.999,
       [] {
         Fill(1, N, 0);
         Fill(1000, 1000, kRefRaw);
       },
       -20, Db((2000 * kLow + kHigh) / N), Db(AfterPulse((kLow + kHigh) / 2, kLow, 320, 1001))},
      {"single pulse at exactly 30 MHz uses the upper divisors", 30,
       [] {
         Fill(1, N, 0);
         Fill(1000, 1000, kRefRaw);
       },
       -20, Db((2000 * kLow + kHigh) / N), Db(AfterPulse((kLow + kHigh) / 2, kLow, 1100, 1001))},
      {"the first sample does not charge the quasi-peak", 100,
       [] {
         Fill(1, N, 0);
         Fill(1, 1, kRefRaw);
       },
       -20, Db((2000 * kLow + kHigh) / N), -111},
      {"burst of 100 samples", 100,
       [] {
         Fill(1, N, 0);
         Fill(1001, 1100, kRefRaw);
       },
       -20, Db((1901 * kLow + 100 * kHigh) / N), Db(AfterPulse(kHigh, kLow, 1100, 901))},
      {"half high, half low", 100,
       [] {
         Fill(1, 1000, kRefRaw);
         Fill(1001, N, 0);
       },
       -20, Db((1000 * kHigh + 1001 * kLow) / N), Db(AfterPulse(kHigh, kLow, 1100, 1001))},
      {"divisors below 1 take their defaults", 100,
       [] {
         DatabaseState.QpChargeAbove30 = 0;
         DatabaseState.QpDischargeAbove30 = -4;
         Fill(1, N, 0);
         Fill(1000, 1000, kRefRaw);
       },
       -20, Db((2000 * kLow + kHigh) / N), Db(AfterPulse((kLow + kHigh) / 2, kLow, 1100, 1001))},
      {"3 m antenna against a 10 m limit: 10.46 dB less", 100,
       [] {
         CorrectionSetup.CorrectionOn = 1;
         CorrectionSetup.ConfigDist = 3;
         LimitSelection.MaxLimitDist = 10;
         Fill(1, N, kRefRaw);  // -50 - 26.14 counts = -76, -30.4 dB
       },
       -30, -30, -30},
      {"equal distances: no distance term", 100,
       [] {
         CorrectionSetup.CorrectionOn = 1;
         CorrectionSetup.ConfigDist = 10;
         LimitSelection.MaxLimitDist = 10;
         Fill(1, N, kRefRaw);
       },
       -20, -20, -20},
      {"distance term only with the correction on", 100,
       [] {
         CorrectionSetup.ConfigDist = 3;
         LimitSelection.MaxLimitDist = 10;
         Fill(1, N, kRefRaw);
       },
       -20, -20, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DatabaseStateRecord divisors = {};
    DatabaseState.QpChargeAbove30 = divisors.QpChargeAbove30;
    DatabaseState.QpDischargeAbove30 = divisors.QpDischargeAbove30;
    EmcRunState.NoiseValue = 50;
    AnalyzerSettings.DbPerDiv = 10;
    CorrectionSetup = CorrectionSetupRecord{};
    LimitSelection = LimitSelectionRecord{};
    c.setup();
    const DwellEvaluation e = EvaluateDwellBlock(c.freq);
    EXPECT_EQ(e.result.Peak, c.peak);
    // Whole-dB samples summed in 64-bit floats: the closed forms agree to far below 0.001 dB.
    EXPECT_NEAR(e.result.Average, c.average, 1e-6);
    EXPECT_NEAR(e.result.QuasiPeak, c.quasiPeak, 1e-6);
    EXPECT_NEAR(EmcRunState.QuasiPeakAcc, std::pow(10.0, c.quasiPeak / 20), 1e-9);
  }
}

TEST_F(DwellEvaluationTest, TheDistanceTermIsTheLossCorrectionOfTheBlock) {
  CorrectionSetup.CorrectionOn = 1;
  CorrectionSetup.ConfigDist = 3;
  LimitSelection.MaxLimitDist = 10;
  EXPECT_NEAR(DistanceTerm(), 10.4576, 1e-4);
  Fill(1, N, kRefRaw);
  EvaluateDwellBlock(500);
  EXPECT_NEAR(CorrectionCache.LossCorrection, -10.4576, 1e-4);
}

TEST_F(DwellEvaluationTest, WithoutAverageAndQuasiPeakOnlyThePeakIsComputed) {
  TestDefinition.AverageOn = 0;
  TestDefinition.QuasiPeakOn = 0;
  Fill(1, N, 0);
  Fill(1500, 1500, kRefRaw);
  const DwellEvaluation e = EvaluateDwellBlock(100);
  EXPECT_EQ(e.result.Peak, -20);
  EXPECT_EQ(EmcRunState.QuasiPeakAcc, 1e-10);  // never charged, raised to the logarithm's floor
}

// A loss component of 1 dB in the configuration, read from the main database as a run reads it.
TEST_F(DwellEvaluationTest, AOneDecibelLossRaisesEverySampleByTwoAndAHalfCounts) {
  const QString main = UseMainDatabase(QStringLiteral(
      "INSERT INTO losHead (losnr, losname, lostyp, Distance) VALUES (7, 'One dB', 1, 0);"
      "INSERT INTO losdef (losnr, frequency, level_dbmw) VALUES (7, 1, 1), (7, 1000, 1);"));
  auto db = std::make_shared<platform::Database>();
  ASSERT_TRUE(db->Open(main));
  DatabaseState.MainDb = db;
  CorrectionSetup.CorrectionOn = 1;
  CorrectionSetup.DeviceB = 7;
  OpenDevicePointTables();
  const struct {
    int raw;
    int peak;
  } cases[] = {
      {kRefRaw, -19},      // -50 + 2.5 = -47.5 counts, halves to even: -48, -19.2 dB
      {kRefRaw + 1, -18},  // -49 + 2.5 = -46.5: -46 (not -47, -18.8 dB), -18.4 dB
      {kRefRaw + 5, -17},  // -45 + 2.5 = -42.5: -42, -16.8 dB
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    Fill(1, N, c.raw);
    const DwellEvaluation e = EvaluateDwellBlock(100);
    EXPECT_FLOAT_EQ(CorrectionCache.LossCorrection, 1.0f);
    EXPECT_EQ(e.result.Peak, c.peak);
    EXPECT_NEAR(e.result.Average, c.peak, 1e-9);
  }
}

TEST_F(DwellEvaluationTest, TheLevelRangeWidensFromEmptyAndNeverNarrows) {
  ASSERT_EQ(TraceStore.GrafikMin, 1000);
  ASSERT_EQ(TraceStore.GrafikMax, -1000);
  Fill(1, N, kRefRaw);  // -50 counts everywhere
  DwellEvaluation e = EvaluateDwellBlock(100);
  EXPECT_EQ(e.lowest, -50);
  EXPECT_EQ(e.highest, -50);
  UpdateLevelRange(e.lowest, e.highest);
  EXPECT_EQ(TraceStore.GrafikMin, -60);
  EXPECT_EQ(TraceStore.GrafikMax, 40);  // -40, then widened to a span of 100 counts

  // A block inside the range changes nothing; one below it moves only the lower end.
  e = EvaluateDwellBlock(100);
  UpdateLevelRange(e.lowest, e.highest);
  EXPECT_EQ(TraceStore.GrafikMin, -60);
  EXPECT_EQ(TraceStore.GrafikMax, 40);
  Fill(1, N, 0);  // -277 counts
  Fill(7, 7, kRefRaw + 200);  // +150 counts
  e = EvaluateDwellBlock(100);
  EXPECT_EQ(e.lowest, -277);
  EXPECT_EQ(e.highest, 150);
  UpdateLevelRange(e.lowest, e.highest);
  EXPECT_EQ(TraceStore.GrafikMin, -287);
  EXPECT_EQ(TraceStore.GrafikMax, 160);
}

}  // namespace

// The noise rule at its boundary: a raw sample equal to NoiseValue keeps its level, one below it
// counts as raw 0 (90.8 dB below the reference line, -110.8 dBmW here).
TEST_F(DwellEvaluationTest, ARawSampleEqualToTheNoiseValueIsKept) {
  struct Case {
    int16_t noiseValue;
    int raw;
    int peak;  // whole dB
  };
  const Case cases[] = {
      {50, 50, -91},    // (50 - 227) x 0.4 dB - 20 = -90.8
      {50, 49, -111},   // counts as 0
      {99, 99, -71},    // the highest noise value the link setup takes: -71.2
      {99, 98, -111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.noiseValue) + " / " + std::to_string(c.raw));
    EmcRunState.NoiseValue = c.noiseValue;
    Fill(1, N, c.raw);
    const DwellEvaluation e = EvaluateDwellBlock(100);
    EXPECT_EQ(e.result.Peak, c.peak);
    EXPECT_NEAR(e.result.Average, c.peak, 1e-9);
  }
}
