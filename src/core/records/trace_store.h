#pragma once
#include <QDateTime>
#include <array>
#include <cstdint>

#include "core/fixed_text.h"

// Elements 0 to 2048 of a trace array; points 1 to TracePoints are used.
inline constexpr int kTraceArraySize = 2049;
using TraceArray = std::array<int16_t, kTraceArraySize>;

// The traces and the measurement they belong to. Levels are LevelCount (dB x 2.5).
struct TraceStoreRecord {
  int32_t TracePoints = 2001;
  TraceArray RawTrace{};
  TraceArray SampleTrace{};
  TraceArray AverageTrace{};
  TraceArray MaxHoldTrace{};
  TraceArray MemoryTrace{};  // memory B and A-B
  QDateTime SampleTime;
  QDateTime AverageTime;
  QDateTime MaxHoldTime;
  QDateTime MemoryTime;
  QDateTime QPeakTime;
  // Level range of the data; 1000 / -1000 = no data.
  int16_t GrafikMin = 1000;
  int16_t GrafikMax = -1000;
  QDateTime MeasureDate;
  FixedText<80> Headline{"Ralvik Instruments"};
  FixedText<800> Notes{" "};
  FixedText<200> MeasFilePath;
  FixedText<4> FileExtension{".mes"};  // ".emc" in EMC mode
  uint8_t FileMode = 0;                // the plot shows a stored file
  uint8_t MeasMode = 0;                // 0 analyzer, 1 EMC stepped, 2 EMC sweep and step
};

extern TraceStoreRecord TraceStore;
