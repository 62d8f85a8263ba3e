#include "display/stored_traces.h"

#include <array>
#include <memory>

#include "core/conversions.h"
#include "core/records/records.h"
#include "display/column_strokes.h"
#include "display/grafik.h"
#include "display/plot_primitives.h"
#include "display/render_stages.h"
#include "display/stored_rows.h"
#include "display/time_text.h"
#include "platform/db/database.h"
#include "platform/draw/palette.h"

namespace {

struct StoredTrace {
  StoredColumn column;
  bool shown;
  uint8_t colour;
  bool segmentLine;  // drawn as a line in segment drawing and zero-span drawing
};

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
  if (!rows.Next(q)) return false;
  StoredPoint row;
  for (int i = 1; i < group && rows.Next(row); ++i) {
    q.frequency = row.frequency;
    for (int c = 0; c < kStoredColumns; ++c) q.level[size_t(c)] = std::max(q.level[size_t(c)], row.level[size_t(c)]);
  }
  return true;
}

int GroupSize() {
  const DisplayStateRecord& ds = DisplayState;
  return ds.Economic == 1 && ds.DecimationFactor > 5 ? ds.DecimationFactor + 1 : 1;
}

void UpdateDecimationFactor(int64_t rows) {
  uint8_t factor = DisplayState.DecimationFactor;
  if (DecimationFactorFor(rows, factor)) DisplayState.DecimationFactor = factor;
}

void Segment(const StoredPoint& p, const StoredPoint& q, StoredColumn c, uint8_t colour) {
  DrawTraceSegment(p.frequency, p.level[c], q.frequency, q.level[c], colour);
}

// A level line of the plot as the drawing modes list it.
struct LevelLine {
  StoredColumn column;
  bool shown;
  uint8_t colour;
};

// Hands the segments p -> q of the shown lines to `strokes` when they all stand in one pixel
// column (many rows share a column in a long file). False, with nothing handed over, when they
// do not: the caller draws them as lines.
template <size_t N>
bool GatherSegments(ColumnStrokes& strokes, const StoredPoint& p, const StoredPoint& q,
                    const std::array<LevelLine, N>& lines, const std::array<QRgb, N>& colours) {
  if (!strokes.Active()) return false;
  const std::optional<double> x1 = SegmentStartPosition(p.frequency);
  const std::optional<double> x2 = SegmentEndPosition(q.frequency);
  if (!x1 || !x2) return false;
  const platform::Surface& plot = strokes.Target();
  const std::optional<int> column = plot.DeviceColumn(*x1);
  if (!column || plot.DeviceColumn(*x2) != column) return false;
  std::array<std::pair<int, int>, N> rows{};
  for (size_t i = 0; i < N; ++i) {
    if (!lines[i].shown) continue;
    const std::optional<int> a = plot.DeviceRow(p.level[lines[i].column]);
    const std::optional<int> b = plot.DeviceRow(q.level[lines[i].column]);
    if (!a || !b) return false;
    rows[i] = {*a, *b};
  }
  for (size_t i = 0; i < N; ++i) {
    if (lines[i].shown) strokes.Add(*column, rows[i].first, rows[i].second, colours[i]);
  }
  return true;
}

template <size_t N>
std::array<QRgb, N> ColoursOf(const std::array<LevelLine, N>& lines) {
  std::array<QRgb, N> colours{};
  for (size_t i = 0; i < N; ++i) colours[i] = platform::QBColor(lines[i].colour).rgb();
  return colours;
}

template <size_t N>
void DrawSegments(ColumnStrokes& strokes, const StoredPoint& p, const StoredPoint& q,
                  const std::array<LevelLine, N>& lines, const std::array<QRgb, N>& colours) {
  if (GatherSegments(strokes, p, q, lines, colours)) return;
  strokes.Flush();
  for (const LevelLine& l : lines) {
    if (l.shown) Segment(p, q, l.column, l.colour);
  }
}

// A stick from GrafikMin up to `level` at p, gathered into its pixel column where it can be.
void DrawStick(ColumnStrokes& strokes, const StoredPoint& p, int16_t level, uint8_t colour, QRgb rgb) {
  const int16_t base = TraceStore.GrafikMin;
  if (!(base < level)) return;
  if (strokes.Active()) {
    if (const std::optional<double> x = StickPosition(p.frequency)) {
      const platform::Surface& plot = strokes.Target();
      const std::optional<int> column = plot.DeviceColumn(*x);
      const std::optional<int> from = plot.DeviceRow(base);
      const std::optional<int> to = plot.DeviceRow(level);
      if (column && from && to) {
        strokes.Add(*column, *from, *to, rgb);
        return;
      }
    }
  }
  strokes.Flush();
  DrawLevelStick(p.frequency, base, level, colour);
}

