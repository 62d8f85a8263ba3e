#pragma once
#include <QColor>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "display/colour_batches.h"
#include "display/column_lines.h"
#include "display/column_strokes.h"
#include "display/stored_traces.h"

namespace platform {
class Surface;
}

// Draws the segments and sticks of a stored file on the plot window or the printed page,
// gathering into their device column those that stand in one (many rows share a column in a
// long file): on a surface of its own pixels as strokes set together (ColumnStrokes), on a
// printer page as merged lines (ColumnLines), which go to the page grouped by colour together
// with the lines that cross from one column to the next (ColourBatches). Elsewhere the rest are
// drawn as lines of their own, after what was gathered before them. The picture is the one
// every segment and stick drawn as a line of its own gives. The surface keeps its scale and pen
// while the object lives; what it gathered is drawn when it ends.
class StoredColumnDrawing {
 public:
  // `colour` gives the colour of a palette index (the page prints black without colour).
  StoredColumnDrawing(platform::Surface& surface, QColor (*colour)(uint8_t));
  StoredColumnDrawing(const StoredColumnDrawing&) = delete;
  StoredColumnDrawing& operator=(const StoredColumnDrawing&) = delete;
  ~StoredColumnDrawing() { Flush(); }

  // The walk's drawing, bound to this object.
  StoredTraceDrawing Drawing();

 private:
  void Segment(const StoredPoint& p, const StoredPoint& q, StoredColumn c, uint8_t colour);
  void Stick(float f, int16_t from, int16_t to, uint8_t colour);
  void Line(double xa, int16_t ya, double xb, int16_t yb, uint8_t colour);
  // Gathers a stroke in device column x; false when nothing gathers on this surface.
  bool Gather(int x, int from, int to, uint8_t colour);
  // A line between two plot points into the colour batches, as Surface::Line would draw it.
  void Batch(double x1, int16_t y1, double x2, int16_t y2, uint8_t colour);
  void Flush();
  // surface_.DeviceRow(level), worked out once per level: a long file asks for the same few
  // hundred levels hundreds of thousands of times.
  std::optional<int> RowOf(int16_t level);
  // The pixel column of a segment from f1 to f2 when both ends stand in it; the last answer is
  // kept, as every shown trace asks for the same two frequencies.
  std::optional<int> SegmentColumn(float f1, float f2);

  platform::Surface& surface_;
  QColor (*colour_)(uint8_t);
  ColumnStrokes strokes_;
  ColourBatches batches_;  // what lines_ draws goes here
  ColumnLines lines_;
  std::array<QColor, 16> palette_{};
  bool asked_ = false;
  float f1_ = 0;
  float f2_ = 0;
  std::optional<int> column_;
  double x2_ = 0;  // the plot position of the segment's end
  std::vector<int32_t> rows_;  // per level + 32768: its device row, kUnknownRow or kNoRow
};
