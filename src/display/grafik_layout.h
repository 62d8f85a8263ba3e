#pragma once
#include <QRect>

// Places of the four drawing areas of the plot window, in twips, for a window W x H twips.
struct GrafikLayout {
  QRect picture1;  // plot
  QRect picture2;  // level axis strip, left of the plot
  QRect picture3;  // frequency axis strip, under the plot
  QRect picture4;  // legend column
};

GrafikLayout ComputeGrafikLayout(int width, int height);

// The smallest size of the plot window in the normal state, in twips.
inline constexpr int kGrafikMinWidth = 6000;
inline constexpr int kGrafikMinHeight = 4500;

// Scale width of the frequency axis strip: it starts where the plot starts, so an x means the
// same place on both.
double FrequencyStripScaleWidth(double stripWidth, double plotWidth);
