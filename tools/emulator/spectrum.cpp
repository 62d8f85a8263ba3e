/*
 * Computes the level the emulated input shows at one frequency and moment, and maps levels to the
 * unit's screen bytes. LevelAt starts from the noise floor plus a per-point, per-sweep jitter,
 * then keeps the highest of that and every carrier present at that time, each seen through a
 * Gaussian resolution filter. IsSteady tells callers whether repeated sweeps can differ, and
 * RawFromLevel turns a dBm level into the 0 to 255 scale.
 */
#include "emulator/spectrum.h"

#include <algorithm>
#include <cmath>

namespace emulator {

namespace {

// A reproducible number in [-1, 1] for one point of one sweep.
double Jitter(int point, long sweep) {
  // The same point and sweep always give the same number.
  uint64_t x = static_cast<uint64_t>(point) * 0x9E3779B97F4A7C15ull ^
               static_cast<uint64_t>(sweep) * 0xC2B2AE3D27D4EB4Full;
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  // The top 53 bits scaled to [0, 1), then stretched to [-1, 1).
  return static_cast<double>(x >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
}

}  // namespace

double SpectrumModel::LevelAt(double freqMHz, int rbwKHz, double t, int point, long sweep) const {
  double level = noiseFloorDbm;
  if (noiseJitterDb != 0) level += noiseJitterDb * Jitter(point, sweep);
  // RBW is taken as at least 1 kHz, so x never divides by zero.
  const double rbwMHz = std::max(rbwKHz, 1) / 1000.0;
  for (const Carrier& c : carriers) {
    if (t < c.fromSeconds || t >= c.untilSeconds) continue;
    if (c.fromDut && !dutOn) continue;
    // A small offset keeps the start of each burst on despite rounding of t.
    if (c.burstPeriodSeconds > 0 && std::fmod(t + 1e-7, c.burstPeriodSeconds) >= c.burstOnSeconds) continue;
    const double x = 2.0 * (freqMHz - c.freqMHz) / rbwMHz;
    // 3.0103 is 10 log10 2: at RBW/2 off the carrier x is 1 and the level is 3 dB down; at a full
    // RBW off, x is 2 and it is 12 dB down.
    const double seen = c.levelDbm + (vertical ? c.verticalDb : 0.0) - 3.0103 * x * x;
    // Carriers are not summed; where they overlap the highest wins.
    level = std::max(level, seen);
  }
  return level;
}

bool SpectrumModel::IsSteady() const {
  if (noiseJitterDb != 0) return false;
  return std::all_of(carriers.begin(), carriers.end(), [](const Carrier& c) {
    return std::isinf(c.fromSeconds) && c.fromSeconds < 0 && std::isinf(c.untilSeconds) &&
           c.untilSeconds > 0 && c.burstPeriodSeconds <= 0;
  });
}

uint8_t RawFromLevel(double levelDbm, double refLevelDb, double attenuatorDb, int dbPerDiv) {
  // Example: reference -30, attenuator 10, 10 dB per division, level -30 gives (-30 - (-20)) * 25
  // / 10 = -25 steps, so raw 202.
  const double steps = (levelDbm - (refLevelDb + attenuatorDb)) * 25.0 / std::max(dbPerDiv, 1);
  const double raw = std::round(kReferenceRaw + steps);
  return static_cast<uint8_t>(std::clamp(raw, 0.0, 255.0));
}

}  // namespace emulator
