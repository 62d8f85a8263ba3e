#pragma once
#include <QRgb>
#include <optional>

#include "display/column_cover.h"

namespace platform {
class Surface;
}

// Vertical 1-pixel strokes of one device column, gathered and set together: the many segments
// of a long trace that fall in one pixel column cost one pass over that column's pixels instead
// of one stroke each. The pixels come out as the strokes drawn one by one in the order given
// would leave them: where strokes overlap, the later one shows.
class ColumnStrokes {
 public:
  // Gathers only on a surface that holds its own pixels and with the plain pen (1 pixel, solid,
  // copying); otherwise Active() is false and the caller draws its strokes itself.
  explicit ColumnStrokes(platform::Surface& surface);
  ColumnStrokes(const ColumnStrokes&) = delete;
  ColumnStrokes& operator=(const ColumnStrokes&) = delete;
  ~ColumnStrokes() { Flush(); }

  bool Active() const { return active_; }
  const platform::Surface& Target() const { return surface_; }
  // A vertical line in device column x from row `from` to row `to`, both rows included, as
  // Surface::Line draws it.
  // A stroke in another column first sets the strokes gathered so far.
  void Add(int x, int from, int to, QRgb colour);
  // Sets the pixels of the strokes gathered; call before anything else is drawn over them.
  void Flush();

 private:
  platform::Surface& surface_;
  bool active_ = false;
  int width_ = 0;
  int x_ = 0;
  std::optional<ColumnCover> cover_;
};
