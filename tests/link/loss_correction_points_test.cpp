// Points of a loss/gain table that hold no finite number are left out of the correction: the
// line runs between their neighbours instead of switching the device off around them.
#include <vector>

#include "core/records/records.h"
#include "link/loss_correction.h"
#include "link/trace_reading.h"
#include "trace_fixture.h"

namespace {

// Each component runs from 20 dB at 30 MHz to 30 dB at 100 MHz, with one more point at 50 MHz
// whose level (or frequency) is no finite number; component 20 is the line without it.
const char* kTables =
    "INSERT INTO losdef (losnr, frequency, level_dbmw) VALUES"
    " (20, 30, 20), (20, 100, 30),"
    " (21, 30, 20), (21, 50, 9e999), (21, 100, 30),"
    " (22, 30, 20), (22, 50, -9e999), (22, 100, 30),"
    " (23, 30, 20), (23, 50, 'NaN'), (23, 100, 30),"
    " (24, 30, 20), (24, 'NaN', 5), (24, 100, 30),"
    " (25, 30, 20), (25, 9e999, 5), (25, 100, 30);";

float At(int component, float f) {
  CorrectionSetup.CorrectionOn = 1;
  CorrectionSetup.DeviceA = component;
  CorrectionSetup.DeviceB = CorrectionSetup.DeviceC = CorrectionSetup.DeviceD = CorrectionSetup.DeviceE = 0;
  CorrectionCache.TraceSlot = 0;
  OpenDevicePointTables();
  ResetLossSegments();
  CalcLossCorrection(f);
  return CorrectionCache.LossCorrection;
}

}  // namespace

class LossCorrectionPoints : public TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    UseTables(kTables);
  }
};

TEST_F(LossCorrectionPoints, PointsThatAreNoFiniteNumberAreLeftOut) {
  const struct {
    int component;
    const char* name;
  } tables[] = {
      {21, "level +infinity"}, {22, "level -infinity"}, {23, "level NaN"},
      {24, "frequency NaN"},   {25, "frequency +infinity"},
  };
  for (const auto& table : tables) {
    SCOPED_TRACE(table.name);
    for (float f : {30.0f, 40.0f, 50.0f, 75.0f, 100.0f}) {
      SCOPED_TRACE(f);
      EXPECT_FLOAT_EQ(At(table.component, f), At(20, f));
    }
    EXPECT_NEAR(At(table.component, 50), 20 + 10 * 20.0 / 70, 1e-4);
    // A series of ascending frequencies (the cached segments) gives the same.
    std::vector<float> series;
    At(table.component, 30);
    for (float f = 30; f <= 100; f += 2.5f) {
      CalcLossCorrection(f);
      series.push_back(CorrectionCache.LossCorrection);
    }
    size_t k = 0;
    for (float f = 30; f <= 100; f += 2.5f, ++k) EXPECT_FLOAT_EQ(series[k], At(20, f)) << f;
  }
}
