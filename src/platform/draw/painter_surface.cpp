#include "platform/draw/painter_surface.h"

#include <QPaintEngine>
#include <QPainter>

namespace platform {

bool PainterSurface::Active() const { return painter_ != nullptr && painter_->isActive(); }

void PainterSurface::SetPainter(QPainter* painter) {
  painter_ = painter;
  sizedDevice_ = nullptr;
}

QSizeF PainterSurface::DeviceSize() const {
  if (!Active() || painter_->device() == nullptr) return QSizeF(0, 0);
  // A printer works its page size out anew at every question; every stroke asks.
  if (sizedDevice_ != painter_->device()) {
    sizedDevice_ = painter_->device();
    size_ = QSizeF(sizedDevice_->width(), sizedDevice_->height());
  }
  return size_;
}

void PainterSurface::Paint(const QRectF&, bool invert, const QColor& colour, const Stroke& draw) {
  if (!Active()) return;
  // The stroke sets its own pen and brush; only the hint and the combination are ours to
  // restore (saving the whole painter state costs a PDF writer more than the line).
  const bool antialiased = painter_->testRenderHint(QPainter::Antialiasing);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  if (invert && painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
    const QPainter::CompositionMode mode = painter_->compositionMode();
    painter_->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    draw(*painter_, colour);
    painter_->setCompositionMode(mode);
  } else {
    draw(*painter_, colour);
  }
  if (antialiased) painter_->setRenderHint(QPainter::Antialiasing, true);
}

void PainterSurface::PaintText(const std::function<void(QPainter&)>& draw) {
  if (!Active()) return;
  painter_->save();
  draw(*painter_);
  painter_->restore();
}

const QPaintDevice* PainterSurface::MetricDevice() const {
  return Active() ? painter_->device() : nullptr;
}

void PainterSurface::DoClear() {
  if (!Active()) return;
  const QSizeF size = DeviceSize();
  painter_->fillRect(QRectF(0, 0, size.width(), size.height()), BackColor());
}

}  // namespace platform
