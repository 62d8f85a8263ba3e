// Lines gathered by colour for a printer page: the page must be the one the lines drawn one by
// one in their order give, with as few changes of colour as that allows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "display/colour_batches.h"
#include "platform/draw/palette.h"
#include "platform/draw/painter_surface.h"
#include "support/pixels.h"

namespace {

struct ColouredLine {
  QPoint from;
  QPoint to;
  QColor colour;
};

// A page surface over an image that notes the colour of every line it is given.
class NotingSurface : public platform::PainterSurface {
 public:
  bool DeviceLine(QPoint from, QPoint to, const QColor& colour) override {
    colours.push_back(colour);
    return PainterSurface::DeviceLine(from, to, colour);
  }
  // How often the colour changed from one line to the next.
  int Changes() const {
    int n = 0;
    for (size_t i = 1; i < colours.size(); ++i) n += colours[i] != colours[i - 1];
    return n;
  }
  std::vector<QColor> colours;
};

// The lines on a white picture, gathered by colour or one by one.
QImage Drawn(const std::vector<ColouredLine>& lines, int width, bool batched, int* changes = nullptr) {
  QImage image(240, 160, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  NotingSurface surface;
  surface.SetPainter(&painter);
  surface.SetDrawWidth(width);
  if (batched) {
    ColourBatches batches(surface);
    for (const ColouredLine& l : lines) batches.Add(l.from, l.to, l.colour);
  } else {
    for (const ColouredLine& l : lines) surface.DeviceLine(l.from, l.to, l.colour);
  }
  if (changes) *changes = surface.Changes();
  return image;
}

// Noisy traces in four colours, crossing each other: short steps and long jumps, vertical runs
// and lines between neighbouring columns, as a long file's traces give them.
std::vector<ColouredLine> Traces(uint32_t seed, int traces) {
  std::vector<ColouredLine> lines;
  std::vector<int> level(size_t(traces), 80);
  for (int x = 2; x < 238; ++x) {
    for (int t = 0; t < traces; ++t) {
      seed = seed * 1103515245u + 12345u;
      const int step = static_cast<int>((seed >> 16) % 41) - 20;
      const int next = std::clamp(level[size_t(t)] + step, 5, 155);
      const QColor colour = platform::QBColor(static_cast<uint8_t>(2 + 3 * t));
      if (seed & 0x100) lines.push_back({QPoint(x, level[size_t(t)]), QPoint(x, next), colour});
      else lines.push_back({QPoint(x, level[size_t(t)]), QPoint(x + 1, next), colour});
      level[size_t(t)] = next;
    }
  }
  return lines;
}

}  // namespace

TEST(ColourBatches, PageIsTheOneTheLinesGiveOneByOne) {
  for (const int width : {1, 3, 6}) {
    for (const uint32_t seed : {1u, 7u, 99u}) {
      SCOPED_TRACE(testing::Message() << "width " << width << ", seed " << seed);
      const std::vector<ColouredLine> lines = Traces(seed, 4);
      int oneByOne = 0;
      int batched = 0;
      const QImage expected = Drawn(lines, width, false, &oneByOne);
      const QImage image = Drawn(lines, width, true, &batched);
      EXPECT_GT(drawtest::Marked(expected), 5000);
      EXPECT_EQ(drawtest::Differing(image, expected), 0);
      EXPECT_LT(batched, oneByOne);
    }
  }
}

// Traces that keep apart go to the page one colour after the other; where lines of two colours
// meet, the later one stays on top however often the colours alternate.
TEST(ColourBatches, ColoursChangeOnlyWhereLinesMeet) {
  const QColor red = platform::QBColor(12);
  const QColor blue = platform::QBColor(9);
  std::vector<ColouredLine> apart;
  for (int x = 10; x < 200; ++x) {
    apart.push_back({QPoint(x, 20 + x % 7), QPoint(x + 1, 20 + (x + 1) % 7), red});
    apart.push_back({QPoint(x, 100 + x % 5), QPoint(x + 1, 100 + (x + 1) % 5), blue});
  }
  int changes = -1;
  Drawn(apart, 3, true, &changes);
  EXPECT_EQ(changes, 1);

  // Red, blue across it, red again across the blue: three layers in that order.
  const std::vector<ColouredLine> crossing = {{QPoint(20, 80), QPoint(200, 80), red},
                                              {QPoint(100, 10), QPoint(100, 150), blue},
                                              {QPoint(90, 20), QPoint(110, 140), red}};
  const QImage image = Drawn(crossing, 3, true, &changes);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(drawtest::Differing(image, Drawn(crossing, 3, false)), 0);
  EXPECT_EQ(drawtest::At(image, 100, 80), red.rgb() & 0xFFFFFF);
}
