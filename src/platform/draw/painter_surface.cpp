#include "platform/draw/painter_surface.h"

#include <QPaintEngine>
#include <QPainter>

namespace platform {

bool PainterSurface::Active() const { return painter_ != nullptr && painter_->isActive(); }

QSizeF PainterSurface::DeviceSize() const {
  if (!Active() || painter_->device() == nullptr) return QSizeF(0, 0);
  return QSizeF(painter_->device()->width(), painter_->device()->height());
}

void PainterSurface::Paint(const QRectF&, bool invert, const QColor& colour, const Stroke& draw) {
  if (!Active()) return;
  painter_->save();
  painter_->setRenderHint(QPainter::Antialiasing, false);
  if (invert && painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
    painter_->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  }
  draw(*painter_, colour);
  painter_->restore();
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
