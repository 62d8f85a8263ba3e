#pragma once
#include <array>
#include <cstdint>

#include "core/fixed_text.h"

// The analyzer's settings as the program mirrors them.
struct AnalyzerSettingsRecord {
  float CenterFreq = 500;   // MHz; also the tuning frequency of EMC steps
  int16_t Span = 1000;      // MHz; 0 = zero span
  float RefLevel = -30;     // dB, without attenuator and unit offset
  float Attenuator = 10;    // dB
  uint8_t DbPerDiv = 10;    // 5 or 10
  int16_t RbwKHz = 400;     // 400, 120 or 9
  uint8_t VideoFilter = 0;  // 1 on, 0 off
  uint8_t ReadMode = 0;     // trace-slot code 0 to 4
  uint8_t MemoryView = 0;   // 0, 1 or 2
  uint8_t SettingsMemoryNo = 1;
  // Elements 1 to SettingsMemoryCount name the memories 0 to count - 1.
  std::array<FixedText<8>, 13> SettingsMemoryNames = DefaultMemoryNames();
  uint8_t SettingsMemoryCount = 10;
  uint8_t TrackGenOn = 0;
  float TrackGenLevel = -50;  // dB
  uint8_t CalcOn = 0;         // average and max hold running in the unit

  static std::array<FixedText<8>, 13> DefaultMemoryNames() {
    std::array<FixedText<8>, 13> names;
    for (int i = 1; i <= 10; ++i) names[i] = QString::number(i - 1);
    return names;
  }
};

extern AnalyzerSettingsRecord AnalyzerSettings;
