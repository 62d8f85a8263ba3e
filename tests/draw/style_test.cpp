/*
 * Checks how the image surface draws line patterns, pen widths, line ends, boxes and clears, pixel
 * by pixel. Each test makes a fresh white surface, draws with black or a palette colour, and reads
 * the result back through the drawtest helpers: runs of set pixels in one row, the count of marked
 * pixels, and single pixel values. Where Scale maps user units one to one onto pixels, the
 * coordinates in a test are device pixels.
 */
#include "platform/draw/image_surface.h"
#include "platform/draw/palette.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using platform::ImageSurface;
using platform::LineStyle;
using platform::PenMode;
using platform::QBColor;

// The run counts are ranges, not exact values, so the test pins only that each pattern breaks a
// 200-pixel line into roughly the expected number of pieces.
TEST(LineStyles, DashedAndDottedLinesHaveGaps) {
  struct Case {
    LineStyle style;
    size_t minRuns, maxRuns;
  };
  const Case cases[] = {
      {LineStyle::Solid, 1, 1},
      {LineStyle::Dash, 6, 12},
      {LineStyle::Dot, 25, 40},
      {LineStyle::DashDot, 12, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    ImageSurface surface(QSize(200, 3));
    // Makes one user unit one pixel, so the line lies exactly on row 1.
    surface.Scale(0, 0, 200, 3);
    surface.SetDrawStyle(c.style);
    ASSERT_TRUE(surface.Line(0, 1, 200, 1, QBColor(0)));
    const auto runs = drawtest::RunsInRow(surface.Image(), 1);
    EXPECT_GE(runs.size(), c.minRuns);
    EXPECT_LE(runs.size(), c.maxRuns);
    // The pattern starts with a drawn piece at the line's first end, never with a gap.
    EXPECT_EQ(runs.front().first, 0);
    // Comparing the whole image's count with row 1's count proves no pixel was set above or below
    // the line.
    EXPECT_EQ(drawtest::Marked(surface.Image()),
              drawtest::Marked(surface.Image().copy(0, 1, 200, 1)));  // only row 1
  }
}

TEST(LineStyles, WidthAndEndPixels) {
  ImageSurface surface(QSize(20, 20));
  surface.Scale(0, 0, 20, 20);
  ASSERT_TRUE(surface.Line(2, 2, 10, 2, QBColor(0)));
  // One run from 2 to 10 means the line covers both of its ends with no break.
  EXPECT_EQ(drawtest::RunsInRow(surface.Image(), 2), (std::vector<std::pair<int, int>>{{2, 10}}));
  // A width of 0 is refused and the width set before, 1, stays.
  EXPECT_FALSE(surface.SetDrawWidth(0));
  EXPECT_EQ(surface.DrawWidth(), 1);
  ASSERT_TRUE(surface.SetDrawWidth(3));
  ASSERT_TRUE(surface.Line(2, 10, 17, 10, QBColor(0)));
  int rows = 0;
  // Rows 7 to 13 surround the line at y 10; a width of 3 must set exactly three of them.
  for (int y = 7; y <= 13; ++y) rows += !drawtest::RunsInRow(surface.Image(), y).empty();
  EXPECT_EQ(rows, 3);
}

// A solid one-pixel line has both its ends, whichever way it runs and whether it is plain or
// inverting: one pixel per step along its main direction, its two ends among them.
TEST(LineStyles, SolidLinesHaveBothEnds) {
  // The list holds vertical, horizontal, steep, shallow and 45-degree lines, each in both
  // directions, plus a zero-length line and a one-step diagonal.
  const int lines[][4] = {{3, 3, 3, 12},  {3, 12, 3, 3},  {3, 8, 14, 8},  {14, 8, 3, 8},   {3, 3, 6, 14},
                          {6, 14, 3, 3},  {6, 3, 3, 14},  {3, 14, 6, 3},  {2, 4, 15, 9},   {15, 9, 2, 4},
                          {2, 9, 15, 4},  {3, 3, 12, 12}, {12, 12, 3, 3}, {12, 3, 3, 12},  {5, 5, 5, 5},
                          {5, 5, 6, 6},   {7, 2, 8, 15},  {8, 15, 7, 2},  {8, 2, 7, 15}};
  // On white, not-xor with black gives black, and a pixel drawn twice turns white again, so the
  // count also proves no pixel is set twice.
  for (const PenMode mode : {PenMode::CopyPen, PenMode::NotXorPen}) {
    for (const auto& l : lines) {
      SCOPED_TRACE(testing::Message() << l[0] << "," << l[1] << " to " << l[2] << "," << l[3] << " mode "
                                      << int(mode));
      ImageSurface surface(QSize(18, 18));
      surface.SetDrawMode(mode);
      ASSERT_TRUE(surface.Line(l[0], l[1], l[2], l[3], QBColor(0)));
      const QImage& im = surface.Image();
      EXPECT_EQ(drawtest::At(im, l[0], l[1]), 0x000000u);
      EXPECT_EQ(drawtest::At(im, l[2], l[3]), 0x000000u);
      // For example 3,3 to 6,14 steps 11 rows: 12 pixels; 5,5 to 5,5 gives 1.
      EXPECT_EQ(drawtest::Marked(im), std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1])) + 1);
    }
  }
}

