/*
 * Finds the last stroke over each piece of rows: Take cuts the rows at every stroke end, then lets
 * strokes claim pieces from the last one back, with Untaken skipping the pieces already claimed.
 */
#include "display/column_cover.h"

#include <algorithm>

ColumnCover::ColumnCover(int height) : height_(std::max(height, 0)) {}

size_t ColumnCover::Untaken(size_t piece) {
  size_t p = piece;
  while (next_[p] != p) p = next_[p];
  // Shorten the path walked, so later walks over these pieces jump at once.
  for (size_t i = piece; i != p;) {
    const size_t n = next_[i];
    next_[i] = p;
    i = n;
  }
  return p;
}

void ColumnCover::Take() {
  bounds_.clear();
  for (const Stroke& s : strokes_) {
    bounds_.push_back(s.top);
    bounds_.push_back(s.bottom + 1);
  }
  std::sort(bounds_.begin(), bounds_.end());
  bounds_.erase(std::unique(bounds_.begin(), bounds_.end()), bounds_.end());
  // Resolve calls Take only when strokes exist, so bounds_ holds at least two ends.
  const size_t pieces = bounds_.size() - 1;
  owner_.assign(pieces, kNone);
  next_.resize(pieces + 1);
  for (size_t p = 0; p <= pieces; ++p) next_[p] = p;
  for (size_t k = strokes_.size(); k-- > 0;) {
    const Stroke& s = strokes_[k];
    const size_t first = size_t(std::lower_bound(bounds_.begin(), bounds_.end(), s.top) - bounds_.begin());
    const size_t end = size_t(std::lower_bound(bounds_.begin(), bounds_.end(), s.bottom + 1) - bounds_.begin());
    // For example, strokes over rows 0 to 4 and then 2 to 3 give bounds 0, 2, 4, 5. The second
    // stroke takes piece 1, and the first then takes pieces 0 and 2.
    for (size_t p = Untaken(first); p < end; p = Untaken(p + 1)) {
      owner_[p] = uint32_t(k);
      next_[p] = p + 1;
    }
  }
}
