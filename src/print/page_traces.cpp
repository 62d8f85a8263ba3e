/*
 * Draws the stored traces and the live traces of a page onto a surface, with a line width set by
 * the target: 3 on the printer, 1 in the preview. Stored traces go through StoredColumnDrawing and
 * WalkStoredTraces. Live traces are drawn as segments between neighbouring points, and each shown
 * trace draws its segment in its own colour.
 */
#include "print/page_steps.h"

#include "core/records/records.h"
#include "display/live_walk.h"
#include "display/stored_column_drawing.h"
#include "display/stored_traces.h"
#include "platform/draw/surface.h"
#include "print/page_target.h"
#include "storage/stored_rows.h"

namespace {

// Printer pages get lines three units wide and the preview gets lines one unit wide.
int TraceWidth(const PageTarget& target) { return target.IsPrinter() ? 3 : 1; }

}  // namespace

void PageStoredTraces(PageTarget& target, platform::Surface& s, StoredRows& rows) {
  s.SetDrawWidth(TraceWidth(target));
  StoredColumnDrawing draw(s, PageColour);
  WalkStoredTraces(rows, StoredDrawingFor(TraceStore.MeasMode, AnalyzerSettings.Span), StoredGroupSize(),
                   TraceStore.TracePoints, draw.Drawing());
}

void PageLiveTraces(PageTarget& target, platform::Surface& s) {
  s.SetDrawWidth(TraceWidth(target));
  const DisplayStateRecord& ds = DisplayState;
  const TraceStoreRecord& ts = TraceStore;
  // Each live trace is listed with whether the display shows it and its colour number for
  // PageColour. The memory trace shows when either ViewB or ViewAB is 1.
  const struct {
    const TraceArray& levels;
    bool shown;
    uint8_t colour;
  } traces[] = {{ts.SampleTrace, ds.ViewSample == 1, 2},
                {ts.AverageTrace, ds.ViewAverage == 1, 9},
                {ts.MaxHoldTrace, ds.ViewMaxHold == 1, 12},
                {ts.MemoryTrace, ds.ViewB == 1 || ds.ViewAB == 1, 3}};
  const int32_t n = ts.TracePoints;
  // Stepped mode or a positive span is walked as a sweep through PageTraceSegment. Otherwise the
  // walk is zero span with plain lines.
  if (ts.MeasMode == kMeasModeStepped || AnalyzerSettings.Span > 0) {
    WalkLiveSweep(n, [&](int k, float fa, float fb) {
      for (const auto& t : traces) {
        // Each segment joins point k-1 to point k of the trace.
        if (t.shown) PageTraceSegment(s, fa, t.levels[size_t(k - 1)], fb, t.levels[size_t(k)], t.colour);
      }
    });
  } else {
    WalkLiveZeroSpan(n, [&](int k, double xa, double xb) {
      for (const auto& t : traces) {
        if (t.shown) s.Line(xa, t.levels[size_t(k - 1)], xb, t.levels[size_t(k)], PageColour(t.colour));
      }
    });
  }
}
