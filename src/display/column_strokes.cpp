/*
 * Gathers one pixel column's vertical strokes and writes each row's last colour straight into the
 * surface's pixels, one run per stretch of one colour, through ColumnCover.
 */
#include "display/column_strokes.h"

#include <algorithm>

#include "platform/draw/surface.h"

ColumnStrokes::ColumnStrokes(platform::Surface& surface) : surface_(surface) {
  const QSizeF size = surface.DeviceSize();
  // Gathers only on a surface that holds pixels, with a one-pixel solid copy pen and a picture at
  // least one pixel each way.
  active_ = surface.HoldsPixels() && surface.DrawWidth() == 1 && surface.DrawStyle() == platform::LineStyle::Solid &&
            surface.DrawMode() == platform::PenMode::CopyPen && size.width() >= 1 && size.height() >= 1;
  if (!active_) return;
  width_ = static_cast<int>(size.width());
  cover_.emplace(static_cast<int>(size.height()));
}

void ColumnStrokes::Add(int x, int from, int to, QRgb colour) {
  // Flushing before x_ changes writes the gathered runs into the column they were added in.
  if (x != x_) {
    Flush();
    x_ = x;
  }
  const int top = std::min(from, to);
  const int bottom = std::max(from, to);
  // Rows outside the picture show nothing; the column outside it takes nothing.
  if (!cover_ || x < 0 || x >= width_ || bottom < 0 || top >= cover_->Height()) return;
  cover_->Add(std::max(top, 0), std::min(bottom, cover_->Height() - 1), colour);
}

void ColumnStrokes::Flush() {
  if (!cover_) return;
  // Runs of one colour go to the surface together.
  cover_->Resolve([this](int top, int bottom, uint32_t colour) { surface_.SetColumnPixels(x_, top, bottom, colour); });
}
