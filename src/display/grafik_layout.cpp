/*
 * Computes the twip rectangles of the window's four areas for a given window size, and the scale
 * width of the frequency strip.
 */
#include "display/grafik_layout.h"

#include "display/plot_axes.h"

GrafikLayout ComputeGrafikLayout(int w, int h) {
  GrafikLayout l;
  l.picture2 = QRect(0, 0, 600, h - 400);
  l.picture3 = QRect(600, h - 800, w - 700, 400);
  l.picture4 = QRect(w - 1200, 0, 1100, h - 800);
  l.picture1 = QRect(600, 0, w - 1800, h - 800);
  return l;
}

double FrequencyStripScaleWidth(double stripWidth, double plotWidth) {
  // A non-positive or NaN width falls back to kPlotWidth. For example, a strip 1200 wide under a
  // plot 1000 wide gives 1.2 × kPlotWidth, rounded through float.
  if (!(plotWidth > 0) || !(stripWidth > 0)) return kPlotWidth;
  return static_cast<float>(kPlotWidth * stripWidth / plotWidth);
}