// A dashed or dotted one-pixel line (the cursors draw so, inverting) keeps its pattern to the
// end: an end that falls in a gap of the pattern stays unset. Only a solid line gets its end.
TEST(LineStyles, PatternedLinesGetNoEndPixelInAGap) {
  const struct {
    LineStyle style;
    int x1, y1, x2, y2;  // the second end in a gap of the pattern, which starts at the first
  } lines[] = {
      {LineStyle::Dash, 2, 5, 22, 5},  {LineStyle::Dash, 5, 2, 5, 22},  {LineStyle::Dot, 2, 5, 12, 5},
      {LineStyle::Dot, 5, 2, 5, 6},    {LineStyle::DashDot, 2, 5, 14, 5}, {LineStyle::DashDot, 5, 2, 5, 22},
  };
  for (const PenMode mode : {PenMode::CopyPen, PenMode::NotXorPen}) {
    for (const auto& l : lines) {
      SCOPED_TRACE(testing::Message() << "style " << int(l.style) << ", " << l.x1 << "," << l.y1 << " to " << l.x2
                                      << "," << l.y2 << ", mode " << int(mode));
      ImageSurface surface(QSize(30, 30));
      surface.SetDrawMode(mode);
      surface.SetDrawStyle(l.style);
      ASSERT_TRUE(surface.Line(l.x1, l.y1, l.x2, l.y2, QBColor(0)));
      const QImage& im = surface.Image();
      EXPECT_EQ(drawtest::At(im, l.x1, l.y1), 0x000000u);
      // White is the untouched background.
      EXPECT_EQ(drawtest::At(im, l.x2, l.y2), 0xFFFFFFu);
    }
  }
}

TEST(Boxes, OutlineAndFillIncludeBothCorners) {
  ImageSurface surface(QSize(20, 20));
  surface.Scale(0, 0, 20, 20);
  // Reversed corners must still give the same outline.
  ASSERT_TRUE(surface.Box(12, 8, 2, 2, QBColor(1)));  // corners in any order
  ASSERT_TRUE(surface.FilledBox(14, 14, 17, 16, QBColor(4)));
  const QImage& im = surface.Image();
  // The four corners and 7,8, a point on the bottom edge.
  for (QPoint p : {QPoint(2, 2), QPoint(12, 2), QPoint(12, 8), QPoint(2, 8), QPoint(7, 8)}) {
    EXPECT_EQ(drawtest::At(im, p.x(), p.y()), 0x000080u) << p.x() << "," << p.y();
  }
  EXPECT_EQ(drawtest::At(im, 7, 5), 0xFFFFFFu);  // hollow
  int filled = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) filled += drawtest::At(im, x, y) == 0x800000u;
  }
  // Corners 14,14 and 17,16 both included: 4 columns by 3 rows.
  EXPECT_EQ(filled, 4 * 3);
  // The drawing position follows the last point.
  EXPECT_DOUBLE_EQ(surface.CurrentX(), 17);
  EXPECT_DOUBLE_EQ(surface.CurrentY(), 16);
}

TEST(Clear, FillsWithTheBackColourAndHomesThePosition) {
  ImageSurface surface(QSize(10, 10));
  // A scale whose origin is 100,100 shows that Cls homes to 0,0, not to the scale's top-left
  // corner.
  surface.Scale(100, 100, 10, 10);
  surface.FilledBox(100, 100, 109, 109, QBColor(0));
  surface.SetCurrent(105, 105);
  ASSERT_TRUE(surface.SetBackColor(QBColor(14)));
  surface.Cls();
  // The black fill must be gone.
  EXPECT_EQ(drawtest::Marked(surface.Image(), 0xFFFF00), 0);
  EXPECT_DOUBLE_EQ(surface.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(surface.CurrentY(), 0);
}
