#pragma once
#include <QDateTime>
#include <array>
#include <cstdint>

#include "core/fixed_text.h"
#include "core/records/correction_gap.h"

// Elements 0 to 2048 of a trace array; points 1 to TracePoints are used.
inline constexpr int kTraceArraySize = 2049;
using TraceArray = std::array<int16_t, kTraceArraySize>;

// MeasMode: the working mode, also the `mode` stored in setting.def and in a file's Settings row.
inline constexpr uint8_t kMeasModeAnalyzer = 0;      // Normal mode: the analyzer panels
inline constexpr uint8_t kMeasModeStepped = 1;       // EMC stepped test
inline constexpr uint8_t kMeasModeSweepAndStep = 2;  // EMC sweep-and-step test

// FileMode: what the plot shows.
inline constexpr uint8_t kFileModeLive = 0;    // the live traces
inline constexpr uint8_t kFileModeStored = 1;  // a stored measurement or result file

// Characters of the page headline, as the record and a file's Settings row hold it.
inline constexpr int kHeadlineWidth = 80;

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
  // What each live trace was read without: set when it is read, empty once it is read with its
  // correction or cleared. A file of the traces lacks what they lack.
  CorrectionGap SampleGap;
  CorrectionGap AverageGap;
  CorrectionGap MaxHoldGap;
  CorrectionGap MemoryGap;
  // Level range of the data; 1000 / -1000 = no data.
  int16_t GrafikMin = 1000;
  int16_t GrafikMax = -1000;
  QDateTime MeasureDate;
  FixedText<kHeadlineWidth> Headline{"Ralvik Instruments"};
  FixedText<800> Notes{" "};
  FixedText<200> MeasFilePath;
  FixedText<4> FileExtension{".mes"};  // ".emc" in EMC mode
  uint8_t FileMode = kFileModeLive;
  uint8_t MeasMode = kMeasModeAnalyzer;
};

extern TraceStoreRecord TraceStore;
