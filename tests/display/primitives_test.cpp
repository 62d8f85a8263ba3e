/*
 * Tests the low-level plot primitives: trace segments, level sticks, and frequency and level
 * labels, on linear and log axes. Each test sets the start and stop frequency in DisplayState,
 * draws, and checks the coordinates recorded on the plot and strip surfaces. The x range runs from
 * 0 to 1000000 across the plot, and levels are in counts, 2.5 per dB.
 */
#include <limits>

#include "display/plot_axes.h"
#include "display/plot_primitives.h"
#include "display_fixture.h"

using platform::DrawKind;

class PrimitivesTest : public DisplayTest {};

TEST_F(PrimitivesTest, TraceSegmentsLeftOfThePlotAreDroppedWhole) {
  DisplayState.StartFreq = 50;
  DisplayState.StopFreq = 100;
  // On 50 to 100 MHz, 60 maps to 10/50 of 1000000, which is 200000, and 75 maps to 500000.
  DrawTraceSegment(60, -100, 75, -50, 2);          // drawn
  DrawTraceSegment(49, -100, 75, -50, 2);          // one end a plot unit or more left: dropped
  // One plot unit here is 50 MHz / 1000000 = 0.00005 MHz. 49.99999 is only 0.2 of a unit left of
  // the start, so it is placed at 0, while 49 is 20000 units left.
  DrawTraceSegment(49.99999f, -100, 75, -50, 2);   // less than a unit left: at x = 0
  DrawTraceSegment(-1, -100, 75, -50, 2);          // negative frequency
  // 200 MHz maps to (200-50)/50 × 1000000 = 3000000, the end the last check expects.
  DrawTraceSegment(75, -100, 200, -50, 2);         // beyond the right edge: drawn, cut there
  const auto lines = PlotLines(2);
  // Dump is printed only on failure, to show every recorded entry.
  ASSERT_EQ(lines.size(), 3u) << plot_->Dump().toStdString();
  EXPECT_DOUBLE_EQ(lines[0].x1, 200000);
  EXPECT_DOUBLE_EQ(lines[0].x2, 500000);
  EXPECT_DOUBLE_EQ(lines[0].y1, -100);
  EXPECT_DOUBLE_EQ(lines[1].x1, 0);
  EXPECT_DOUBLE_EQ(lines[2].x2, 3000000);
}

TEST_F(PrimitivesTest, NothingIsDrawnWithoutAComputablePosition) {
  DisplayState.StartFreq = 100;
  DisplayState.StopFreq = 100;  // no width
  // With start equal to stop, no x can be computed, so none of the three calls draws.
  DrawTraceSegment(100, -100, 100, -50, 2);
  DrawLevelStick(100, -100, -50, 2);
  DrawFrequencyLabel(100, 5);
  DisplayState.StopFreq = 200;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN frequency is dropped the same way.
  DrawTraceSegment(nan, -100, 150, -50, 2);
  DrawLevelStick(nan, -100, -50, 2);
  DisplayState.LogAxis = 1;  // log bounds equal (never computed)
  DrawTraceSegment(120, -100, 150, -50, 2);
  DrawLevelStick(150, -100, -50, 2);
  EXPECT_TRUE(plot_->Entries().empty()) << plot_->Dump().toStdString();
  // Nothing reaches the frequency strip either.
  EXPECT_TRUE(freqs_->Entries().empty());
}

