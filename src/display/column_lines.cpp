#include "display/column_lines.h"

#include <algorithm>

#include "display/colour_batches.h"
#include "platform/draw/surface.h"

ColumnLines::ColumnLines(platform::Surface& surface, ColourBatches& out) : out_(out) {
  const QSizeF size = surface.DeviceSize();
  active_ = surface.MergesColumnLines() && size.width() >= 1 && size.height() >= 1;
  if (!active_) return;
  // A line reaches half its width beyond its ends; one row more for the rounding of the edge.
  reach_ = surface.DrawWidth() + 1;
  cover_.emplace(2 * (static_cast<int>(size.height()) + 2 * reach_) + 1);
}

void ColumnLines::Add(int x, int from, int to, const QColor& colour) {
  if (x != x_) {
    Flush();
    x_ = x;
  }
  if (!cover_) return;
  // Rows beyond the reach of the page show nothing of the line; the rows kept decide the page.
  // The cover counts half rows: a pixel's centre lies between two rows.
  const int top = std::max(2 * (std::min(from, to) + reach_), 0);
  const int bottom = std::min(2 * (std::max(from, to) + reach_), cover_->Height() - 1);
  if (top > bottom) return;
  cover_->Add(top, bottom, static_cast<uint32_t>(colours_.size()));
  colours_.push_back(colour);
}

void ColumnLines::Flush() {
  if (!cover_ || cover_->Empty()) return;
  runs_.clear();
  cover_->Resolve([this](int top, int bottom, uint32_t line) { runs_.push_back({top, bottom, line, true}); });
  // Runs are in row order: the ones within reach of a run are its neighbours in the list.
  for (size_t i = 0; i < runs_.size(); ++i) {
    for (size_t j = i + 1; j < runs_.size() && runs_[j].top - runs_[i].bottom <= 2 * reach_ + 2; ++j) {
      if (colours_[runs_[j].line] != colours_[runs_[i].line]) runs_[i].alone = runs_[j].alone = false;
    }
  }
  // Joining runs of one colour become one line, drawn where the one not alone is due.
  size_t kept = 0;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run& r = runs_[i];
    if (kept > 0) {
      Run& last = runs_[kept - 1];
      if (last.bottom + 1 == r.top && colours_[last.line] == colours_[r.line] && (last.alone || r.alone)) {
        last.bottom = r.bottom;
        if (last.alone) last.line = r.line;
        last.alone = last.alone && r.alone;
        continue;
      }
    }
    runs_[kept++] = r;
  }
  runs_.resize(kept);
  std::stable_sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.line < b.line; });
  // A run that ends on a half row is drawn to the next whole row: the line there is a later
  // one, drawn after this run over all that the extension paints.
  for (const Run& r : runs_) {
    const int top = (r.top - r.top % 2) / 2 - reach_;
    const int bottom = (r.bottom + r.bottom % 2) / 2 - reach_;
    out_.Add(QPoint(x_, top), QPoint(x_, bottom), colours_[r.line]);
  }
  colours_.clear();
}
