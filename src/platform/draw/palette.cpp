/*
 * Maps palette indices to colours and back by looking them up in one fixed table of 16 RGB values,
 * so both directions always agree on the same order.
 */
#include "platform/draw/palette.h"

#include <array>

namespace platform {
namespace {

constexpr std::array<QRgb, 16> kPalette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

}  // namespace

QColor QBColor(int index) {
  if (index < 0 || index >= static_cast<int>(kPalette.size())) return QColor();
  return QColor::fromRgb(kPalette[static_cast<size_t>(index)]);
}

int PaletteIndex(const QColor& colour) {
  if (!colour.isValid()) return -1;
  // Alpha is masked off, so a translucent palette colour still finds its index; the first matching
  // entry wins.
  const QRgb rgb = colour.rgb() & 0xFFFFFF;
  for (size_t i = 0; i < kPalette.size(); ++i) {
    if (kPalette[i] == rgb) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace platform
