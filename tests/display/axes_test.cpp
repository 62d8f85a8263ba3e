/*
 * Checks the plot's coordinate rules and its window against the shared records: log-axis bounds
 * from the start and stop frequencies, frequency to plot position on linear and logarithmic axes
 * and back, the twip layout of the four picture areas, and the window's loading and check boxes.
 * Every case starts from ResetRecords, because each function reads and writes the same global
 * DisplayState, AnalyzerSettings and TraceStore.
 */
#include <cmath>
#include <limits>

#include "display/grafik_layout.h"
#include "display/plot_axes.h"
#include "display_fixture.h"

namespace {

// One frequency range given as start and stop, with the log-axis start, stop and decade step
// expected for it.
struct BoundsCase {
  float start, stop;
  double axisStart, axisStop, decade;
};

// A bound lies a few float32 steps above the decimal value it stands for.
void ExpectBound(float actual, double decimal) {
  // A relative tolerance of 1e-6 is about eight float32 steps, since float epsilon is near 1.2e-7.
  EXPECT_GE(actual, static_cast<float>(decimal) * (1 - 1e-6f)) << decimal;
  EXPECT_LE(actual, static_cast<float>(decimal) * (1 + 1e-6f)) << decimal;
}

}  // namespace

TEST(LogAxisBounds, RoundsStartDownAndStopUpToDecadeSteps) {
  // A start of 0 still gives a positive axis start of 0.001, three decades below a stop of 1000.
  const BoundsCase cases[] = {
      {0, 1000, 0.001, 1000, 0.001},    {0.0021f, 5, 0.002, 5, 0.001},
      {0.15f, 30, 0.1, 30, 0.1},        {1, 10, 1, 10, 1},
      {30, 1000, 20, 1000, 10},         {150, 230, 100, 300, 100},
      {9.5f, 100, 10, 100, 10},         {950, 1050, 1000, 2000, 1000},
  };
  for (const BoundsCase& c : cases) {
    // Cleared for each row so that no bound from the row before is left in DisplayState.
    ResetRecords();
    DisplayState.StartFreq = c.start;
    DisplayState.StopFreq = c.stop;
    SCOPED_TRACE(testing::Message() << c.start << " - " << c.stop);
    EXPECT_TRUE(ComputeLogAxisBounds());
    ExpectBound(DisplayState.LogAxisStart, c.axisStart);
    ExpectBound(DisplayState.LogAxisStop, c.axisStop);
    ExpectBound(DisplayState.LogAxisDecade, c.decade);
  }
}

// A NaN or infinite start or stop must make ComputeLogAxisBounds fail, and LogPosition must then
// give no value.
TEST(LogAxisBounds, NonFiniteFrequenciesEndWithoutBounds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::pair<float, float> cases[] = {{nan, 100}, {1, nan}, {1, inf}, {inf, inf}};
  for (auto [start, stop] : cases) {
    ResetRecords();
    DisplayState.StartFreq = start;
    DisplayState.StopFreq = stop;
    EXPECT_FALSE(ComputeLogAxisBounds());
    DisplayState.LogAxis = 1;
    EXPECT_FALSE(LogPosition(50).has_value());
  }
  // A stop far above the range still ends with a finite bound.
  ResetRecords();
  DisplayState.StartFreq = 1;
  // 3e37 lies within a factor of about eleven of the float32 maximum, about 3.4e38, so the stop
  // rounded up must still stay finite.
  DisplayState.StopFreq = 3e37f;
  EXPECT_TRUE(ComputeLogAxisBounds());
  EXPECT_TRUE(std::isfinite(DisplayState.LogAxisStop));
}

TEST(PlotPositions, LinearTruncatesAndRefusesAnEmptyRange) {
  ResetRecords();
  DisplayState.StartFreq = 50;
  DisplayState.StopFreq = 100;
  // The plot is 1,000,000 units wide, so 75 in 50 to 100 lies halfway, at 500000.
  EXPECT_EQ(*LinearPosition(75), 500000);
  // 50.0000001f is the same float as 50, so it maps to 0.
  EXPECT_EQ(*LinearPosition(50.0000001f), 0);
  EXPECT_EQ(*LinearPosition(49.99999f), -0.0);  // less than one unit left of the start
  EXPECT_LT(*LinearPosition(49.9f), 0);
  DisplayState.StopFreq = 50;
  // With stop equal to start the range is empty, and no position is given.
  EXPECT_FALSE(LinearPosition(50).has_value());
  DisplayState.StopFreq = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(LinearPosition(50).has_value());
}

