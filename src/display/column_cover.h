#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Which of a pixel column's vertical strokes is the last over each of its rows: strokes are
// given in drawing order, each with a value (a colour, a stroke number), and come out as runs of
// rows whose last stroke had the same value. The rows are taken in pieces between the strokes'
// ends, so the cost follows the number of strokes, not the rows they span (a printer page has
// thousands of rows per column). Walking the strokes backwards, each takes only the pieces no
// later stroke took, and pieces taken already are skipped, not visited.
class ColumnCover {
 public:
  // Rows 0 to height - 1.
  explicit ColumnCover(int height);

  int Height() const { return height_; }
  bool Empty() const { return strokes_.empty(); }
  // Rows top to bottom, both included and within the column.
  void Add(int top, int bottom, uint32_t value) { strokes_.push_back({top, bottom, value}); }
  // Calls run(top, bottom, value) for each run of rows of one value, from the top down, then
  // forgets the strokes.
  template <typename Run>
  void Resolve(Run&& run) {
    if (strokes_.empty()) return;
    Take();
    const size_t pieces = owner_.size();
    for (size_t p = 0; p < pieces;) {
      if (owner_[p] == kNone) {
        ++p;
        continue;
      }
      const uint32_t value = strokes_[owner_[p]].value;
      size_t end = p;
      while (end + 1 < pieces && owner_[end + 1] != kNone && strokes_[owner_[end + 1]].value == value) ++end;
      run(bounds_[p], bounds_[end + 1] - 1, value);
      p = end + 1;
    }
    strokes_.clear();
  }

 private:
  struct Stroke {
    int top;
    int bottom;
    uint32_t value;
  };
  static constexpr uint32_t kNone = UINT32_MAX;
  // Gives every piece its last stroke.
  void Take();
  // The first piece at or after `piece` that no later stroke has taken yet.
  size_t Untaken(size_t piece);

  int height_;
  std::vector<Stroke> strokes_;
  std::vector<int> bounds_;       // piece p is rows bounds_[p] to bounds_[p + 1] - 1
  std::vector<uint32_t> owner_;   // per piece, the stroke last over it, or kNone
  std::vector<size_t> next_;      // skip links over pieces taken already (one past the last too)
};
