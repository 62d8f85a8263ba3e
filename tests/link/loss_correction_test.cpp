// The loss/gain correction over real point tables in a main database.
#include <cmath>
#include <functional>
#include <vector>

#include "core/records/records.h"
#include "link/loss_correction.h"
#include "link/trace_reading.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "trace_fixture.h"

namespace {

// Component 7: an antenna factor; 8: the same as a gain; 9: two rows at 50 MHz.
const char* kTables =
    "INSERT INTO losdef (losnr, frequency, level_dbmw) VALUES"
    " (7, 30, 20), (7, 100, 30),"
    " (8, 30, -20), (8, 100, -30),"
    " (9, 30, 20), (9, 50, 1), (9, 50, 3), (9, 100, 8),"
    " (10, 30, 10), (10, 100, 20), (10, 1000, 40);";

float At(float f) {
  CalcLossCorrection(f);
  return CorrectionCache.LossCorrection;
}

struct Chain {
  int a = 0, b = 0, c = 0, d = 0, e = 0;
};

void Configure(const Chain& chain) {
  CorrectionSetup.CorrectionOn = 1;
  CorrectionSetup.DeviceA = chain.a;
  CorrectionSetup.DeviceB = chain.b;
  CorrectionSetup.DeviceC = chain.c;
  CorrectionSetup.DeviceD = chain.d;
  CorrectionSetup.DeviceE = chain.e;
  OpenDevicePointTables();
  ResetLossSegments();
}

}  // namespace

class LossCorrection : public TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    UseTables(kTables);
  }
};

TEST_F(LossCorrection, SingleLookups) {
  struct Case {
    const char* name;
    Chain chain;
    float freq;
    float expected;
    std::function<void()> setup = [] {};
  };
  const std::vector<Case> cases = {
      {"between two points", {.c = 7}, 65, 25},
      {"on the first point", {.c = 7}, 30, 20},
      {"on the last point", {.c = 7}, 100, 30},
      {"below the table", {.c = 7}, 20, 0},
      {"above the table", {.c = 7}, 150, 0},
      {"gain stored negative", {.a = 8}, 65, -25},
      {"one device in position D", {.d = 7}, 65, 25},
      {"a device counted twice", {.a = 7, .b = 7}, 65, 50},
      {"all five devices", {7, 8, 7, 7, 10}, 65, 25 + -25 + 25 + 25 + 15},
      {"on a doubled point the last row counts", {.e = 9}, 50, 3},
      {"below a doubled point its first row", {.e = 9}, 40, 10.5f},
      {"above a doubled point its last row", {.e = 9}, 75, 5.5f},
      {"A-B gets no correction", {.a = 7}, 65, 0, [] { CorrectionCache.TraceSlot = 2; }},
      {"memory B is corrected", {.a = 7}, 65, 25, [] { CorrectionCache.TraceSlot = 1; }},
      {"correction off", {.a = 7}, 65, 0, [] { CorrectionSetup.CorrectionOn = 0; }},
      {"negative frequency", {.a = 10}, -5, 0},
      {"zero frequency lies below the table", {.a = 10}, 0, 0},
      {"no device", {}, 65, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CorrectionCache.TraceSlot = 0;
    Configure(c.chain);
    c.setup();
    EXPECT_FLOAT_EQ(At(c.freq), c.expected);
  }
}

TEST_F(LossCorrection, AscendingSeriesMatchesFreshLookups) {
  Configure({.a = 10, .c = 9});
  std::vector<float> series;
  for (float f = 10; f <= 1100; f += 0.5f) series.push_back(At(f));
  size_t k = 0;
  for (float f = 10; f <= 1100; f += 0.5f, ++k) {
    ResetLossSegments();
    ASSERT_FLOAT_EQ(series[k], At(f)) << f;
  }
}

TEST_F(LossCorrection, FrequencyBelowTheCachedSegmentIsLookedUpAgain) {
  Configure({.a = 10});
  for (float f = 30; f < 1000; f += 10) At(f);
  // Without a reset the last segment (100 to 1000 MHz) must not be stretched down to 30 or 65.
  EXPECT_FLOAT_EQ(At(30), 10);
  EXPECT_FLOAT_EQ(At(65), 15);
  ResetLossSegments();
  EXPECT_FLOAT_EQ(At(30), 10);
  // Above the last point the device adds nothing, and the series goes on from there.
  EXPECT_FLOAT_EQ(At(1500), 0);
  EXPECT_FLOAT_EQ(At(550), 30);
}

TEST_F(LossCorrection, TableThatCannotBeOpenedGivesNoPoints) {
  Configure({.a = 7});
  EXPECT_FLOAT_EQ(At(65), 25);
  // The main database is gone when device A is changed: the old component's points must not
  // be used for the new one.
  DatabaseState.MainDb.reset();
  Configure({.a = 8});
  EXPECT_FLOAT_EQ(At(65), 0);
  // Table losdef missing.
  UseTables("DROP TABLE losdef;");
  Configure({.a = 7});
  EXPECT_FLOAT_EQ(At(65), 0);
}

TEST_F(LossCorrection, EachReadSeesTheTableAsItIsNow) {
  // Device 7 lies at 25 at 65 MHz, halfway between its points at 30 and 100 MHz.
  platform::Database other;
  ASSERT_TRUE(other.Open(dir.filePath("default.mdb")));
  struct Step {
    const char* name;
    std::function<bool()> change;
    float at65;
  };
  const Step steps[] = {
      {"unchanged", [] { return true; }, 25},
      {"a point edited through the main database",
       [] { return DatabaseState.MainDb->Execute("UPDATE losdef SET level_dbmw = 40 WHERE losnr = 7 AND frequency = 100"); },
       30},
      {"a point added with a recordset", [] {
         platform::Recordset rs;
         return rs.Open(*DatabaseState.MainDb, "losdef") && rs.AddNew() && rs.SetField("losnr", 7) &&
                rs.SetField("frequency", 65) && rs.SetField("level_dbmw", 5) && rs.Update();
       }, 5},
      {"a point deleted by another program", [&] { return other.Execute("DELETE FROM losdef WHERE losnr = 7 AND frequency = 65"); },
       30},
      {"another main database selected", [this] { return UseMainDatabase(dir, kTables); }, 25},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(step.change());
    Configure({.a = 7});
    EXPECT_FLOAT_EQ(At(65), step.at65);
  }
  // The same device number in the other slot reads the same rows.
  Configure({.b = 7});
  EXPECT_FLOAT_EQ(At(65), 25);
}

TEST_F(LossCorrection, UnconfiguredDeviceKeepsItsTableUnused) {
  Configure({.a = 7, .b = 8});
  const auto tableB = CorrectionCache.DeviceBRs;
  Configure({.a = 7});
  EXPECT_EQ(CorrectionCache.DeviceBRs, tableB);
  EXPECT_FLOAT_EQ(At(65), 25);
}
