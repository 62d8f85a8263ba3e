/*
 * Converts a received raw trace into corrected level counts and files it under the live trace that
 * CorrectionCache.TraceSlot selects. RawToLevelCount scales each point's raw byte.
 * CalcLossCorrection then gives the loss correction at that point's frequency. The correction,
 * less the distance term, is added at 2.5 counts per dB, with rounding and saturation. The results
 * overwrite RawTrace and the destination trace, whose time and correction gap are stamped
 * afterwards. UpdateLevelRange then widens GrafikMin/GrafikMax around the new levels.
 */
#include "link/trace_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/records/analyzer_settings.h"
#include "core/records/correction_cache.h"
#include "core/records/correction_setup.h"
#include "core/records/display_state.h"
#include "core/records/limit_selection.h"
#include "core/records/trace_store.h"
#include "core/conversions.h"
#include "core/level_math.h"
#include "link/link_exchange.h"
#include "link/loss_correction.h"
#include "link/point_tables.h"
#include "platform/clock.h"

namespace {

constexpr int kReferenceRaw = 227;

// A level beyond the int16 range is held at its end.
int16_t Saturate(double value) {
  // NaN becomes 0; infinities and other out-of-range values clamp to -32768 or 32767.
  if (std::isnan(value)) return 0;
  constexpr double lo = std::numeric_limits<int16_t>::min();
  constexpr double hi = std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(std::clamp(value, lo, hi));
}

int16_t SaturateRounded(double value) {
  // When CIntChecked yields a value it is used; otherwise the value is clamped instead.
  if (auto v = CIntChecked(value)) return *v;
  return Saturate(value);
}

int16_t SaturateTruncated(double value) {
  if (auto v = FixIntChecked(value)) return *v;
  return Saturate(value);
}

struct Destination {
  TraceArray* trace;
  QDateTime* time;
  CorrectionGap* gap;
};

// Slots 1 and 2 share the memory trace; any slot other than 1 to 4 goes to the sample trace.
Destination DestinationOf(uint8_t slot) {
  TraceStoreRecord& t = TraceStore;
  switch (slot) {
    case 3:
      return {&t.AverageTrace, &t.AverageTime, &t.AverageGap};
    case 4:
      return {&t.MaxHoldTrace, &t.MaxHoldTime, &t.MaxHoldGap};
    case 1:
    case 2:
      return {&t.MemoryTrace, &t.MemoryTime, &t.MemoryGap};
    default:
      return {&t.SampleTrace, &t.SampleTime, &t.SampleGap};
  }
}

}  // namespace

int16_t RawToLevelCount(int raw) {
  const AnalyzerSettingsRecord& s = AnalyzerSettings;
  // Example: with DbPerDiv 10, Attenuator 10 and RefLevel -20, raw 227 gives (10 - 20) * 2.5 = -25
  // counts, and raw 237 adds 10 more, giving -15.
  const double base = (raw - kReferenceRaw) * (static_cast<double>(s.DbPerDiv) / 10.0) +
                      (static_cast<double>(s.Attenuator) + static_cast<double>(s.RefLevel)) * 2.5;
  return SaturateTruncated(base);
}

float DistanceTerm() {
  const float config = CorrectionSetup.ConfigDist;
  const float limit = LimitSelection.MaxLimitDist;
  // The !(x > 0) tests also reject NaN distances; equal distances give 0 without taking a log.
  if (CorrectionSetup.CorrectionOn != 1 || !(config > 0) || !(limit > 0) || config == limit) return 0;
  const double ratio = static_cast<double>(limit) / static_cast<double>(config);
  return static_cast<float>(20.0 * Log10Clamped(ratio));
}

void ConvertRawTrace() {
  TraceStoreRecord& t = TraceStore;
  int low = t.GrafikMin;
  int high = t.GrafikMax;
  ResetLossSegments();
  LinkDoEvents();

  const float distance = DistanceTerm();
  // Clamping to kTraceArraySize - 1 keeps i, which starts at 1, below kTraceArraySize; index 0 is
  // never written.
  const int points = std::clamp<int>(t.TracePoints, 0, kTraceArraySize - 1);
  const Destination destination = DestinationOf(CorrectionCache.TraceSlot);
  const double start = DisplayState.StartFreq;
  // Point i lies at start + i * step, so the last point falls on StopFreq. Example: 0 to 1000 over
  // 2001 points gives a step of about 0.49975.
  const double step = points > 0 ? (static_cast<double>(DisplayState.StopFreq) - start) / points : 0;
  for (int i = 1; i <= points; ++i) {
    const int16_t base = RawToLevelCount(t.RawTrace[i]);
    const float f = static_cast<float>(step * i + start);
    CalcLossCorrection(f);
    // The cache is left holding the correction less the distance term.
    CorrectionCache.LossCorrection = CorrectionCache.LossCorrection - distance;
    // A correction of 4 dB adds 4 * 2.5 = 10 counts to the base level.
    const int16_t v = SaturateRounded(base + static_cast<double>(CorrectionCache.LossCorrection) * 2.5);
    t.RawTrace[i] = v;
    (*destination.trace)[i] = v;
    low = std::min<int>(low, v);
    high = std::max<int>(high, v);
  }
  *destination.time = platform::CurrentClock().Now();
  *destination.gap = LastReadCorrectionGap();
  // Both lie within the int16 range: they start at GrafikMin and GrafikMax and take int16 levels.
  UpdateLevelRange(static_cast<int16_t>(low), static_cast<int16_t>(high));
}

void UpdateLevelRange(int16_t lowest, int16_t highest) {
  TraceStoreRecord& t = TraceStore;
  // Example from ConvertRawTrace, with GrafikMin -100: a lowest level of -100 gives low -110, only
  // 10 away, so GrafikMin stays. A lowest level of -105 gives -115, 15 away, so GrafikMin becomes
  // -115.
  const int low = lowest - 10;
  const int high = highest + 10;
  if (std::abs(t.GrafikMin - low) > 10) t.GrafikMin = Saturate(low);
  if (std::abs(t.GrafikMax - high) > 10) t.GrafikMax = Saturate(high);
  const int width = std::abs(t.GrafikMax - t.GrafikMin);
  // Example: GrafikMin -115 and GrafikMax -40 are 75 apart, so GrafikMax rises by 25 to -15.
  if (width < 100) t.GrafikMax = Saturate(t.GrafikMax + 100 - width);
}