void SegmentDrawing(StoredRows& rows) {
  UpdateDecimationFactor(rows.Count());
  const int group = GroupSize();
  std::array<LevelLine, 5> lines;
  const std::array<StoredTrace, 5> traces = LineTraces();
  for (size_t i = 0; i < traces.size(); ++i) lines[i] = {traces[i].column, traces[i].shown, traces[i].colour};
  const std::array<QRgb, 5> colours = ColoursOf(lines);
  ColumnStrokes strokes(Grafik().Picture1()->Surface());
  StoredPoint p;
  StoredPoint q;
  if (!rows.Next(p)) return;
  while (NextPoint(rows, group, q)) {
    DrawSegments(strokes, p, q, lines, colours);
    p = q;
  }
}

// The level above which a candidate's detector levels get a stick.
std::optional<int16_t> StickThreshold(const StoredPoint& p) {
  const DisplayStateRecord& ds = DisplayState;
  int threshold = -10000;
  if (ds.AmbientHorizontalOn == 1 && ds.AmbientCalcOn == 1) threshold = p.level[kAmbientH];
  if (ds.AmbientVerticalOn == 1 && ds.AmbientCalcOn == 1 && p.level[kAmbientV] > threshold)
    threshold = p.level[kAmbientV];
  if (ds.AmbientCalcOn == 1) {
    const std::optional<int16_t> margin = CIntChecked(2.5 * ds.AmbientMargin);
    if (!margin) return std::nullopt;
    threshold += *margin;
  }
  if (threshold < INT16_MIN || threshold > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(threshold);
}

void StickDrawing(StoredRows& rows) {
  UpdateDecimationFactor(rows.Count());
  const DisplayStateRecord& ds = DisplayState;
  const int group = GroupSize();
  const bool ambient = ds.ViewAmbient == 1;
  const std::array<LevelLine, 3> lines = {{{kMemory, ds.ViewB == 1 || ds.ViewAB == 1, 3},
                                           {kAmbientH, ds.AmbientHorizontalOn == 1 && ambient, 7},
                                           {kAmbientV, ds.AmbientVerticalOn == 1 && ambient, 6}}};
  const std::array<LevelLine, 3> sticks = {{{kMaxHold, ds.ViewMaxHold == 1, 12},
                                            {kQPeak, ds.ViewQPeak == 1, 5},
                                            {kAverage, ds.ViewAverage == 1, 9}}};
  const std::array<QRgb, 3> lineColours = ColoursOf(lines);
  const std::array<QRgb, 3> stickColours = ColoursOf(sticks);
  ColumnStrokes strokes(Grafik().Picture1()->Surface());
  StoredPoint p;
  StoredPoint q;
  if (!rows.Next(p)) return;
  for (;;) {
    const bool hasNext = NextPoint(rows, group, q);
    if (hasNext) DrawSegments(strokes, p, q, lines, lineColours);
    const std::optional<int16_t> threshold = StickThreshold(p);
    if (threshold && p.level[kSample] > 0) {
      for (size_t i = 0; i < sticks.size(); ++i) {
        const int16_t level = p.level[sticks[i].column];
        if (sticks[i].shown && level > *threshold) DrawStick(strokes, p, level, sticks[i].colour, stickColours[i]);
      }
    }
    if (!hasNext) break;
    p = q;
  }
}

void ZeroSpanDrawing(StoredRows& rows) {
  const int64_t count = rows.Count();
  const std::array<StoredTrace, 5> traces = LineTraces();
  platform::Surface& plot = Grafik().Picture1()->Surface();
  StoredPoint a;
  StoredPoint b;
  if (!rows.Next(a)) return;
  for (int64_t j = 0; rows.Next(b); ++j) {
    const double xa = ZeroSpanRowPosition(j, count);
    const double xb = ZeroSpanRowPosition(j + 1, count);
    for (const StoredTrace& t : traces) {
      if (t.shown)
        plot.Line(xa, a.level[t.column], xb, b.level[t.column], platform::QBColor(t.colour));
    }
    a = b;
  }
}

}  // namespace

bool DecimationFactorFor(int64_t rows, uint8_t& factor) {
  const std::optional<uint8_t> f = CByteChecked(static_cast<double>(rows) / 500.0);
  if (!f) return false;
  factor = *f;
  return true;
}

double ZeroSpanRowPosition(int64_t j, int64_t rows) {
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
    memory->setText(TraceStore.MeasMode == 0 ? QStringLiteral("Mem B") : QStringLiteral("Sweep"));
    memory->repaint();
  }
  g.Picture1()->Surface().SetDrawWidth(1);

  DatabaseStateRecord& dbs = DatabaseState;
  dbs.ScratchRs.reset();
  dbs.ViewFileDb = std::make_shared<platform::Database>();
  if (!dbs.ViewFileDb->Open(TraceStore.MeasFilePath.TrimmedRight(), true)) return;
  StoredRows rows;
  if (!rows.Open(*dbs.ViewFileDb)) return;

  const uint8_t mode = TraceStore.MeasMode;
  if (mode == 1 || (mode != 2 && AnalyzerSettings.Span > 0)) SegmentDrawing(rows);
  else if (mode == 2) StickDrawing(rows);
  else ZeroSpanDrawing(rows);
}
