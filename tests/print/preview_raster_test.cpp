#include "display/trace_shapes.h"
#include "page_fixture.h"
#include "platform/draw/image_surface.h"
#include "support/pixels.h"

using Kind = PageTarget::Kind;

// The preview drawn into a real picture: colour off leaves only black and white pixels; colour
// on shows the sample trace in its palette colour.
TEST_F(PageTest, PreviewPictureColours) {
  for (int k = 1; k <= 2001; ++k) TraceStore.SampleTrace[size_t(k)] = -150;
  TraceStore.MeasFilePath = "";
  for (const uint8_t colour : {uint8_t(0), uint8_t(1)}) {
    PrintOptions.PrintColor = colour;
    PrintOptions.PrintVertical = 1;
    platform::ImageSurface picture(QSize(800, 1000));
    PreviewPageTarget target([&picture]() -> platform::Surface* { return &picture; });
    RenderPage(target);
    const QImage image = picture.Image();
    ASSERT_GT(drawtest::Marked(image), 1000);
    int black = 0, white = 0, green = 0, other = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = drawtest::At(image, x, y);
        if (p == 0x000000) ++black;
        else if (p == 0xFFFFFF) ++white;
        else if (p == (platform::QBColor(2).rgb() & 0xFFFFFF)) ++green;
        else ++other;
      }
    }
    if (colour == 0) {
      EXPECT_EQ(green + other, 0);
    } else {
      // The trace at -150 counts runs across the frame in the sample colour.
      const int y = static_cast<int>(picture.ToDeviceY(-150) + 0.5);
      const int x = static_cast<int>(picture.ToDeviceX(500000));
      EXPECT_EQ(drawtest::At(image, x, y), platform::QBColor(2).rgb() & 0xFFFFFF);
      EXPECT_GT(green, 300);
    }
    EXPECT_GT(black, 0);
  }
}

// Every point of a trace shows on its own pixel of the preview, the bottom of a dip and the feet
// of a peak as much as its top, and the last of a flat run.
TEST_F(PageTest, PreviewDrawsEveryPointOfATrace) {
  TraceStore.MeasFilePath = "";
  PrintOptions.PrintColor = 1;
  for (const TraceShape& shape : TraceShapes()) {
    for (const int32_t n : TraceShapePointCounts()) {
      SCOPED_TRACE(testing::Message() << shape.name << ", " << n << " points");
      ShowTraceShape(shape, n);
      platform::ImageSurface picture(QSize(1000, 800));
      PreviewPageTarget target([&picture]() -> platform::Surface* { return &picture; });
      RenderPage(target);
      EXPECT_EQ(PointsWithoutTheirPixel(picture, picture.Image(), platform::QBColor(2).rgb()), "");
    }
  }
}
