#include "display/column_strokes.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/surface.h"

ColumnStrokes::ColumnStrokes(platform::Surface& surface) : surface_(surface) {
  const QSizeF size = surface.DeviceSize();
  active_ = surface.HoldsPixels() && surface.DrawWidth() == 1 && surface.DrawStyle() == platform::LineStyle::Solid &&
            surface.DrawMode() == platform::PenMode::CopyPen && size.width() >= 1 && size.height() >= 1;
  if (!active_) return;
  width_ = static_cast<int>(size.width());
  height_ = static_cast<int>(size.height());
  next_.resize(size_t(height_) + 1);
  colours_.resize(size_t(height_));
  set_.resize(size_t(height_));
}

void ColumnStrokes::Add(int x, int from, int to, QRgb colour) {
  if (x != x_) {
    Flush();
    x_ = x;
  }
  const int top = std::min(from, to);
  const int bottom = from == to ? from : std::max(from, to) - 1;
  // Rows outside the picture show nothing; the column outside it takes nothing.
  if (x < 0 || x >= width_ || bottom < 0 || top >= height_) return;
  strokes_.push_back({std::max(top, 0), std::min(bottom, height_ - 1), colour});
}

int ColumnStrokes::Unset(int row) {
  int r = row;
  while (next_[size_t(r)] != r) r = next_[size_t(r)];
  // Shorten the path walked, so later walks over these rows jump at once.
  for (int i = row; i != r;) {
    const int n = next_[size_t(i)];
    next_[size_t(i)] = r;
    i = n;
  }
  return r;
}

void ColumnStrokes::Flush() {
  if (strokes_.empty()) return;
  int low = height_;
  int high = -1;
  for (const Stroke& s : strokes_) {
    low = std::min(low, s.top);
    high = std::max(high, s.bottom);
  }
  for (int r = low; r <= high + 1; ++r) next_[size_t(r)] = r;
  // The last stroke over a row decides its colour: walking the strokes backwards, each sets only
  // the rows no later stroke has set, and rows set already are skipped, not visited.
  for (auto s = strokes_.rbegin(); s != strokes_.rend(); ++s) {
    for (int r = Unset(s->top); r <= s->bottom; r = Unset(r + 1)) {
      colours_[size_t(r)] = s->colour;
      set_[size_t(r)] = true;
      next_[size_t(r)] = r + 1;
    }
  }
  // Runs of one colour go to the surface together.
  for (int r = low; r <= high;) {
    if (!set_[size_t(r)]) {
      ++r;
      continue;
    }
    const QRgb colour = colours_[size_t(r)];
    int end = r;
    while (end + 1 <= high && set_[size_t(end + 1)] && colours_[size_t(end + 1)] == colour) ++end;
    surface_.SetColumnPixels(x_, r, end, colour);
    r = end + 1;
  }
  std::fill(set_.begin() + low, set_.begin() + high + 1, false);
  strokes_.clear();
}
