#pragma once
// The level grid walked with a bound: a walk that does not end fails a test at once instead of
// running until the test's time limit.
#include <cstddef>
#include <vector>

#include "display/grid_walk.h"

// Thrown when the walk draws more lines than any plot or page can hold.
struct WalkDoesNotEnd {};

// The levels of the grid lines WalkLevelGrid gives, in order; throws WalkDoesNotEnd beyond
// `most` lines.
inline std::vector<float> BoundedLevelGrid(size_t most = 1000) {
  std::vector<float> ys;
  WalkLevelGrid([&ys, most](float y) {
    ys.push_back(y);
    if (ys.size() > most) throw WalkDoesNotEnd{};
  });
  return ys;
}
