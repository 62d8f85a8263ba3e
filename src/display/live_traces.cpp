/*
 * Draws the live analyzer traces and provides the point walks and the steps that end each redraw.
 * DrawTraceStage hands stored-file displays to DrawStoredTraces. DrawLiveTraces enables the
 * buttons, then walks TracePoints points by frequency, or by position in zero span. For each shown
 * trace it draws a segment and raises the recorded peak. The window title is set once, after
 * drawing, and FinishRedraw marks the plot drawn, updates cursors and preview, and releases what
 * limit reading left open.
 */
#include <QDateTime>
#include <array>

#include "core/busy.h"
#include "core/records/records.h"
#include "core/window_services.h"
#include "display/cursors.h"
#include "display/grafik.h"
#include "display/live_walk.h"
#include "display/plot_axes.h"
#include "display/plot_primitives.h"
#include "display/render_stages.h"
#include "display/time_text.h"
#include "platform/draw/palette.h"

namespace {

// Holds references into the TraceStore record, not copies of the arrays or times.
struct LiveTrace {
  const TraceArray& levels;
  bool shown;
  uint8_t colour;
  const char* tag;
  const QDateTime& time;
};

// The fixed order is sample, average, max hold, memory, so within each segment later shown traces
// draw over earlier ones. Memory is shown for ViewB or ViewAB.
std::array<LiveTrace, 4> LiveTraces() {
  const DisplayStateRecord& ds = DisplayState;
  TraceStoreRecord& ts = TraceStore;
  return {{
      {ts.SampleTrace, ds.ViewSample == 1, 2, "   Sam:", ts.SampleTime},
      {ts.AverageTrace, ds.ViewAverage == 1, 9, "   Ave:", ts.AverageTime},
      {ts.MaxHoldTrace, ds.ViewMaxHold == 1, 12, "   Max:", ts.MaxHoldTime},
      {ts.MemoryTrace, ds.ViewB == 1 || ds.ViewAB == 1, 3, "   Mem:", ts.MemoryTime},
  }};
}

// Last point number whose segment can be drawn: the arrays end at index 2048.
int LastDrawablePoint(int32_t points) { return std::min<int32_t>(points, kTraceArraySize - 1); }

// Keeps the highest level seen and its position; a tie keeps the first, and nothing here lowers
// PeakLevel.
void RaisePeak(int16_t level, float position) {
  if (level > DisplayState.PeakLevel) {
    DisplayState.PeakLevel = level;
    DisplayState.PeakPos = position;
  }
}

void DrawSweep(const std::array<LiveTrace, 4>& traces, int32_t n) {
  WalkLiveSweep(n, [&](int k, float fa, float fb) {
    for (const LiveTrace& t : traces) {
      if (!t.shown) continue;
      // Arrays are indexed by point number, so point k's segment starts at element k - 1.
      DrawTraceSegment(fa, t.levels[k - 1], fb, t.levels[k], t.colour);
      RaisePeak(t.levels[k], fb);
    }
  });
}

void DrawZeroSpan(const std::array<LiveTrace, 4>& traces, int32_t n) {
  platform::Surface& plot = Grafik().Picture1()->Surface();
  WalkLiveZeroSpan(n, [&](int k, double xa, double xb) {
    for (const LiveTrace& t : traces) {
      if (!t.shown) continue;
      plot.Line(xa, t.levels[k - 1], xb, t.levels[k], platform::QBColor(t.colour));
      // In zero span the peak position stored is a plot position, not a frequency;
      // Command1_MouseUp relies on this.
      RaisePeak(t.levels[k], static_cast<float>(xb));
    }
  });
}

QString Caption(const std::array<LiveTrace, 4>& traces) {
  QString title;
  for (const LiveTrace& t : traces) {
    if (!t.shown) continue;
    // Only blanks are trimmed, as the fixed tags are padded with blanks.
    qsizetype from = 0;
    // Each shown trace trims the title built so far and appends its tag and time. With only Sample
    // shown, the title keeps the tag's leading blanks. With Sample and Average shown, it becomes
    // "Sam:" and its time, then "   Ave:" and its time.
    qsizetype to = title.size();
    while (from < to && title[from] == u' ') ++from;
    while (to > from && title[to - 1] == u' ') --to;
    title = title.mid(from, to - from) + QString::fromLatin1(t.tag) + LongTimeText(t.time);
  }
  return title;
}

}  // namespace

void WalkLiveSweep(int32_t n, const std::function<void(int k, float fa, float fb)>& step) {
  if (n < 2) return;
  const DisplayStateRecord& ds = DisplayState;
  // Point k sits at StartFreq + width × (k - 1), so point n falls one width short of StopFreq: 0
  // to 100 MHz over 2001 points gives steps of about 0.05 MHz.
  const double width = static_cast<double>(ds.StopFreq - ds.StartFreq) / n;
  // k stops at the last array element even when n is larger.
  const int last = LastDrawablePoint(n);
  for (int k = 2; k <= last; ++k) {
    step(k, static_cast<float>(ds.StartFreq + width * (k - 2)), static_cast<float>(ds.StartFreq + width * (k - 1)));
  }
}

void WalkLiveZeroSpan(int32_t n, const std::function<void(int k, double xa, double xb)>& step) {
  if (n < 2) return;
  const int last = LastDrawablePoint(n);
  for (int k = 2; k <= last; ++k) {
    // The product is int arithmetic; with k at most 2048 the largest is 2047 × 1,000,000, still
    // under the int limit.
    step(k, static_cast<double>((k - 2) * 1000000) / n, static_cast<double>((k - 1) * 1000000) / n);
  }
}

// Each drawing sets the plot's title once, to what it shows: a title emptied in between would
// reach the frame, whose title bar would then be painted twice a redraw.
void DrawTraceStage() {
  if (TraceStore.FileMode != kFileModeLive) {
    DrawStoredTraces();
    return;
  }
  DrawLiveTraces();
}

void DrawLiveTraces() {
  grafik& g = Grafik();
  g.Command1()->setEnabled(true);
  g.Command3()->setEnabled(true);
  if (QLabel* memory = g.Label("Label4")) {
    memory->setText(QStringLiteral("Mem B"));
    memory->repaint();
  }
  // Command2 is enabled only with a nonzero span.
  g.Command2()->setEnabled(AnalyzerSettings.Span > 0);
  g.Picture1()->Surface().SetDrawWidth(1);

  const std::array<LiveTrace, 4> traces = LiveTraces();
  const int32_t n = TraceStore.TracePoints;
  // With fewer than two points nothing is drawn, but the title is still set.
  if (n >= 2) {
    if (AnalyzerSettings.Span > 0) DrawSweep(traces, n);
    else DrawZeroSpan(traces, n);
  }
  g.setWindowTitle(Caption(traces));
}

void FinishRedraw() {
  DisplayState.PlotCleared = 1;
  UpdateCursors();
  CallService(WindowServices.DrawPreviewPage);
  DisplayState.Drawing = 0;
  // Releases the recordset and file database that ReadLimitPoints kept in DatabaseState.
  DatabaseState.ScratchRs.reset();
  DatabaseState.ViewFileDb.reset();
  BusyOff();
}
