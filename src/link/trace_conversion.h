#pragma once
#include <cstdint>

// Turns the raw level bytes in TraceStore.RawTrace (points 1 to TracePoints) into LevelCount
// values on the scale of RefLevel, Attenuator and DbPerDiv, adds the loss/gain correction at each
// point's frequency less the distance term, and stores them in RawTrace and in the live trace
// that CorrectionCache.TraceSlot chooses, with its time and what the point tables lack
// (LastReadCorrectionGap). Widens the level range to the new data (UpdateLevelRange).
void ConvertRawTrace();

// Widens GrafikMin/GrafikMax to 10 counts beyond the lowest and highest level where one lay
// outside them (the trackers start at GrafikMin and GrafikMax), and to a span of at least 100
// counts (40 dB); never narrows the range.
void UpdateLevelRange(int16_t lowest, int16_t highest);

// The LevelCount of raw byte `raw` before correction: truncated toward zero (byte 227 is the
// reference line RefLevel + Attenuator, one step DbPerDiv / 25 dB).
int16_t RawToLevelCount(int raw);

// The distance term in dB subtracted from every corrected point of a trace and of an EMC dwell
// block: 20 log10(MaxLimitDist / ConfigDist) while the correction is on and both distances are
// set and differ, else 0 (a ratio below 1e-10 counts as 1e-10, -200 dB).
float DistanceTerm();
