#pragma once
#include <QRect>
#include <cmath>

// Window positions and sizes are kept in twips, 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;
inline int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}
inline int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }
// A control's place in its window, given in twips.
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}
