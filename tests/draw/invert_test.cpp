/*
 * Checks the inverting pen mode (NotXorPen) of the image surface. Drawing the same primitive twice
 * must give back the picture byte for byte, each pixel becomes the complement of pen XOR screen,
 * and text is not inverted. A helper paints a plot-like background first, so the inversion acts on
 * white, grey, coloured and text pixels alike. Each test copies the picture before inverting and
 * compares the bytes afterwards.
 */
#include "platform/draw/image_surface.h"
#include "platform/draw/palette.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <functional>

using platform::ImageSurface;
using platform::LineStyle;
using platform::PenMode;
using platform::QBColor;

namespace {

// A plot-like picture: white, a grey grid, a coloured trace and a label.
void DrawBackground(ImageSurface& s) {
  // Top 100 and height -100 put y 100 on the top row and y 0 on the bottom row, with x 0 to 1000
  // across the width.
  s.Scale(0, 100, 1000, -100);
  // Eleven vertical grid lines, x 0 to 1000 inclusive, every 100 units.
  for (int x = 0; x <= 1000; x += 100) s.Line(x, 0, x, 100, QBColor(7));
  for (int y = 0; y <= 100; y += 20) s.Line(0, y, 1000, y, QBColor(8));
  s.SetDrawWidth(2);
  // The trace is drawn two wide, then the width goes back to 1 before the label.
  s.Line(0, 10, 1000, 90, QBColor(12));
  s.SetDrawWidth(1);
  s.SetForeColor(QBColor(5));
  s.SetCurrent(500, 50);
  s.Print(QStringLiteral("-100.0"));
}

}  // namespace

// Drawing a primitive twice in the inverting mode gives back the picture byte for byte.
TEST(InvertingMode, DrawingTwiceRestoresThePicture) {
  // Each case has its own width and dash style, so that patterns, wide pens, outlines and fills
  // are all checked for exact self-cancellation.
  struct Case {
    const char* name;
    int width;
    LineStyle style;
    std::function<bool(ImageSurface&)> draw;
  };
  // The off-picture line reaches ±4e8 units, which at 240 pixels per 1000 units is about ±9.6e7
  // pixels: still inside the 32-bit device range, so it is cut and drawn rather than refused.
  const Case cases[] = {
      {"vertical cursor line, dashed", 1, LineStyle::Dash,
       [](ImageSurface& s) { return s.Line(333, 0, 333, 100, QBColor(5)); }},
      {"horizontal cursor line, dotted", 1, LineStyle::Dot,
       [](ImageSurface& s) { return s.Line(0, 47, 1000, 47, QBColor(2)); }},
      {"diagonal, dash-dot", 1, LineStyle::DashDot,
       [](ImageSurface& s) { return s.Line(10, 3, 990, 97, QBColor(9)); }},
      {"wide solid line", 3, LineStyle::Solid,
       [](ImageSurface& s) { return s.Line(100, 20, 900, 60, QBColor(14)); }},
      {"line running far off the picture", 1, LineStyle::Dash,
       [](ImageSurface& s) { return s.Line(-4e8 + 500, 0, 4e8 + 500, 100, QBColor(1)); }},
      {"box outline", 1, LineStyle::Solid,
       [](ImageSurface& s) { return s.Box(120, 80, 480, 30, QBColor(4)); }},
      {"filled box", 1, LineStyle::Solid,
       [](ImageSurface& s) { return s.FilledBox(600, 90, 950, 15, QBColor(3)); }},
      {"point", 1, LineStyle::Solid, [](ImageSurface& s) { return s.PSet(501, 51, QBColor(6)); }},
      {"wide point", 5, LineStyle::Solid,
       [](ImageSurface& s) { return s.PSet(700, 20, QBColor(13)); }},
  };
  // A fresh surface per case, so one case's strokes cannot leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageSurface surface(QSize(240, 160));
    DrawBackground(surface);
    // A deep copy of the finished picture, taken before the mode changes.
    const QImage before = surface.Image().copy();
    surface.SetDrawMode(PenMode::NotXorPen);
    surface.SetDrawWidth(c.width);
    surface.SetDrawStyle(c.style);
    ASSERT_TRUE(c.draw(surface));
    // The first stroke must change some pixel, or the restore check below would pass trivially.
    EXPECT_FALSE(drawtest::SameBytes(surface.Image(), before));
    ASSERT_TRUE(c.draw(surface));
    // ~(pen ^ ~(pen ^ p)) equals p, so an identical second stroke undoes the first exactly.
    EXPECT_TRUE(drawtest::SameBytes(surface.Image(), before));
  }
}

// The right half (from x 15) is filled with 0x204060, then a bright red (0xFF0000) inverting line
// crosses both halves on row 1.
TEST(InvertingMode, PixelIsTheComplementOfPenXorScreen) {
  ImageSurface surface(QSize(30, 3));
  surface.Scale(0, 0, 30, 3);
  surface.FilledBox(15, 0, 29, 2, QColor(0x204060));
  surface.SetDrawMode(PenMode::NotXorPen);
  ASSERT_TRUE(surface.Line(0, 1, 30, 1, QBColor(12)));
  // On white the line shows in its own colour.
  EXPECT_EQ(drawtest::At(surface.Image(), 5, 1), 0xFF0000u);
  // 0xFF0000 ^ 0x204060 = 0xDF4060, whose complement in 24 bits is 0x20BF9F.
  EXPECT_EQ(drawtest::At(surface.Image(), 20, 1), ~(0xFF0000u ^ 0x204060u) & 0xFFFFFFu);
  // The line is one pixel high, so row 0 stays white.
  EXPECT_EQ(drawtest::At(surface.Image(), 5, 0), 0xFFFFFFu);
  // Text is never inverted.
  surface.SetForeColor(QBColor(0));
  surface.SetCurrent(0, 0);
  surface.Print(QStringLiteral("MM"));
  EXPECT_GT(drawtest::Marked(surface.Image().copy(0, 0, 14, 3)), 0);
}

// The cursor overlay: erase the old crosshair, draw the new one, move back, erase: the plot is
// as the renderer left it.
TEST(InvertingMode, MovingACrosshairLeavesNoTrace) {
  // A smaller picture than the helper's defaults, so the same user coordinates land on other
  // pixels.
  ImageSurface surface(QSize(200, 120));
  DrawBackground(surface);
  const QImage plot = surface.Image().copy();
  surface.SetDrawMode(PenMode::NotXorPen);
  // One crosshair: a vertical line over the full height at x and a horizontal line over the full
  // width at y.
  auto cross = [&](double x, double y, LineStyle style, int colour) {
    surface.SetDrawStyle(style);
    surface.Line(x, 0, x, 100, QBColor(colour));
    surface.Line(0, y, 1000, y, QBColor(colour));
  };
  cross(100, 40, LineStyle::Dash, 5);
  cross(200, 60, LineStyle::Dot, 2);
  // Each step erases the cross at its last position before drawing it 10 units to the right, as a
  // cursor overlay does.
  for (int step = 1; step <= 5; ++step) {
    cross(100 + 10 * (step - 1), 40, LineStyle::Dash, 5);  // erase
    cross(100 + 10 * step, 40, LineStyle::Dash, 5);        // draw
  }
  // The erases here run in another order than the draws. Each inverting stroke turns p into ~pen ^
  // p, and these steps commute, so every stroke drawn an even number of times cancels.
  cross(150, 40, LineStyle::Dash, 5);
  cross(200, 60, LineStyle::Dot, 2);
  EXPECT_TRUE(drawtest::SameBytes(surface.Image(), plot));
}
