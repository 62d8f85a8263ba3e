#include "display/column_cover.h"

#include <algorithm>

ColumnCover::ColumnCover(int height) : height_(std::max(height, 0)) {
  next_.resize(size_t(height_) + 1);
  values_.resize(size_t(height_));
  taken_.resize(size_t(height_));
}

int ColumnCover::Untaken(int row) {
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

void ColumnCover::Take() {
  low_ = height_;
  high_ = -1;
  for (const Stroke& s : strokes_) {
    low_ = std::min(low_, s.top);
    high_ = std::max(high_, s.bottom);
  }
  for (int r = low_; r <= high_ + 1; ++r) next_[size_t(r)] = r;
  for (auto s = strokes_.rbegin(); s != strokes_.rend(); ++s) {
    for (int r = Untaken(s->top); r <= s->bottom; r = Untaken(r + 1)) {
      values_[size_t(r)] = s->value;
      taken_[size_t(r)] = true;
      next_[size_t(r)] = r + 1;
    }
  }
}

void ColumnCover::Forget() {
  std::fill(taken_.begin() + low_, taken_.begin() + high_ + 1, false);
  strokes_.clear();
}
