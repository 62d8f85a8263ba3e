/*
 * Checks the sixteen-colour palette: each index gives its classic RGB value, PaletteIndex maps the
 * colour back, and a line in that colour shows exactly it. Indices outside 0 to 15 give an invalid
 * colour, and every drawing call refuses it.
 */
#include "platform/draw/image_surface.h"
#include "platform/draw/palette.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

using platform::QBColor;

TEST(Palette, SixteenClassicColoursAtLinePixels) {
  const QRgb expected[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                             0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                             0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  // The background 0x123456 is not in the palette, so even the white line differs from it.
  platform::ImageSurface surface(QSize(40, 16), QColor(0x123456));
  surface.Scale(0, 0, 40, 16);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(QBColor(i).rgb() & 0xFFFFFF, expected[i]);
    EXPECT_EQ(platform::PaletteIndex(QBColor(i)), i);
    ASSERT_TRUE(surface.Line(0, i, 40, i, QBColor(i)));
    EXPECT_EQ(drawtest::At(surface.Image(), 20, i), expected[i]);
  }
}

TEST(Palette, IndexOutsideThePaletteDrawsNothing) {
  platform::ImageSurface surface(QSize(20, 20));
  // One below the range, one just above it, and a large byte value.
  for (int index : {-1, 16, 255}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(QBColor(index).isValid());
    EXPECT_FALSE(surface.Line(0, 5, 20, 5, QBColor(index)));
    EXPECT_FALSE(surface.FilledBox(0, 0, 10, 10, QBColor(index)));
    EXPECT_FALSE(surface.PSet(3, 3, QBColor(index)));
    EXPECT_FALSE(surface.SetForeColor(QBColor(index)));
  }
  EXPECT_EQ(drawtest::Marked(surface.Image()), 0);
  // The refused SetForeColor leaves the default black.
  EXPECT_EQ(surface.ForeColor(), QColor(Qt::black));
  // A colour not in the palette has index -1.
  EXPECT_EQ(platform::PaletteIndex(QColor(1, 2, 3)), -1);
}
