/*
 * Maps frequencies in MHz to plot positions 0 to 1,000,000 and back, on a linear axis from
 * StartFreq to StopFreq or on a logarithmic one. The logarithmic mappings read the decade-rounded
 * bounds that ComputeLogAxisBounds stores in DisplayState, so they follow its latest run.
 * Positions that cannot be computed come back empty rather than as infinities.
 */
#include "display/plot_axes.h"

#include <cmath>

#include "core/level_math.h"
#include "core/records/records.h"

namespace {

// Decade logarithm of a frequency in kHz; the product is formed in single precision.
double KiloLog(float mhz) {
  const float khz = 1000.0f * mhz;
  return Log10Clamped(static_cast<double>(khz));
}

std::optional<double> Finite(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

}  // namespace

bool IsZeroSpan() { return TraceStore.MeasMode == kMeasModeAnalyzer && AnalyzerSettings.Span == 0; }

bool ComputeLogAxisBounds() {
  DisplayStateRecord& ds = DisplayState;
  const float start = ds.StartFreq;
  const float stop = ds.StopFreq;
  ds.LogAxisStart = 0;
  ds.LogAxisStop = 0;
  ds.LogAxisDecade = 0.001f;
  float d = 0.001f;
  if (!std::isfinite(start) || !std::isfinite(stop)) return false;

  // A start at or below 0.002 MHz takes the smallest step, 0.001, and the decade stays 0.001.
  if (!(start > 0.002f)) {
    ds.LogAxisStart = 0.001f;
  } else {
    for (;;) {
      // Finds the first multiple k·d above start and takes the step below it. For start 35 MHz, d
      // grows from 0.001 to 10, and 4 × 10 = 40 > 35 gives start 30 and decade 10.
      for (int k = 1; k <= 9; ++k) {
        const float kd = static_cast<float>(k) * d;
        if (kd > start) {
          ds.LogAxisStart = k == 1 ? d : static_cast<float>(k - 1) * d;
          ds.LogAxisDecade = d;
          break;
        }
      }
      if (ds.LogAxisStart != 0) break;
      d = d * 10.0f;
      // Gives up once the decade overflows, rather than looping forever.
      if (!std::isfinite(d)) return false;
    }
  }
  // Continues from the decade where the start was found and takes the first k·d above stop. For
  // stop 350 MHz from d = 10, d steps to 100 and k = 4 gives 400.
  for (;;) {
    for (int k = 1; k <= 9; ++k) {
      const float kd = static_cast<float>(k) * d;
      if (kd > stop) {
        ds.LogAxisStop = kd;
        break;
      }
    }
    if (ds.LogAxisStop != 0) break;
    d = d * 10.0f;
    if (!std::isfinite(d)) return false;
  }
  return true;
}

std::optional<double> LinearPosition(float f) {
  const double start = DisplayState.StartFreq;
  const double width = static_cast<double>(DisplayState.StopFreq) - start;
  if (!(width != 0.0) || !std::isfinite(width)) return std::nullopt;
  // Truncated toward zero: StartFreq 0, StopFreq 3 and f = 1 give 333333.
  return Finite(std::trunc((static_cast<double>(f) - start) * kPlotWidth / width));
}

std::optional<double> LogPosition(float f) {
  const double low = KiloLog(DisplayState.LogAxisStart);
  const double range = KiloLog(DisplayState.LogAxisStop) - low;
  if (!(range != 0.0) || !std::isfinite(range)) return std::nullopt;
  // Logarithms are taken in kHz, so the smallest bound, 0.001 MHz, has logarithm 0.
  return Finite((KiloLog(f) - low) * (kPlotWidth / range));
}

std::optional<double> FrequencyPosition(float f) {
  return DisplayState.LogAxis != 0 ? LogPosition(f) : LinearPosition(f);
}

std::optional<double> PositionFromZero(float f) {
  if (DisplayState.LogAxis != 0 && f == 0.0f) return 0.0;
  return FrequencyPosition(f);
}

float PositionFrequency(double x) {
  const DisplayStateRecord& ds = DisplayState;
  if (IsZeroSpan()) return ds.StartFreq;
  if (ds.LogAxis != 0) {
    const double low = KiloLog(ds.LogAxisStart);
    // The exponent is summed in single precision, then raised and divided back to MHz. With bounds
    // 1 and 1000 MHz (logs 3 and 6), x = 500000 gives 10^4.5 kHz, about 31.6 MHz.
    const float base = static_cast<float>(low);
    const float offset = static_cast<float>(x * (KiloLog(ds.LogAxisStop) - low) / kPlotWidth);
    const float exponent = base + offset;
    return static_cast<float>(std::pow(10.0, static_cast<double>(exponent)) / 1000.0);
  }
  return static_cast<float>(ds.StartFreq +
                            (static_cast<double>(ds.StopFreq) - ds.StartFreq) * x / kPlotWidth);
}