TEST_F(PrimitivesTest, LevelSticksGoUpOnlyAndZeroIsTheLeftEdgeOfTheLogAxis) {
  DisplayState.StartFreq = 0;
  DisplayState.StopFreq = 1000;
  // A stick is drawn only when its top is above its bottom. Of these three, only the -100 to -50
  // stick at 500 of 1000 MHz remains, at 500000.
  DrawLevelStick(500, -100, -100, 9);  // not upward
  DrawLevelStick(500, -50, -100, 9);
  DrawLevelStick(500, -100, -50, 9);
  ASSERT_EQ(PlotLines(9).size(), 1u);
  EXPECT_DOUBLE_EQ(PlotLines(9)[0].x1, 500000);

  DisplayState.LogAxis = 1;
  // On 0 to 1000 MHz, the last check puts 1 MHz halfway, so these log bounds run from 1 kHz to
  // 1000 MHz.
  ASSERT_TRUE(ComputeLogAxisBounds());
  // Forget drops the linear stick so only the log drawings are counted.
  plot_->Forget();
  DrawLevelStick(0, -100, -50, 9);
  DrawTraceSegment(0, -100, 1, -50, 9);
  DrawTraceSegment(1, -100, 0, -50, 9);  // only a start of 0 is placed at the edge
  const auto lines = PlotLines(9);
  // The stick and the segment starting at 0 are drawn; the segment ending at 0 is not.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].x1, 0);
  EXPECT_DOUBLE_EQ(lines[1].x1, 0);
  EXPECT_NEAR(lines[1].x2, 500000, 1);  // 1 MHz halfway between 1 kHz and 1000 MHz
}

TEST_F(PrimitivesTest, FrequencyLabelsOnBothAxes) {
  DisplayState.StartFreq = 0;
  DisplayState.StopFreq = 2000;
  // Each on its own row: 500 kHz and 1 MHz would share one place on this axis.
  for (float f : {-0.1f, 0.5f, 1.0f, 1000.0f}) {
    BeginFrequencyLabels();
    DrawFrequencyLabel(f, 5);
  }
  // -0.1 MHz gets no label. The other three are formatted by size as kHz, MHz and GHz, with fewer
  // decimals for larger values.
  EXPECT_EQ(freqs_->Texts(), (QStringList{"500.0K", "1.00M", "1.000G"}));
  const auto ticks = freqs_->Of(DrawKind::Line, platform::QBColor(5));
  ASSERT_EQ(ticks.size(), 3u);
  // 1000 MHz on a 0 to 2000 axis is the middle, 500000. Its tick runs from y 10 to 7, and its text
  // sits at y 8.
  EXPECT_DOUBLE_EQ(ticks[2].x1, 500000);
  EXPECT_DOUBLE_EQ(ticks[2].y1, 10);
  EXPECT_DOUBLE_EQ(ticks[2].y2, 7);
  const auto texts = freqs_->Of(DrawKind::Text);
  EXPECT_DOUBLE_EQ(texts[2].x1, 500000);
  EXPECT_DOUBLE_EQ(texts[2].y1, 8);

  freqs_->Forget();
  DisplayState.StartFreq = 10;
  DisplayState.StopFreq = 100;
  DisplayState.LogAxis = 1;
  ASSERT_TRUE(ComputeLogAxisBounds());
  // 5 MHz lies below the 10 MHz log start and is not drawn. 100 MHz, the stop, lands at the right
  // edge, 1000000.
  DrawFrequencyLabel(5, 5);
  DrawFrequencyLabel(100, 5);
  ASSERT_EQ(freqs_->Texts(), QStringList{"100.00M"});
  EXPECT_NEAR(freqs_->Of(DrawKind::Text)[0].x1, 1000000, 1);
}

TEST_F(PrimitivesTest, LevelLabelsInTheDisplayUnit) {
  // -250 counts is -100.0 dB. With UnitOffset 107, the same level reads 7.0.
  DrawLevelLabel(-250, 5);
  CorrectionSetup.UnitOffset = 107;
  DrawLevelLabel(-250, 5);
  EXPECT_EQ(levels_->Texts(), (QStringList{"-100.0", "7.0"}));
  const auto tick = levels_->Of(DrawKind::Line)[0];
  // The level tick runs from x 8 to 10 at the level's own y.
  EXPECT_DOUBLE_EQ(tick.x1, 8);
  EXPECT_DOUBLE_EQ(tick.x2, 10);
  EXPECT_DOUBLE_EQ(tick.y1, -250);
}
