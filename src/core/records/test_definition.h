#pragma once
#include <cstdint>

#include "core/fixed_text.h"
#include "core/records/name_width.h"

// EmcMode: how a test runs, also the `mode` field of its row in the main database.
inline constexpr uint8_t kEmcModeSweepAndStep = 0;
inline constexpr uint8_t kEmcModeStepped = 1;

// The EMC test definition loaded for the next or current run.
struct TestDefinitionRecord {
  FixedText<kNameWidth> TestName;  // lookups use it trimmed
  uint8_t PeakOn = 0;              // peak detector
  uint8_t QuasiPeakOn = 0;         // simulated quasi-peak detector
  uint8_t AverageOn = 0;           // average detector
  int16_t HorizontalEnabled = 0;   // -1: the horizontal polarisation (line L) is measured
  int16_t VerticalEnabled = 0;     // -1: the vertical polarisation (line N) is measured
  float LevelDist = 0;             // dB subtracted from the swept level before the limit comparison
  uint8_t EmcMode = kEmcModeSweepAndStep;
  int16_t MeasTime = 0;            // seconds of dwell per 5-MHz segment of a sweep-and-step pass
  uint8_t LimitReference = 0;      // 0 the peak (max-hold) line, any other value the average line
  uint8_t AmbientEnabled = 1;      // an ambient pass precedes the signal pass of each polarisation
};

extern TestDefinitionRecord TestDefinition;
