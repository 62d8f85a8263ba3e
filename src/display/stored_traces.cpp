/*
 * Draws the traces of the file on display into the plot window. DrawStoredTraces sets up the
 * window and opens the file's rows in frequency order. It picks a drawing kind from the
 * measurement mode and span, then hands the rows to WalkStoredTraces with a StoredColumnDrawing
 * bound to the plot surface. The walk reads the rows once, forward, and calls the drawing's
 * segment, stick or line function for each trace the view switches show. Which traces are shown,
 * the colours and the ambient threshold for sticks all come from DisplayState as it stands during
 * the walk.
 */
#include "display/stored_traces.h"

#include <array>
#include <memory>

#include "core/conversions.h"
#include "core/records/records.h"
#include "display/grafik.h"
#include "display/plot_primitives.h"
#include "display/render_stages.h"
#include "display/stored_column_drawing.h"
#include "display/time_text.h"
#include "platform/db/database.h"
#include "platform/draw/palette.h"
#include "storage/displayed_file.h"
#include "storage/stored_rows.h"

namespace {

struct StoredTrace {
  StoredColumn column;
  bool shown;
  uint8_t colour;
  bool segmentLine;  // drawn as a line in segment drawing and zero-span drawing
};

// Memory shows when either ViewB or ViewAB is 1; the colours are palette indices that the drawing
// turns into colours.
std::array<StoredTrace, 5> LineTraces() {
  const DisplayStateRecord& ds = DisplayState;
  return {{{kSample, ds.ViewSample == 1, 2, true},
           {kAverage, ds.ViewAverage == 1, 9, true},
           {kMaxHold, ds.ViewMaxHold == 1, 12, true},
           {kQPeak, ds.ViewQPeak == 1, 5, true},
           {kMemory, ds.ViewB == 1 || ds.ViewAB == 1, 3, true}}};
}

// Forms the point after P: the next row, or with thinning the next `group` rows (fewer at the
// end) with each level the group's highest and the frequency of its last row.
bool NextPoint(StoredRows& rows, int group, StoredPoint& q) {
  // Only this first read decides the result, so a short final group still yields a point. For
  // example, a group of 3 with MaxHold 10, 14 and 12 gives 14 at the third row's frequency.
  if (!rows.Next(q)) return false;
  StoredPoint row;
  for (int i = 1; i < group && rows.Next(row); ++i) {
    q.frequency = row.frequency;
    for (int c = 0; c < kStoredColumns; ++c) q.level[size_t(c)] = std::max(q.level[size_t(c)], row.level[size_t(c)]);
  }
  return true;
}

void UpdateDecimationFactor(int64_t rows) {
  uint8_t factor = DisplayState.DecimationFactor;
  // When the row count's factor does not fit a byte, DecimationFactor keeps its previous value.
  if (DecimationFactorFor(rows, factor)) DisplayState.DecimationFactor = factor;
}

void SegmentDrawing(StoredRows& rows, int group, const StoredTraceDrawing& draw) {
  const std::array<StoredTrace, 5> traces = LineTraces();
  StoredPoint p;
  StoredPoint q;
  // The first point is a single row, not a group; grouping starts with q. A one-row file draws
  // nothing here.
  if (!rows.Next(p)) return;
  while (NextPoint(rows, group, q)) {
    for (const StoredTrace& t : traces) {
      if (t.shown) draw.segment(p, q, t.column, t.colour);
    }
    p = q;
  }
}

// The level above which a candidate's detector levels get a stick.
std::optional<int16_t> StickThreshold(const StoredPoint& p) {
  const DisplayStateRecord& ds = DisplayState;
  // With ambient calculation on, the higher enabled ambient level plus the margin in counts is the
  // threshold. For example, AmbientH 100 and a margin of 6 dB (15 counts) give 115.
  int threshold = -10000;
  if (ds.AmbientHorizontalOn == 1 && ds.AmbientCalcOn == 1) threshold = p.level[kAmbientH];
  if (ds.AmbientVerticalOn == 1 && ds.AmbientCalcOn == 1 && p.level[kAmbientV] > threshold)
    threshold = p.level[kAmbientV];
  if (ds.AmbientCalcOn == 1) {
    const std::optional<int16_t> margin = CIntChecked(2.5 * ds.AmbientMargin);
    if (!margin) return std::nullopt;
    threshold += *margin;
  }
  // Outside int16 no point gets sticks, because an empty threshold skips them.
  if (threshold < INT16_MIN || threshold > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(threshold);
}

void StickDrawing(StoredRows& rows, int group, const StoredTraceDrawing& draw) {
  const DisplayStateRecord& ds = DisplayState;
  const bool memory = ds.ViewB == 1 || ds.ViewAB == 1;
  const bool ambient = ds.ViewAmbient == 1;
  const struct {
    StoredColumn column;
    bool shown;
    uint8_t colour;
  } sticks[] = {{kMaxHold, ds.ViewMaxHold == 1, 12},
                {kQPeak, ds.ViewQPeak == 1, 5},
                {kAverage, ds.ViewAverage == 1, 9}};
  StoredPoint p;
  StoredPoint q;
  if (!rows.Next(p)) return;
  // Runs once more after the last point so that point still gets its sticks; only the lines need a
  // following point.
  for (;;) {
    const bool hasNext = NextPoint(rows, group, q);
    if (hasNext) {
      if (memory) draw.segment(p, q, kMemory, 3);
      if (ds.AmbientHorizontalOn == 1 && ambient) draw.segment(p, q, kAmbientH, 7);
      if (ds.AmbientVerticalOn == 1 && ambient) draw.segment(p, q, kAmbientV, 6);
    }
    const std::optional<int16_t> threshold = StickThreshold(p);
    // A point whose sample level is not above zero gets no sticks.
    if (threshold && p.level[kSample] > 0) {
      for (const auto& s : sticks) {
        const int16_t level = p.level[s.column];
        if (s.shown && level > *threshold)
          draw.stick(p.frequency, TraceStore.GrafikMin, level, s.colour);
      }
    }
    if (!hasNext) break;
    p = q;
  }
}

void ZeroSpanDrawing(StoredRows& rows, int64_t count, const StoredTraceDrawing& draw) {
  const std::array<StoredTrace, 5> traces = LineTraces();
  StoredPoint a;
  StoredPoint b;
  if (!rows.Next(a)) return;
  // Rows are never grouped here. With count 4, rows 0 to 3 sit at 0, 250000, 500000 and 750000.
  for (int64_t j = 0; rows.Next(b); ++j) {
    const double xa = ZeroSpanRowPosition(j, count);
    const double xb = ZeroSpanRowPosition(j + 1, count);
    for (const StoredTrace& t : traces) {
      if (t.shown)
        draw.line(xa, a.level[t.column], xb, b.level[t.column], t.colour);
    }
    a = b;
  }
}

}  // namespace

StoredDrawingKind StoredDrawingFor(uint8_t measMode, int16_t span) {
  // Stepped is always swept. Sweep-and-step is a result drawing whatever the span. Any other mode
  // is swept only with a positive span, else zero span.
  if (measMode == kMeasModeStepped || (measMode != kMeasModeSweepAndStep && span > 0)) return StoredDrawingKind::Swept;
  if (measMode == kMeasModeSweepAndStep) return StoredDrawingKind::Result;
  return StoredDrawingKind::ZeroSpan;
}

int StoredGroupSize() {
  const DisplayStateRecord& ds = DisplayState;
  // For example, 4000 rows give factor 8 and so groups of 9 rows; factors up to 5 draw every row.
  return ds.Economic == 1 && ds.DecimationFactor > 5 ? ds.DecimationFactor + 1 : 1;
}

void WalkStoredTraces(StoredRows& rows, StoredDrawingKind kind, int group, int64_t zeroSpanPoints,
                      const StoredTraceDrawing& draw) {
  switch (kind) {
    case StoredDrawingKind::Swept: SegmentDrawing(rows, group, draw); break;
    case StoredDrawingKind::Result: StickDrawing(rows, group, draw); break;
    case StoredDrawingKind::ZeroSpan: ZeroSpanDrawing(rows, zeroSpanPoints, draw); break;
  }
}

bool OpenViewFileRows(StoredRows& rows) {
  DatabaseStateRecord& dbs = DatabaseState;
  dbs.ScratchRs.reset();
  dbs.ViewFileDb = std::make_shared<platform::Database>();
  platform::Database& file = *dbs.ViewFileDb;
  const bool opened = file.Open(TraceStore.MeasFilePath.TrimmedRight(), true);
  const bool read = opened && rows.Open(file);
  // The noted error is the rows' when the file opened, else the file's.
  NoteDisplayedFileRead(read, opened ? rows.LastError() : file.LastError());
  return read;
}

bool DecimationFactorFor(int64_t rows, uint8_t& factor) {
  const std::optional<uint8_t> f = CByteChecked(static_cast<double>(rows) / 500.0);
  if (!f) return false;
  factor = *f;
  return true;
}

double ZeroSpanRowPosition(int64_t j, int64_t rows) {
  // An empty file puts every position at 0 instead of dividing by zero.
  if (rows <= 0) return 0;
  return static_cast<double>(j * 1000000) / static_cast<double>(rows);
}

void DrawStoredTraces() {
  grafik& g = Grafik();
  g.Command1()->setEnabled(false);
  g.Command2()->setEnabled(false);
  g.Command3()->setEnabled(false);
  g.setWindowTitle(QStringLiteral("Measure date: ") + GeneralDateText(TraceStore.MeasureDate));
  if (QLabel* memory = g.Label("Label4")) {
    memory->setText(TraceStore.MeasMode == kMeasModeAnalyzer ? QStringLiteral("Mem B") : QStringLiteral("Sweep"));
    memory->repaint();
  }
  g.Picture1()->Surface().SetDrawWidth(1);

  StoredRows rows;
  if (!OpenViewFileRows(rows)) return;

  const StoredDrawingKind kind = StoredDrawingFor(TraceStore.MeasMode, AnalyzerSettings.Span);
  // This runs before StoredGroupSize reads the factor, so grouping follows this file's row count.
  if (kind != StoredDrawingKind::ZeroSpan) UpdateDecimationFactor(rows.Count());
  // Strokes gathered during the walk reach the surface when plot is destroyed at the end of this
  // function.
  StoredColumnDrawing plot(g.Picture1()->Surface(), [](uint8_t c) { return platform::QBColor(c); });
  WalkStoredTraces(rows, kind, StoredGroupSize(), rows.Count(), plot.Drawing());
}
