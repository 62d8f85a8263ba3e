#include "platform/draw/image_surface.h"
#include "platform/draw/painter_surface.h"
#include "platform/draw/palette.h"
#include "support/pixels.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::ImageSurface;
using platform::LineStyle;
using platform::PainterSurface;
using platform::PenMode;
using platform::QBColor;

namespace {

template <typename S>
void DrawPage(S& s) {
  s.Scale(-100000, -15, 1150000, 2.3 * -230);
  s.SetDrawWidth(2);
  s.Box(0, -20, 1000000, -250, QBColor(0));
  s.SetDrawWidth(1);
  s.Line(0, -100, 1000000, -100, QBColor(7));
  s.SetDrawStyle(LineStyle::Dot);
  s.Line(300000, -20, 300000, -250, QBColor(2));
  s.SetDrawStyle(LineStyle::Solid);
  s.FilledBox(10000, -200, 90000, -240, QBColor(12));
}

}  // namespace

// The page drawn through a painter on an image gives the same pixels as the image surface.
TEST(PainterSurface, SamePixelsAsTheImageSurface) {
  ImageSurface direct(QSize(300, 400));
  DrawPage(direct);

  QImage target(300, 400, QImage::Format_RGB32);
  target.fill(Qt::white);
  QPainter painter(&target);
  PainterSurface through(&painter);
  EXPECT_EQ(through.DeviceSize(), QSizeF(300, 400));
  DrawPage(through);

  // Its inverting mode uses the raster operation where the engine has one.
  through.SetDrawMode(PenMode::NotXorPen);
  through.Line(500000, -20, 500000, -250, QBColor(5));
  through.Line(500000, -20, 500000, -250, QBColor(5));
  painter.end();
  EXPECT_TRUE(drawtest::SameBytes(target, direct.Image()));
}

TEST(PainterSurface, DrawsAPdfPageAndKeepsItsStateWithoutAPainter) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("page.pdf"));
  PainterSurface surface;
  surface.SetFontName(QStringLiteral("arial"));
  EXPECT_FALSE(surface.Line(0, 0, 10, 10, QBColor(0)));  // no painter: no position either
  {
    QPdfWriter pdf(path);
    QPainter painter(&pdf);
    surface.SetPainter(&painter);
    EXPECT_GT(surface.DeviceSize().width(), 1000);
    DrawPage(surface);
    surface.SetDrawMode(PenMode::NotXorPen);  // falls back to a plain line on PDF
    EXPECT_TRUE(surface.Line(0, -20, 1000000, -250, QBColor(5)));
    surface.SetFontSize(16);
    surface.SetCurrent(0, -20);
    EXPECT_TRUE(surface.PrintLine(QStringLiteral("Headline")));
    EXPECT_DOUBLE_EQ(surface.CurrentX(), -100000);
    painter.end();
    EXPECT_FALSE(surface.Line(0, -20, 1, -30, QBColor(0)));  // painter no longer active
    surface.SetPainter(nullptr);
  }
  EXPECT_GT(QFileInfo(path).size(), 500);
  EXPECT_EQ(surface.Font().name, QStringLiteral("arial"));
  EXPECT_DOUBLE_EQ(surface.ScaleLeft(), -100000);
}
