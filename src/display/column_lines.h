#pragma once
#include <QColor>
#include <optional>
#include <vector>

#include "display/column_cover.h"

class ColourBatches;
namespace platform {
class Surface;
}

// Vertical lines of one device column, gathered and drawn as few lines as show the same: the
// many segments of a long trace that fall in one pixel column of a printer page become a line
// or two per trace instead of one line each.
//
// The pen is round-capped, so a line paints a pixel exactly when a point of it lies within half
// the pen's width of the pixel's centre; as line ends lie on whole rows and centres between
// them, that point is a row or a half row. The pixel then shows the last line over any of those
// rows and half rows: what the lines leave is decided by the last line over each of them. Each
// run of rows and half rows whose last line was the same is drawn as one line (ending on a half
// row where it must), in the order of the lines they came from; runs of one colour that join
// are drawn as one line where no line of another colour comes within reach of one of them
// (their order against lines of their own colour shows nothing).
class ColumnLines {
 public:
  // Gathers only on a surface whose pen allows it (MergesColumnLines); otherwise Active() is
  // false and the caller draws its lines itself. The lines drawn go to `out`, in their order.
  ColumnLines(platform::Surface& surface, ColourBatches& out);
  ColumnLines(const ColumnLines&) = delete;
  ColumnLines& operator=(const ColumnLines&) = delete;
  ~ColumnLines() { Flush(); }

  bool Active() const { return active_; }
  // A line in device column x from row `from` to row `to`. A line in another column first
  // draws the lines gathered so far.
  void Add(int x, int from, int to, const QColor& colour);
  // Draws the lines gathered; call before anything else is drawn over them.
  void Flush();

 private:
  struct Run {
    int top;  // half rows
    int bottom;
    uint32_t line;  // the line that is last over its rows
    bool alone;     // no line of another colour within reach
  };

  ColourBatches& out_;
  bool active_ = false;
  int reach_ = 0;  // rows apart within which two lines may share a pixel
  int x_ = 0;
  std::optional<ColumnCover> cover_;  // half rows from reach_ above the page to reach_ below it
  std::vector<QColor> colours_;       // per line gathered
  std::vector<Run> runs_;
};
