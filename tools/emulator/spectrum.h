#pragma once
#include <cstdint>
#include <limits>
#include <vector>

namespace emulator {

// Points of one trace as the unit delivers it.
constexpr int kTracePoints = 2001;
// The raw byte of the reference line (reference level + attenuator).
constexpr int kReferenceRaw = 227;

// A steady sine carrier at the analyzer's input. It is present only between `fromSeconds` and
// `untilSeconds` (seconds since the unit was powered on), always by default.
struct Carrier {
  double freqMHz = 0;
  double levelDbm = 0;
  double fromSeconds = -std::numeric_limits<double>::infinity();
  double untilSeconds = std::numeric_limits<double>::infinity();
  // Bursts: with a period above 0 the carrier is on only for the first `burstOnSeconds` of each
  // `burstPeriodSeconds`, so a zero-span dwell sees different peak, average and quasi-peak.
  double burstPeriodSeconds = 0;
  double burstOnSeconds = 0;
  // Emitted by the device under test: present only while `SpectrumModel::dutOn`.
  bool fromDut = false;
  // Level change while the antenna stands vertical (`SpectrumModel::vertical`).
  double verticalDb = 0;
};

// What the input sees: a noise floor, optionally with a deterministic per-point jitter, and carriers
// seen through the resolution filter (3 dB down at +-RBW/2, falling off as a Gaussian).
struct SpectrumModel {
  double noiseFloorDbm = -100;
  double noiseJitterDb = 0;  // noise varies by up to +-this from point to point and sweep to sweep
  std::vector<Carrier> carriers;
  // The test site: the device under test switched on, the antenna vertical. Tests flip them when
  // the program asks the operator to ("Switch DUT Off", "Set to vertical / N position").
  bool dutOn = true;
  bool vertical = false;

  // Level in dBm shown at `freqMHz` with resolution bandwidth `rbwKHz` at time `t` (seconds since
  // power-on); `point` and `sweep` pick the noise jitter.
  double LevelAt(double freqMHz, int rbwKHz, double t, int point, long sweep) const;
  // True when the levels do not depend on time (no jitter, no carrier that comes or goes).
  bool IsSteady() const;
};

// The raw byte of a level on the unit's screen scale: 227 is `refLevelDb` + `attenuatorDb`, one step
// is `dbPerDiv` / 25 dB; clamped to 0..255.
uint8_t RawFromLevel(double levelDbm, double refLevelDb, double attenuatorDb, int dbPerDiv);

}  // namespace emulator
