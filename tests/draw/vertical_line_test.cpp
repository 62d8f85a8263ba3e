// Plain vertical lines on an image are set without the painter; they must give the painted
// line's very pixels, in drawing order with everything else.
#include "platform/draw/image_surface.h"
#include "platform/draw/painter_surface.h"
#include "platform/draw/palette.h"
#include "support/pixels.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <random>

using platform::ImageSurface;
using platform::LineStyle;
using platform::PainterSurface;
using platform::PenMode;
using platform::QBColor;
using platform::Surface;

namespace {

// Draws the same strokes through the image surface and through a painter on a plain image.
void ExpectPainterPixels(QSize size, const std::function<void(Surface&)>& draw) {
  ImageSurface direct(size);
  draw(direct);
  QImage target(size, QImage::Format_RGB32);
  target.fill(Qt::white);
  QPainter painter(&target);
  PainterSurface through(&painter);
  draw(through);
  painter.end();
  EXPECT_TRUE(drawtest::SameBytes(target, direct.Image()));
}

}  // namespace

TEST(VerticalLines, SameEndsAndEdgesAsThePainter) {
  // (x, y1, y2) in device pixels of a 40 x 30 image: both directions, no length, one pixel,
  // over the edges, beside the image and far beyond it (then cut before painting).
  const int lines[][3] = {{3, 2, 8},    {4, 8, 2},     {5, 5, 5},    {6, 5, 6},    {7, 6, 5},
                          {8, -3, 4},   {9, 4, -3},    {10, 27, 35}, {11, 35, 27}, {12, 29, 29},
                          {13, 0, 0},   {14, 30, 30},  {15, -1, -1}, {16, -90, 200}, {17, 200, -90},
                          {0, 1, 28},   {39, 28, 1},   {-1, 0, 29},  {40, 0, 29},  {18, 31, 40}};
  ExpectPainterPixels(QSize(40, 30), [&](Surface& s) {
    int colour = 1;
    for (const auto& l : lines) s.Line(l[0], l[1], l[0], l[2], QBColor(uint8_t(colour++ % 16)));
  });
}

TEST(VerticalLines, StepsToTheNeighbouringColumnAsThePainter) {
  // Every length up to the image's height, both slants, both directions, and lines reaching
  // over the top and bottom edges; each in columns of its own.
  ExpectPainterPixels(QSize(2500, 420), [&](Surface& s) {
    int x = 2;
    for (int dy = -410; dy <= 410; ++dy) {
      const int y = dy < 0 ? 415 : 2;
      s.Line(x, y, x + 1, y + dy, QBColor(uint8_t(1 + x % 15)));
      s.Line(x + 1 + 1, y, x + 1, y + dy, QBColor(uint8_t(1 + (x + 1) % 15)));
      x += 3;
      if (x >= 2490) break;
    }
  });
  ExpectPainterPixels(QSize(300, 60), [&](Surface& s) {
    for (int x = 0; x < 290; x += 3) {
      const int y = (x * 7) % 50 - 30;
      s.Line(x, y, x + 1, y + 90 - x % 40, QBColor(uint8_t(x % 16)));
      s.Line(x + 2, y + 100, x + 1, y - x % 70, QBColor(uint8_t((x + 5) % 16)));
    }
  });
}

TEST(VerticalLines, InterleavedWithOtherStrokesKeepTheirOrder) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> x(-3, 82), y(-100, 160), colour(0, 15), kind(0, 9);
  struct Stroke {
    int kind, x1, y1, x2, y2;
    uint8_t colour;
  };
  std::vector<Stroke> strokes;
  for (int i = 0; i < 3000; ++i) {
    const int k = kind(random);
    const int x1 = x(random);
    strokes.push_back({k, x1, y(random), k < 7 ? x1 : x(random), y(random), uint8_t(colour(random))});
  }
  ExpectPainterPixels(QSize(80, 60), [&](Surface& s) {
    for (const Stroke& t : strokes) {
      switch (t.kind) {
        case 7: s.SetDrawMode(PenMode::NotXorPen); break;  // inverted, then plain again
        case 8: s.SetDrawWidth(2); break;                   // a wide pen, then 1 again
        case 9: s.SetDrawStyle(LineStyle::Dot); break;
        default: break;
      }
      s.Line(t.x1, t.y1, t.x2, t.y2, QBColor(t.colour));
      s.SetDrawMode(PenMode::CopyPen);
      s.SetDrawWidth(1);
      s.SetDrawStyle(LineStyle::Solid);
    }
  });
  // In the plot's own scale, where user positions round to pixels.
  ExpectPainterPixels(QSize(160, 100), [&](Surface& s) {
    s.Scale(-100000, -15, 1150000, -235.3);
    for (int i = 0; i < 2000; ++i) {
      const double f = i * 523.7;
      s.Line(f, -250 + (i * 37) % 240, f + 97.3, -250 + (i * 13) % 240, QBColor(uint8_t(i % 16)));
    }
  });
}

TEST(VerticalLines, CopiesOfThePictureStayAsTheyWere) {
  ImageSurface s(QSize(20, 20));
  s.Line(0, 0, 19, 19, QBColor(0));  // the painter is open
  const QImage before = s.Image();
  s.Line(5, 2, 5, 15, QBColor(12));
  EXPECT_EQ(drawtest::Marked(before), 20);
  EXPECT_EQ(drawtest::Marked(s.Image()), 20 + 13);  // one pixel shared with the diagonal
  EXPECT_EQ(drawtest::At(s.Image(), 5, 5), QBColor(12).rgb() & 0xFFFFFF);
}
