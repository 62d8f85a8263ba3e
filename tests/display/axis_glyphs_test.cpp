// The characters of the axis texts, drawn as the frequency strip of the plot window draws them
// at its default size: each must read as itself. A small face drawn without blended edges can
// lose a stroke or close a bowl, so that a 5 reads as a 6 or a 3 as an 8.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <utility>
#include <vector>

#include "core/records/records.h"
#include "display/grafik.h"
#include "display/plot_primitives.h"
#include "platform/draw/image_surface.h"
#include "platform/draw/palette.h"

namespace {

// Every character the frequency and level texts are made of, with both decimal separators.
const QString kAxisCharacters = QStringLiteral("0123456789-.,KMG");

// The closed counters of a glyph (the bowls of 0, 6, 8, 9, 4): background regions that do not
// reach the edge of the picture. Regions smaller than `leastArea` pixels are left out.
int Counters(const QImage& image, int leastArea) {
  const int w = image.width();
  const int h = image.height();
  const QRgb background = image.pixel(0, 0);
  std::vector<char> seen(size_t(w) * size_t(h), 0);
  auto open = [&](int x, int y) { return image.pixel(x, y) == background && !seen[size_t(y) * w + x]; };
  int counters = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!open(x, y)) continue;
      std::vector<std::pair<int, int>> todo{{x, y}};
      seen[size_t(y) * w + x] = 1;
      bool edge = false;
      int area = 0;
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        ++area;
        edge = edge || px == 0 || py == 0 || px == w - 1 || py == h - 1;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = px + dx;
          const int ny = py + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || !open(nx, ny)) continue;
          seen[size_t(ny) * w + nx] = 1;
          todo.push_back({nx, ny});
        }
      }
      if (!edge && area >= leastArea) ++counters;
    }
  }
  return counters;
}

class AxisGlyphsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRecords();
    delete FindGrafik();
  }
  void TearDown() override { delete FindGrafik(); }
};

// The picture of one character printed where a frequency text starts, on the strip's own surface.
QImage OnStrip(platform::ImageSurface& strip, QChar c) {
  strip.Cls();
  strip.SetFont(AxisFont());
  strip.SetForeColor(platform::QBColor(5));
  strip.SetCurrent(500000, 8);
  strip.Print(QString(c));
  return strip.Image().copy();
}

// The same character in the same face eight times as large: the shape the face gives it.
int DesignCounters(QChar c) {
  platform::ImageSurface big(QSize(240, 240));
  platform::FontSpec font = AxisFont();
  font.size *= 8;
  big.SetFont(font);
  big.SetForeColor(platform::QBColor(5));
  big.SetCurrent(40, 20);
  big.Print(QString(c));
  // Specks between two diagonal steps of a large outline are no counters.
  return Counters(big.Image(), 16);
}

}  // namespace

TEST_F(AxisGlyphsTest, EveryAxisCharacterReadsAsItselfAtTheDefaultSize) {
  grafik& g = Grafik();  // default placement: the size the plot opens at
  g.Form_Resize();
  auto* strip = dynamic_cast<platform::ImageSurface*>(&g.Picture3()->Surface());
  ASSERT_TRUE(strip);
  ASSERT_GT(strip->Image().height(), 20);

  std::vector<QImage> glyphs;
  for (QChar c : kAxisCharacters) glyphs.push_back(OnStrip(*strip, c));

  for (qsizetype i = 0; i < kAxisCharacters.size(); ++i) {
    const QChar c = kAxisCharacters[i];
    SCOPED_TRACE(QString(c).toStdString());
    // Every pocket counts on the screen: one closed pixel already turns a 5 into a 6.
    EXPECT_EQ(Counters(glyphs[size_t(i)], 1), DesignCounters(c)) << "bowls closed or opened";
    for (qsizetype j = i + 1; j < kAxisCharacters.size(); ++j)
      EXPECT_NE(glyphs[size_t(i)], glyphs[size_t(j)]) << "drawn like " << QString(kAxisCharacters[j]).toStdString();
  }
}
