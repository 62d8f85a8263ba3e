/*
 * Produces the positions of the frequency and level grids by calling back once per line or label.
 * The linear walk splits StartFreq to StopFreq into ten equal steps, and the log walk steps k ×
 * decade through successive decades up to LogAxisStop. The level walk goes up and down from the
 * reference level in steps of one division.
 */
#include "display/grid_walk.h"

#include <cmath>
#include <optional>

#include "core/conversions.h"
#include "core/records/records.h"

void WalkLinearFrequencyGrid(const FrequencyGridLineFn& line, const FrequencyLabelFn& label) {
  const DisplayStateRecord& ds = DisplayState;
  // A range reaching below 0 MHz marks 0 MHz instead of labelling its start.
  if (ds.StartFreq < 0) line(0.0f, FrequencyGridLine::ZeroMark);
  else label(ds.StartFreq);
  const double width = static_cast<double>(ds.StopFreq) - ds.StartFreq;
  for (int k = 1; k <= 9; ++k) {
    // The width is computed in double, and a division that does not fit a float is skipped. From 0
    // to 100, the lines fall at 10, 20, …, 90.
    const std::optional<float> f = CSngChecked(ds.StartFreq + width * k / 10.0);
    if (!f) continue;
    line(*f, FrequencyGridLine::Step);
    label(*f);
  }
  label(ds.StopFreq);
}

void WalkLogFrequencyGrid(const FrequencyGridLineFn& line, const FrequencyLabelFn& label) {
  const DisplayStateRecord& ds = DisplayState;
  const float stop = ds.LogAxisStop;
  float d = ds.LogAxisDecade;
  // The first multiplier is the truncated quotient, so a start of 30 with decade 10 gives k0 = 3.
  // A quotient outside int16 ends the walk without any line or label.
  const std::optional<int16_t> first = TruncateChecked<int16_t>(ds.LogAxisStart / d);
  if (!first) return;
  int k0 = *first;
  label(ds.LogAxisStart);
  float f = 0;
  for (;;) {
    for (int k = k0; k <= 9; ++k) {
      f = d * static_cast<float>(k);
      if (f < stop) line(f, FrequencyGridLine::Step);
    }
    d = d * 10.0f;
    // Once the decade overflows to infinity there is nothing further to mark.
    if (!std::isfinite(d)) break;
    if (d < stop) {
      line(d, FrequencyGridLine::Decade);
      label(d);
    }
    // Later decades start at 2, because 1 × decade is the boundary just drawn.
    k0 = 2;
    // f is 9 × the previous decade here, so the walk ends once a whole decade reached the stop.
    if (!(f < stop)) break;
  }
  label(stop);
}

void WalkLevelGrid(const std::function<void(float y)>& line) {
  const float top = TraceStore.GrafikMax;
  const float bottom = TraceStore.GrafikMin;
  const float step = 2.5f * static_cast<float>(AnalyzerSettings.DbPerDiv);
  // Without a step or a range there are no divisions to mark.
  if (!(step > 0) || !std::isfinite(step) || !(bottom < top)) return;
  // The reference in plot units: RefLevel -20 with Attenuator 10 gives -25.
  const float reference = (AnalyzerSettings.RefLevel + AnalyzerSettings.Attenuator) * 2.5f;
  if (!std::isfinite(reference)) return;
  // A reference far off the range must not make the loops crawl, nor one that no longer moves.
  constexpr int kMostLines = 1 << 17;
  // When the reference is at or under the top, lines go up from it to the top, then down from one
  // step below it to the bottom; otherwise the walk goes from the top down.
  if (reference <= top) {
    int n = 0;
    for (float y = reference; y <= top && n < kMostLines; y += step, ++n) {
      line(y);
      // At large magnitudes a float step can vanish, and the walk stops there instead of spinning.
      if (y + step == y) break;
    }
    n = 0;
    for (float y = reference - step; y >= bottom && n < kMostLines; y -= step, ++n) {
      line(y);
      if (y - step == y) break;
    }
  } else {
    for (float y = top; y >= bottom; y -= step) {
      line(y);
      if (y - step == y) break;
    }
  }
}
