#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Which of a pixel column's vertical strokes is the last over each of its rows: strokes are
// given in drawing order, each with a value (a colour, a stroke number), and come out as runs of
// rows whose last stroke had the same value. Walking the strokes backwards, each takes only the
// rows no later stroke took, and rows taken already are skipped, not visited.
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
    for (int r = low_; r <= high_;) {
      if (!taken_[size_t(r)]) {
        ++r;
        continue;
      }
      const uint32_t value = values_[size_t(r)];
      int end = r;
      while (end + 1 <= high_ && taken_[size_t(end + 1)] && values_[size_t(end + 1)] == value) ++end;
      run(r, end, value);
      r = end + 1;
    }
    Forget();
  }

 private:
  struct Stroke {
    int top;
    int bottom;
    uint32_t value;
  };
  // Gives every row its last stroke's value.
  void Take();
  void Forget();
  // The first row at or below `row` that no later stroke has taken yet.
  int Untaken(int row);

  int height_;
  int low_ = 0;
  int high_ = -1;
  std::vector<Stroke> strokes_;
  std::vector<int> next_;         // skip links over rows taken already (one past the last row too)
  std::vector<uint32_t> values_;  // the value per row
  std::vector<bool> taken_;       // whether a stroke took the row
};
