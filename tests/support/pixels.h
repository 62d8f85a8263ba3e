#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

// Small readers of an ImageSurface's picture for the drawing tests.
namespace drawtest {

inline QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// Number of pixels in the image that are not `background`.
inline int Marked(const QImage& image, QRgb background = 0xFFFFFF) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += At(image, x, y) != background;
  }
  return n;
}

// Runs of marked pixels along row y, as (first, last) pairs.
inline std::vector<std::pair<int, int>> RunsInRow(const QImage& image, int y,
                                                  QRgb background = 0xFFFFFF) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < image.width(); ++x) {
    if (At(image, x, y) == background) continue;
    if (!runs.empty() && runs.back().second == x - 1) runs.back().second = x;
    else runs.push_back({x, x});
  }
  return runs;
}

// Number of pixels that differ between two pictures of one size; -1 when the sizes differ.
inline int Differing(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  }
  return n;
}

inline bool SameBytes(const QImage& a, const QImage& b) {
  return a.size() == b.size() && a.format() == b.format() && a.sizeInBytes() == b.sizeInBytes() &&
         std::equal(a.constBits(), a.constBits() + a.sizeInBytes(), b.constBits());
}

}  // namespace drawtest
