#include "platform/draw/image_surface.h"
#include "platform/draw/palette.h"
#include "platform/draw/recording_surface.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

using platform::ImageSurface;
using platform::QBColor;
using platform::RecordingSurface;

// The recording surface's fixed metrics: 8 pt is 10 2/3 device units per em, so a character is
// 6.4 units wide and a line 12.8 high. On a 1000 x 1000 device with the page's scale
// (left -100,000, width 1,150,000; top 1000, height -2000) a device unit is 1150 user units
// across and 2 user units down.
TEST(Text, PrintContinuesTheLineAndALineEndGoesToTheLeftEdge) {
  RecordingSurface page;
  ASSERT_TRUE(page.Scale(-100000, 1000, 1150000, -2000));
  page.SetFontSize(8);
  page.SetCurrent(0, 800);
  ASSERT_TRUE(page.Print(QStringLiteral("Sam")));
  EXPECT_DOUBLE_EQ(page.CurrentX(), 3 * 6.4 * 1150);
  EXPECT_DOUBLE_EQ(page.CurrentY(), 800);
  ASSERT_TRUE(page.Print(QStringLiteral("   ")));
  ASSERT_TRUE(page.PrintLine(QStringLiteral("RBW: 120kHz")));
  EXPECT_DOUBLE_EQ(page.CurrentX(), -100000);
  EXPECT_DOUBLE_EQ(page.CurrentY(), 800 - 12.8 * 2);  // one line down: y grows upward here
  ASSERT_TRUE(page.PrintLine());                       // a bare line end
  EXPECT_DOUBLE_EQ(page.CurrentY(), 800 - 2 * 12.8 * 2);

  const auto texts = page.Of(platform::DrawKind::Text);
  ASSERT_EQ(texts.size(), 3u) << page.Dump().toStdString();
  EXPECT_DOUBLE_EQ(texts[1].x1, 3 * 6.4 * 1150);
  EXPECT_DOUBLE_EQ(texts[2].x1, 6 * 6.4 * 1150);
  EXPECT_DOUBLE_EQ(texts[2].y1, 800);
  EXPECT_DOUBLE_EQ(page.TextWidth(QStringLiteral("ab")), 2 * 6.4 * 1150);
  EXPECT_DOUBLE_EQ(page.TextHeight(), 12.8 * 2);  // a magnitude, whatever the direction
}

TEST(Text, TabColumns) {
  struct Case {
    const char* name;
    double startX;
    int column;
    double expectX;
    int linesDown;
  };
  // Device 1000 wide, scale 0..1000: one column is 0.6 em = 6.4 units at 8 pt.
  const Case cases[] = {
      {"from the left edge", 0, 40, 39 * 6.4, 0},
      {"exactly at the column stays", 39 * 6.4, 40, 39 * 6.4, 0},
      {"column 1 is the left edge", 0, 1, 0, 0},
      {"beyond the column: next line", 300, 40, 39 * 6.4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSurface s;
    s.Scale(0, 0, 1000, 1000);
    s.SetCurrent(c.startX, 100);
    s.Tab(c.column);
    EXPECT_NEAR(s.CurrentX(), c.expectX, 1e-9);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 100 + c.linesDown * 12.8);
  }
}

TEST(Text, FontSizeIsInPointsWhateverTheScale) {
  RecordingSurface s;
  s.SetFontSize(10);
  s.Scale(0, 0, 1000, 1000);
  const double h = s.TextHeight();
  s.Scale(0, 0, 2000, -4000);
  EXPECT_DOUBLE_EQ(s.TextHeight(), 4 * h);
  EXPECT_FALSE(s.SetFontSize(0));
  EXPECT_FALSE(s.SetFontSize(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_DOUBLE_EQ(s.Font().size, 10);
}

// On a real image the second text starts where the first one's pixels end, on the same line.
TEST(Text, ImageTextFollowsOnTheSameLine) {
  ImageSurface surface(QSize(300, 60));
  surface.Scale(0, 10, 1000, -11);  // the frequency strip's scale
  surface.SetFontName(QStringLiteral("DejaVu Sans"));
  surface.SetFontSize(12);
  surface.SetForeColor(QBColor(5));
  surface.SetCurrent(100, 8);
  ASSERT_TRUE(surface.Print(QStringLiteral("150.0K")));
  const double afterFirst = surface.CurrentX();
  EXPECT_NEAR(afterFirst - 100, surface.TextWidth(QStringLiteral("150.0K")), 1e-9);
  ASSERT_TRUE(surface.Print(QStringLiteral("MHz")));
  EXPECT_DOUBLE_EQ(surface.CurrentY(), 8);

  const QImage& im = surface.Image();
  const int startPx = static_cast<int>(surface.ToDeviceX(100));
  const int splitPx = static_cast<int>(surface.ToDeviceX(afterFirst));
  const int topPx = static_cast<int>(surface.ToDeviceY(8));
  int left = 0, right = 0, above = 0;
  for (int y = 0; y < im.height(); ++y) {
    for (int x = 0; x < im.width(); ++x) {
      if (drawtest::At(im, x, y) == 0xFFFFFF) continue;
      if (y < topPx) ++above;
      else if (x >= startPx - 1 && x < splitPx) ++left;
      else if (x >= splitPx) ++right;
    }
  }
  EXPECT_GT(left, 20);
  EXPECT_GT(right, 20);
  EXPECT_EQ(above, 0);
}
