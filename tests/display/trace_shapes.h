#pragma once
// Live sample traces whose every point must show on its own pixel in the trace's colour, on the
// plot and on the printed page: a dip (a point below both its neighbours), a peak and a flat run,
// with few points (long steep segments) and with 2001 (segments within a pixel column or two).
#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "core/records/records.h"
#include "display/live_walk.h"
#include "display/plot_primitives.h"
#include "platform/draw/surface.h"
#include "support/pixels.h"

struct TraceShape {
  const char* name;
  int16_t level;   // of every point but the middle one
  int16_t middle;  // of the middle point
};

inline const std::vector<TraceShape>& TraceShapes() {
  static const std::vector<TraceShape> shapes = {
      {"a dip", -80, -230},
      {"a peak", -230, -80},
      {"a flat run", -150, -150},
  };
  return shapes;
}

inline const std::vector<int32_t>& TraceShapePointCounts() {
  static const std::vector<int32_t> counts = {21, 2001};
  return counts;
}

// Fills the sample trace (points 1 to n) with the shape.
inline void ShowTraceShape(const TraceShape& shape, int32_t n) {
  TraceStore.TracePoints = n;
  for (int32_t k = 1; k <= n; ++k) TraceStore.SampleTrace[size_t(k)] = k == (n + 1) / 2 ? shape.middle : shape.level;
}

// The points of the sample trace whose pixel in `image`, the picture of `surface`, is not in the
// trace colour `rgb`: "k " for point k. Points lie where the plot places them, by frequency in a
// sweep, by sample position in zero span.
inline std::string PointsWithoutTheirPixel(const platform::Surface& surface, const QImage& image, QRgb rgb) {
  std::string missing;
  const auto check = [&](int k, std::optional<double> x) {
    const std::optional<QPoint> p = x ? surface.DevicePoint(*x, TraceStore.SampleTrace[size_t(k)]) : std::nullopt;
    // The last points of a long trace may round to the column just right of the picture.
    if (p && p->x() == image.width()) return;
    if (!p || !image.rect().contains(*p) || drawtest::At(image, p->x(), p->y()) != (rgb & 0xFFFFFF))
      missing += std::to_string(k) + ' ';
  };
  const int32_t n = TraceStore.TracePoints;
  if (AnalyzerSettings.Span > 0) {
    WalkLiveSweep(n, [&](int k, float fa, float fb) {
      if (k == 2) check(1, SegmentStartPosition(fa));
      check(k, SegmentEndPosition(fb));
    });
  } else {
    WalkLiveZeroSpan(n, [&](int k, double xa, double xb) {
      if (k == 2) check(1, xa);
      check(k, xb);
    });
  }
  return missing;
}