TEST(PlotPositions, LogarithmicAndBack) {
  ResetRecords();
  DisplayState.StartFreq = 10;
  DisplayState.StopFreq = 100;
  DisplayState.LogAxis = 1;
  ASSERT_TRUE(ComputeLogAxisBounds());
  // On a 10 to 100 axis the stop maps to the full width, and position 500000 maps back to the
  // geometric middle, sqrt(10 * 100) = 31.62.
  EXPECT_NEAR(*LogPosition(100), 1000000, 1);
  EXPECT_LT(*LogPosition(5), 0);
  EXPECT_NEAR(PositionFrequency(500000), 31.62, 0.01);
  // Equal log bounds leave no range to divide by, so no position is given.
  DisplayState.LogAxisStop = DisplayState.LogAxisStart;
  EXPECT_FALSE(LogPosition(50).has_value());

  DisplayState.LogAxis = 0;
  // Linear: 10 + 0.5 * (100 - 10) = 55.
  EXPECT_FLOAT_EQ(PositionFrequency(500000), 55);
  AnalyzerSettings.Span = 0;  // zero span: one frequency everywhere
  EXPECT_FLOAT_EQ(PositionFrequency(900000), 10);
  TraceStore.MeasMode = kMeasModeStepped;
  // In stepped mode zero span is ignored: 10 + 0.9 * 90 = 91.
  EXPECT_FLOAT_EQ(PositionFrequency(900000), 91);
}

TEST(GrafikLayoutRule, PlacesTheFourAreas) {
  const GrafikLayout l = ComputeGrafikLayout(8000, 6000);
  EXPECT_EQ(l.picture1, QRect(600, 0, 6200, 5200));
  EXPECT_EQ(l.picture2, QRect(0, 0, 600, 5600));
  EXPECT_EQ(l.picture3, QRect(600, 5200, 7300, 400));
  EXPECT_EQ(l.picture4, QRect(6800, 0, 1100, 5200));
  // The strip is 7300 twips wide against the plot's 6200, so its scale widens 1,000,000 to
  // 1,000,000 * 7300 / 6200 = 1177419.4.
  EXPECT_NEAR(FrequencyStripScaleWidth(7300, 6200), 1177419.4, 0.1);
}

// Each test gets fresh records and no plot window left over from another test.
class GrafikWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRecords();
    delete FindGrafik();
  }
  void TearDown() override { delete FindGrafik(); }
};

TEST_F(GrafikWindowTest, LoadsFromPlacementAndKeepsTheMinimumSize) {
  WindowPlacement.GrafikWidth = 8100;
  WindowPlacement.GrafikHeight = 6000;
  DisplayState.LogAxis = 1;
  grafik& g = Grafik();
  EXPECT_EQ(g.WidthTwips(), 8100);
  // At 15 twips per pixel: 8100 - 1800 = 6300 twips is 420 pixels, and the fourth area at 600 +
  // 6300 = 6900 twips is 460 pixels.
  EXPECT_EQ(g.Picture1()->width(), 420);   // 6300 twips
  EXPECT_EQ(g.Picture4()->x(), 460);       // 6900 twips
  EXPECT_TRUE(g.Check1()->isChecked());
  EXPECT_FALSE(g.Check2()->isChecked());
  EXPECT_DOUBLE_EQ(g.Picture1()->Surface().ScaleWidth(), 1000000);
  EXPECT_EQ(DisplayState.RedrawRequest, 1);

  // 100 x 100 pixels is below the minimum, so the window must hold at least 6000 x 4500 twips.
  g.resize(100, 100);
  EXPECT_GE(g.WidthTwips(), 6000);
  EXPECT_GE(g.HeightTwips(), 4500);
  for (const char* name : {"Label1", "Label9", "Label4", "freqa", "levab", "Label11", "Label5"})
    EXPECT_NE(g.Label(name), nullptr) << name;
  EXPECT_EQ(g.Command1()->text(), QStringLiteral("CA -> PK"));
  EXPECT_EQ(g.Check2()->text(), QStringLiteral("Economic"));
  EXPECT_EQ(g.Check2()->objectName(), QStringLiteral("Check2"));
}

TEST_F(GrafikWindowTest, CheckBoxesReachTheStateOnMouseUpOnly) {
  grafik& g = Grafik();
  DisplayState.RedrawRequest = 0;
  // A click changes the box, but the state only takes it over in Check1_MouseUp.
  g.Check1()->click();  // a change that is not a mouse release
  EXPECT_EQ(DisplayState.LogAxis, 0);
  g.Check1_MouseUp();
  EXPECT_EQ(DisplayState.LogAxis, 1);
  EXPECT_EQ(DisplayState.RedrawRequest, 1);
  g.Check2()->setChecked(true);
  g.Check2_MouseUp();
  EXPECT_EQ(DisplayState.Economic, 1);
}
