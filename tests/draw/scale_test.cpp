/*
 * Checks how a surface maps user coordinates to device pixels through Scale(left, top, width,
 * height), where a negative height makes y run upwards. A refused scale keeps the previous one,
 * and axes with no user scale follow the device size. Resizing keeps the pixels. A coordinate that
 * cannot become a device pixel makes just that primitive fail, with nothing drawn and the current
 * position unmoved. Far-reaching lines are cut to the picture, and a surface with no picture or a
 * degenerate mapping has no positions.
 */
#include "platform/draw/image_surface.h"
#include "platform/draw/palette.h"
#include "platform/draw/recording_surface.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::ImageSurface;
using platform::QBColor;
using platform::RecordingSurface;

namespace {
// Non-finite values for the refused-scale and unplaceable-point cases.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// The plot's scale: x 0 to 1,000,000, y from GrafikMax at the top down to GrafikMin.
TEST(Scale, NegativeHeightPutsTheTopOfTheRangeOnTheTopRow) {
  ImageSurface surface(QSize(200, 100));
  // Top -20 and height -230 on 100 rows put -20 on row 0 and -250 at 100. For example, -135 maps
  // to (-135 + 20) / -230 × 100 = 50.
  ASSERT_TRUE(surface.Scale(0, -20, 1000000, -250 - (-20)));
  EXPECT_DOUBLE_EQ(surface.ToDeviceY(-20), 0.0);
  EXPECT_DOUBLE_EQ(surface.ToDeviceY(-250), 100.0);
  EXPECT_DOUBLE_EQ(surface.ToUserY(50), -135.0);
  // 500000 / 1000000 × 200 columns = 100.
  EXPECT_DOUBLE_EQ(surface.ToDeviceX(500000), 100.0);
  EXPECT_DOUBLE_EQ(surface.ToUserX(100), 500000.0);

  ASSERT_TRUE(surface.Line(0, -20, 1000000, -20, QBColor(7)));
  const QImage& image = surface.Image();
  for (int x : {0, 100, 199}) EXPECT_EQ(drawtest::At(image, x, 0), 0xC0C0C0u) << x;
  // The top-edge line fills only row 0.
  EXPECT_EQ(drawtest::RunsInRow(image, 1).size(), 0u);

  // Upward: a higher level lies on a higher row.
  ASSERT_TRUE(surface.PSet(250000, -135, QBColor(0)));
  // -100 maps to (-100 + 20) / -230 × 100 ≈ 34.8, which lands on row 35, above row 50; x 250000
  // maps to column 50.
  ASSERT_TRUE(surface.PSet(250000, -100, QBColor(0)));
  EXPECT_EQ(drawtest::At(image, 50, 50), 0u);
  EXPECT_EQ(drawtest::At(image, 50, 35), 0u);
}

TEST(Scale, RefusedScaleKeepsThePreviousOne) {
  struct Case {
    const char* name;
    double left, top, width, height;
  };
  const Case cases[] = {
      {"zero height (empty level range of zero size)", 0, -20, 1000000, 0},
      {"zero width", 0, -20, 0, -230},
      {"NaN height", 0, -20, 1000000, kNaN},
      {"infinite width", 0, -20, kInf, -230},
      {"NaN left", kNaN, -20, 1000000, -230},
      {"infinite top", 0, -kInf, 1000000, -230},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSurface surface(QSize(200, 100));
    // A valid reference scale: top 10 and height -20 on 100 rows map y 0 to (0 - 10) / -20 × 100 =
    // 50.
    ASSERT_TRUE(surface.Scale(0, 10, 100, -20));
    EXPECT_FALSE(surface.Scale(c.left, c.top, c.width, c.height));
    // The split setters refuse the same values; because && short-circuits, the vertical one is
    // tried only when the horizontal one accepts.
    EXPECT_FALSE(surface.ScaleHorizontal(c.left, c.width) && surface.ScaleVertical(c.top, c.height));
    EXPECT_DOUBLE_EQ(surface.ScaleTop(), 10);
    EXPECT_DOUBLE_EQ(surface.ScaleHeight(), -20);
    EXPECT_DOUBLE_EQ(surface.ToDeviceY(0), 50);
  }
}

// With no Scale call, both axes are in device pixels, 80 by 60.
TEST(Scale, UnsetAxesRunInDeviceUnitsAndFollowAResize) {
  ImageSurface surface(QSize(80, 60));
  EXPECT_DOUBLE_EQ(surface.ScaleWidth(), 80);
  EXPECT_DOUBLE_EQ(surface.ScaleHeight(), 60);
  ASSERT_TRUE(surface.ScaleVertical(100, -100));
  surface.Resize(QSize(160, 120));
  EXPECT_DOUBLE_EQ(surface.ScaleWidth(), 160);      // still device units
  EXPECT_DOUBLE_EQ(surface.ScaleHeight(), -100);    // the user scale stays
  // The vertical user scale is kept over the new 120 rows: (50 - 100) / -100 × 120 = 60.
  EXPECT_DOUBLE_EQ(surface.ToDeviceY(50), 60);
}

TEST(Scale, ResizeKeepsThePictureAndFillsTheNewArea) {
  ImageSurface surface(QSize(20, 20));
  surface.FilledBox(0, 0, 19, 19, QBColor(4));
  surface.Resize(QSize(30, 10));
  EXPECT_EQ(surface.Image().size(), QSize(30, 10));
  // The bottom-right red pixel still fits in the 10-row picture, and the new columns 20 to 29 are
  // white.
  EXPECT_EQ(drawtest::At(surface.Image(), 19, 9), 0x800000u);
  EXPECT_EQ(drawtest::At(surface.Image(), 25, 5), 0xFFFFFFu);
}

// Positions that cannot become a device pixel skip the one primitive; the next one draws.
TEST(Scale, UnplaceableCoordinatesSkipThePrimitive) {
  struct Case {
    const char* name;
    double x, y;  // the point that cannot be placed
  };
  // With one unit per pixel, 3e9 is past the largest 32-bit int (about 2.1e9).
  const Case cases[] = {
      {"NaN", kNaN, 0},
      {"infinite", 0, kInf},
      {"beyond the 32-bit device range", 3e9, 50},
      {"huge", -1e300, 1e300},
      {"largest double", std::numeric_limits<double>::max(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageSurface surface(QSize(100, 100));
    ASSERT_TRUE(surface.Scale(0, 0, 100, 100));
    // The current position is set first, to show that failed calls leave it alone.
    surface.SetCurrent(7, 7);
    EXPECT_FALSE(surface.Line(50, 50, c.x, c.y, QBColor(0)));
    EXPECT_FALSE(surface.Line(c.x, c.y, 50, 50, QBColor(0)));
    EXPECT_FALSE(surface.Box(50, 50, c.x, c.y, QBColor(0)));
    EXPECT_FALSE(surface.FilledBox(c.x, c.y, 50, 50, QBColor(0)));
    EXPECT_FALSE(surface.PSet(c.x, c.y, QBColor(0)));
    EXPECT_EQ(drawtest::Marked(surface.Image()), 0);
    EXPECT_DOUBLE_EQ(surface.CurrentX(), 7);  // a failed step leaves the position alone
    surface.SetCurrent(c.x, c.y);
    EXPECT_FALSE(surface.Print(QStringLiteral("text")));
    EXPECT_EQ(drawtest::Marked(surface.Image()), 0);
    // The next placeable primitive draws normally: one run on row 10.
    EXPECT_TRUE(surface.Line(0, 10, 100, 10, QBColor(0)));
    EXPECT_EQ(drawtest::RunsInRow(surface.Image(), 10).size(), 1u);
  }
}

// A line that reaches far beyond the picture (but still fits the device range) shows the part
// that crosses it, at the same pixels as a short line along it.
TEST(Scale, FarReachingLinesAreCutToThePicture) {
  ImageSurface far(QSize(100, 100));
  ImageSurface near(QSize(100, 100));
  far.Scale(0, 0, 100, 100);
  near.Scale(0, 0, 100, 100);
  // ±2e9 still fits under 2^31 at one unit per pixel, so the line is drawn, cut to the picture.
  ASSERT_TRUE(far.Line(-2e9, 40, 2e9, 40, QBColor(0)));
  ASSERT_TRUE(near.Line(-10, 40, 110, 40, QBColor(0)));
  EXPECT_TRUE(drawtest::SameBytes(far.Image(), near.Image()));
  // Only the box's right edge, x 50, crosses the picture; its other edges lie far off.
  ASSERT_TRUE(far.Box(-2e9, -2e9, 50, 2e9, QBColor(0)));
  EXPECT_EQ(drawtest::At(far.Image(), 50, 70), 0u);
  EXPECT_EQ(drawtest::At(far.Image(), 40, 70), 0xFFFFFFu);
}

// A default-constructed surface has no picture: positions are NaN, drawing fails even after an
// accepted Scale, and Cls, ToUserX and TextWidth give harmless values.
TEST(Scale, NoPositionWithoutAPictureOrWithADegenerateMapping) {
  ImageSurface empty;  // a window not laid out yet
  EXPECT_TRUE(std::isnan(empty.ToDeviceX(0)));
  EXPECT_FALSE(empty.Line(0, 0, 10, 10, QBColor(0)));
  EXPECT_TRUE(empty.Scale(0, 0, 100, 100));
  EXPECT_FALSE(empty.Line(0, 0, 10, 10, QBColor(0)));
  EXPECT_FALSE(empty.Print(QStringLiteral("x")));
  empty.Cls();
  EXPECT_DOUBLE_EQ(empty.ToUserX(5), 0);
  EXPECT_EQ(empty.TextWidth(QStringLiteral("abc")), 0);

  ImageSurface tiny(QSize(50, 50));
  // The scale is accepted because each value is finite and not zero.
  ASSERT_TRUE(tiny.Scale(0, 0, 1e-310, 1e-310));  // every position overflows
  EXPECT_FALSE(tiny.Line(0, 0, 1, 1, QBColor(0)));
  tiny.SetCurrent(1, 1);
  EXPECT_FALSE(tiny.Print(QStringLiteral("x")));
  EXPECT_EQ(drawtest::Marked(tiny.Image()), 0);
}
