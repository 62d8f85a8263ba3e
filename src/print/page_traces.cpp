#include "core/records/records.h"
#include "display/live_walk.h"
#include "display/stored_rows.h"
#include "display/stored_traces.h"
#include "platform/draw/surface.h"
#include "print/page_steps.h"
#include "print/page_target.h"

namespace {

int TraceWidth(const PageTarget& target) { return target.IsPrinter() ? 3 : 1; }

}  // namespace

void PageStoredTraces(PageTarget& target, platform::Surface& s) {
  s.SetDrawWidth(TraceWidth(target));
  StoredRows rows;
  if (!OpenViewFileRows(rows)) return;

  StoredTraceDrawing draw;
  draw.segment = [&s](const StoredPoint& p, const StoredPoint& q, StoredColumn c, uint8_t colour) {
    PageTraceSegment(s, p.frequency, p.level[c], q.frequency, q.level[c], colour);
  };
  draw.stick = [&s](float f, int16_t from, int16_t to, uint8_t colour) { PageLevelStick(s, f, from, to, colour); };
  draw.line = [&s](double xa, int16_t ya, double xb, int16_t yb, uint8_t colour) {
    s.Line(xa, ya, xb, yb, PageColour(colour));
  };
  WalkStoredTraces(rows, StoredDrawingFor(TraceStore.MeasMode, AnalyzerSettings.Span), StoredGroupSize(),
                   TraceStore.TracePoints, draw);
}

void PageLiveTraces(PageTarget& target, platform::Surface& s) {
  s.SetDrawWidth(TraceWidth(target));
  const DisplayStateRecord& ds = DisplayState;
  const TraceStoreRecord& ts = TraceStore;
  const struct {
    const TraceArray& levels;
    bool shown;
    uint8_t colour;
  } traces[] = {{ts.SampleTrace, ds.ViewSample == 1, 2},
                {ts.AverageTrace, ds.ViewAverage == 1, 9},
                {ts.MaxHoldTrace, ds.ViewMaxHold == 1, 12},
                {ts.MemoryTrace, ds.ViewB == 1 || ds.ViewAB == 1, 3}};
  const int32_t n = ts.TracePoints;
  if (ts.MeasMode == 1 || AnalyzerSettings.Span > 0) {
    WalkLiveSweep(n, [&](int k, float fa, float fb) {
      for (const auto& t : traces) {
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
