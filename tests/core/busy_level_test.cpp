/*
 * Checks the busy flag and the level helpers. BusyOn and BusyOff set a single flag rather than a
 * count, and Log10Clamped, LinToDb, DbToLin and Pow10 are checked for their results and for how
 * they raise a too-small argument in place. The fixture resets the records before and after each
 * test, so the flag never leaks into another test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/busy.h"
#include "core/level_math.h"
#include "core/records/records.h"
#include "platform/ui/busy_cursor.h"

namespace {

class BusyTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRecords(); }
  void TearDown() override { ResetRecords(); }
};

TEST_F(BusyTest, FlagDoesNotNest) {
  // A second BusyOn does not count. One BusyOff clears both the flag and the cursor, and a further
  // BusyOff leaves both off.
  BusyOn();
  EXPECT_EQ(LinkState.Busy, 1);
  EXPECT_TRUE(platform::BusyCursorShown());
  BusyOn();
  BusyOff();
  EXPECT_EQ(LinkState.Busy, 0);
  EXPECT_FALSE(platform::BusyCursorShown());
  BusyOff();
  EXPECT_EQ(LinkState.Busy, 0);
  EXPECT_FALSE(platform::BusyCursorShown());
}

TEST(Log10Clamped, RaisesTheCallersVariable) {
  struct Case {
    double in;
    double result;
    double after;
  };
  // Any input at or below 1e-10, including zero and negative values, is raised to 1e-10 in the
  // caller's variable and gives -10.
  const Case cases[] = {
      {0.0, -10.0, 1e-10},
      {-5.0, -10.0, 1e-10},
      {1e-10, -10.0, 1e-10},
      {1e-11, -10.0, 1e-10},
      {1.0, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    double x = c.in;
    EXPECT_EQ(Log10Clamped(x), c.result) << c.in;
    EXPECT_EQ(x, c.after) << c.in;
  }
}

TEST(Log10Clamped, IsTheQuotientOfNaturalLogarithms) {
  double x = 1000;
  const double result = Log10Clamped(x);
  // ln(1000)/ln(10) lands just under 3, so truncating the result gives 2, not 3.
  EXPECT_EQ(result, 2.9999999999999996);
  EXPECT_EQ(static_cast<int>(result), 2);
}

TEST(Log10Clamped, ExpressionsAndFloatsAreHandled) {
  const double zero = 0;
  // A temporary such as zero * 2 is clamped without touching zero; a float argument is raised to
  // 1e-10f.
  EXPECT_EQ(Log10Clamped(zero * 2), -10.0);
  EXPECT_EQ(zero, 0.0);
  float level = 0;
  EXPECT_EQ(Log10Clamped(level), -10.0);
  EXPECT_EQ(level, 1e-10f);
}

TEST(LevelArithmetic, DecibelsAndBack) {
  double ten = 10;
  EXPECT_EQ(LinToDb(ten), 20.0);
  double zero = 0;
  // LinToDb is 20·log10, so 10 gives 20 dB. Zero is first raised to 1e-10, which gives -200.
  EXPECT_EQ(LinToDb(zero), -200.0);
  EXPECT_EQ(zero, 1e-10);
  EXPECT_DOUBLE_EQ(DbToLin(20), 10.0);
  EXPECT_DOUBLE_EQ(DbToLin(-20), 0.1);
  EXPECT_EQ(Pow10(0), 1.0);
  for (double lin : {1e-9, 0.5, 3.0, 1234.5}) {
    double x = lin;
    EXPECT_NEAR(DbToLin(LinToDb(x)) / lin, 1.0, 1e-12) << lin;
    double y = lin;
    EXPECT_NEAR(Pow10(Log10Clamped(y)) / lin, 1.0, 1e-12) << lin;
  }
}

}  // namespace
