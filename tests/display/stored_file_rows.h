#pragma once
#include <cstdint>
#include <vector>

#include "measurement_file.h"

// Long files for the tests that compare a drawing by columns with one stroke by stroke.

// A pseudo-random level in whole 0.4 dB steps, `steps` wide, above `floor` (dB).
struct Levels {
  uint32_t state = 7;
  double operator()(double floor, int steps) {
    state = state * 1103515245u + 12345u;
    return floor + static_cast<int>((state >> 16) % static_cast<uint32_t>(steps)) * 0.4;
  }
};

inline std::vector<MeasurementRow> NoiseWithCarriers(int count, double from, double to, bool candidates) {
  Levels level;
  std::vector<MeasurementRow> rows(size_t(count), MeasurementRow{});
  for (int i = 0; i < count; ++i) {
    MeasurementRow& r = rows[size_t(i)];
    r.frequency = from + (to - from) * i / (count - 1);
    const double carrier = (i % 997 > 990) ? 35.0 : 0.0;
    r.sample = candidates ? (i % 41 == 0 ? 1 : 0) : level(-96 + carrier, 20);
    r.average = level(-99 + carrier, 6);
    r.maxhold = level(-92 + carrier, 10);
    r.qpeak = level(-94 + carrier, 8);
    r.memory = level(-96 + carrier / 2, 20);
    r.ambientH = level(-98, 5);
    r.ambientV = level(-97, 5);
  }
  return rows;
}

// Levels that jump between far above and far below the plot, beyond the picture's edges.
inline std::vector<MeasurementRow> BeyondThePlot(int count) {
  std::vector<MeasurementRow> rows(size_t(count), MeasurementRow{});
  for (int i = 0; i < count; ++i) {
    MeasurementRow& r = rows[size_t(i)];
    r.frequency = 30 + 970.0 * i / (count - 1);
    r.sample = (i % 3 == 0) ? 200 : -300;
    r.average = (i % 5 < 2) ? -70 : 400;
    r.maxhold = -60 + (i % 40) * 0.4;
    r.memory = (i % 7 == 0) ? -2000 : -80;
  }
  return rows;
}
