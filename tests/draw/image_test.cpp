// The image surface keeps one painter open between strokes; what is read must be finished.
#include "platform/draw/image_surface.h"
#include "platform/draw/palette.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

using platform::ImageSurface;
using platform::PenMode;
using platform::QBColor;

// A picture handed out (e.g. to a repaint or a print preview) stays as it was when later
// strokes, text, clearing or resizing change the surface; each read shows all drawing so far.
TEST(ImageSurface, PictureReadIsFinishedAndLaterDrawingLeavesCopiesAlone) {
  ImageSurface surface(QSize(40, 20));
  surface.Scale(0, 0, 40, 20);
  ASSERT_TRUE(surface.Line(0, 5, 39, 5, QBColor(1)));
  const QImage first = surface.Image();  // shares the bytes until the surface draws again
  EXPECT_EQ(drawtest::At(first, 20, 5), 0x000080u);
  EXPECT_EQ(drawtest::Marked(first), 40);  // both ends

  ASSERT_TRUE(surface.Line(0, 10, 39, 10, QBColor(4)));
  surface.SetForeColor(QBColor(2));
  surface.SetCurrent(2, 12);
  ASSERT_TRUE(surface.Print(QStringLiteral("W")));
  EXPECT_EQ(drawtest::Marked(first), 40);
  EXPECT_EQ(drawtest::At(first, 20, 10), 0xFFFFFFu);
  const QImage second = surface.Image();
  EXPECT_EQ(drawtest::At(second, 20, 5), 0x000080u);
  EXPECT_EQ(drawtest::At(second, 20, 10), 0x800000u);
  EXPECT_GT(drawtest::Marked(second, 0xFFFFFF), 40 * 2);  // the text is there too

  surface.Cls();
  EXPECT_EQ(drawtest::At(second, 20, 10), 0x800000u);
  EXPECT_EQ(drawtest::Marked(surface.Image()), 0);
  ASSERT_TRUE(surface.Line(0, 5, 39, 5, QBColor(1)));
  surface.Resize(QSize(50, 30));
  EXPECT_EQ(drawtest::At(surface.Image(), 20, 5), 0x000080u);
  EXPECT_EQ(drawtest::Marked(surface.Image()), 40);
  EXPECT_EQ(drawtest::Marked(second.copy(0, 5, 40, 1)), 40);
}

// Inverting strokes change the pixels directly; they see the plain strokes drawn just before
// and plain strokes drawn after them land on top, in order.
TEST(ImageSurface, InvertingBetweenPlainStrokesKeepsTheirOrder) {
  ImageSurface surface(QSize(30, 3));
  surface.Scale(0, 0, 30, 3);
  ASSERT_TRUE(surface.Line(0, 1, 20, 1, QBColor(4)));  // red, pixels 0..19
  surface.SetDrawMode(PenMode::NotXorPen);
  ASSERT_TRUE(surface.Line(10, 1, 30, 1, QBColor(15)));  // white pen: NOT(white XOR p) = p
  ASSERT_TRUE(surface.Line(15, 1, 30, 1, QBColor(0)));   // black pen: NOT(p) inverts
  surface.SetDrawMode(PenMode::CopyPen);
  ASSERT_TRUE(surface.Line(25, 1, 30, 1, QBColor(1)));
  const QImage& im = surface.Image();
  EXPECT_EQ(drawtest::At(im, 5, 1), 0x800000u);
  EXPECT_EQ(drawtest::At(im, 12, 1), 0x800000u);   // unchanged by the white inverting pen
  EXPECT_EQ(drawtest::At(im, 17, 1), 0x7FFFFFu);   // red inverted
  EXPECT_EQ(drawtest::At(im, 22, 1), 0x000000u);   // white inverted
  EXPECT_EQ(drawtest::At(im, 27, 1), 0x000080u);   // the plain stroke on top
}
