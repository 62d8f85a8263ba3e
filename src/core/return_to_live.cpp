/*
 * Switches the plot back to the live traces, emptying them when it had shown a stored file.
 */
#include "core/return_to_live.h"

#include "core/records/display_state.h"
#include "core/records/trace_store.h"

void EmptyLiveTraces() {
  TraceStoreRecord& ts = TraceStore;
  for (int k = 1; k <= 2001; ++k) {
    ts.SampleTrace[size_t(k)] = 0;
    ts.AverageTrace[size_t(k)] = 0;
    ts.MaxHoldTrace[size_t(k)] = 0;
    ts.MemoryTrace[size_t(k)] = 0;
  }
  for (CorrectionGap* gap : {&ts.SampleGap, &ts.AverageGap, &ts.MaxHoldGap, &ts.MemoryGap}) *gap = {};
  DisplayState.PeakPos = 0;
  DisplayState.PeakLevel = -1000;
}

void ReturnToLiveTraces() {
  TraceStoreRecord& ts = TraceStore;
  if (ts.FileMode == kFileModeLive) return;
  EmptyLiveTraces();
  // Zero points means no live trace is drawn until the next read sets the count.
  ts.TracePoints = 0;
  ts.FileMode = kFileModeLive;
}
