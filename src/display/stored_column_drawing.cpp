/*
 * Draws stored-trace segments, level sticks and plain lines onto one surface. When a stroke or
 * line gatherer is active, pieces that fall within one device column are gathered; otherwise they
 * are drawn directly through the plot primitives. Drawing() returns callbacks bound to this
 * object, so it must outlive them. Device rows per level and the device column of the last
 * frequency pair are cached. Before any direct drawing, gathered work is flushed so it lands
 * first.
 */
#include "display/stored_column_drawing.h"

#include "display/plot_primitives.h"
#include "platform/draw/surface.h"

namespace {
// Row-cache markers: a level not yet looked up, and a level looked up that has no device row.
constexpr int32_t kUnknownRow = INT32_MIN;
constexpr int32_t kNoRow = INT32_MIN + 1;
}  // namespace

StoredColumnDrawing::StoredColumnDrawing(platform::Surface& surface, QColor (*colour)(uint8_t))
    : surface_(surface), colour_(colour), strokes_(surface), batches_(surface), lines_(surface, batches_) {
  // Colours are resolved once into palette_; a colour index at or past its size bypasses gathering
  // and goes through colour_ on each call.
  for (uint8_t c = 0; c < palette_.size(); ++c) palette_[c] = colour_(c);
}

StoredTraceDrawing StoredColumnDrawing::Drawing() {
  StoredTraceDrawing draw;
  draw.segment = [this](const StoredPoint& p, const StoredPoint& q, StoredColumn c, uint8_t colour) {
    Segment(p, q, c, colour);
  };
  draw.stick = [this](float f, int16_t from, int16_t to, uint8_t colour) { Stick(f, from, to, colour); };
  draw.line = [this](double xa, int16_t ya, double xb, int16_t yb, uint8_t colour) { Line(xa, ya, xb, yb, colour); };
  return draw;
}

// Strokes take precedence over line batches; false when neither is active, so the caller draws
// directly.
bool StoredColumnDrawing::Gather(int x, int from, int to, uint8_t colour) {
  if (strokes_.Active()) {
    strokes_.Add(x, from, to, palette_[colour].rgb());
    return true;
  }
  if (lines_.Active()) {
    lines_.Add(x, from, to, palette_[colour]);
    return true;
  }
  return false;
}

void StoredColumnDrawing::Flush() {
  strokes_.Flush();
  lines_.Flush();
  batches_.Flush();
}

void StoredColumnDrawing::Batch(double x1, int16_t y1, double x2, int16_t y2, uint8_t colour) {
  const std::optional<QPoint> from = surface_.DevicePoint(x1, y1);
  const std::optional<QPoint> to = surface_.DevicePoint(x2, y2);
  // Where the line would not be drawn, nothing is.
  if (!from || !to) return;
  // After the lines gathered in a column before it.
  lines_.Flush();
  batches_.Add(*from, *to, palette_[colour]);
  // Moves the current position as a directly drawn line would.
  surface_.SetCurrent(x2, y2);
}

void StoredColumnDrawing::Segment(const StoredPoint& p, const StoredPoint& q, StoredColumn c, uint8_t colour) {
  // Gathering applies only when both ends fall in one device column and both levels map to device
  // rows.
  if ((strokes_.Active() || lines_.Active()) && colour < palette_.size()) {
    const std::optional<int> column = SegmentColumn(p.frequency, q.frequency);
    const std::optional<int> from = RowOf(p.level[c]);
    const std::optional<int> to = RowOf(q.level[c]);
    if (column && from && to && Gather(*column, *from, *to, colour)) {
      // Where the line drawn by itself would have left the text position.
      surface_.SetCurrent(x2_, q.level[c]);
      return;
    }
  }
  // A segment across columns with line batching active joins the batch in device points instead.
  if (lines_.Active() && colour < palette_.size()) {
    const std::optional<double> x1 = SegmentStartPosition(p.frequency);
    const std::optional<double> x2 = SegmentEndPosition(q.frequency);
    if (x1 && x2) Batch(*x1, p.level[c], *x2, q.level[c], colour);
    return;
  }
  // Flushes first, so gathered work lands before this direct line.
  Flush();
  TraceSegmentOn(surface_, p.frequency, p.level[c], q.frequency, q.level[c], colour_(colour));
}

void StoredColumnDrawing::Stick(float f, int16_t from, int16_t to, uint8_t colour) {
  // Equal or downward sticks draw nothing, as in LevelStickOn.
  if (!(from < to)) return;
  if ((strokes_.Active() || lines_.Active()) && colour < palette_.size()) {
    const std::optional<double> x = StickPosition(f);
    const std::optional<int> column = x ? surface_.DeviceColumn(*x) : std::nullopt;
    const std::optional<int> bottom = RowOf(from);
    const std::optional<int> top = RowOf(to);
    if (column && bottom && top && Gather(*column, *bottom, *top, colour)) {
      surface_.SetCurrent(*x, to);
      return;
    }
  }
  Flush();
  LevelStickOn(surface_, f, from, to, colour_(colour));
}

void StoredColumnDrawing::Line(double xa, int16_t ya, double xb, int16_t yb, uint8_t colour) {
  if (lines_.Active() && colour < palette_.size()) {
    Batch(xa, ya, xb, yb, colour);
    return;
  }
  Flush();
  surface_.Line(xa, ya, xb, yb, colour_(colour));
}

std::optional<int> StoredColumnDrawing::RowOf(int16_t level) {
  // The table is allocated on first use, with one entry per int16 level offset by 32768, so -32768
  // maps to index 0.
  if (rows_.empty()) rows_.assign(size_t(1) << 16, kUnknownRow);
  int32_t& row = rows_[size_t(int32_t(level) + 32768)];
  if (row == kUnknownRow) {
    const std::optional<int> device = surface_.DeviceRow(level);
    // A device row at or below kNoRow is stored as kNoRow and so reads as no row.
    row = device && *device > kNoRow ? *device : kNoRow;
  }
  if (row == kNoRow) return std::nullopt;
  return row;
}

std::optional<int> StoredColumnDrawing::SegmentColumn(float f1, float f2) {
  // Only the last frequency pair is remembered; repeated calls with the same pair reuse its column
  // and x2_.
  if (!asked_ || f1 != f1_ || f2 != f2_) {
    asked_ = true;
    f1_ = f1;
    f2_ = f2;
    column_.reset();
    const std::optional<double> x1 = SegmentStartPosition(f1);
    const std::optional<double> x2 = SegmentEndPosition(f2);
    if (x1 && x2) {
      const std::optional<int> c1 = surface_.DeviceColumn(*x1);
      // Both ends must fall in the same device column; otherwise column_ stays empty and the
      // caller does not gather.
      if (c1 && surface_.DeviceColumn(*x2) == c1) {
        column_ = c1;
        x2_ = *x2;
      }
    }
  }
  return column_;
}
