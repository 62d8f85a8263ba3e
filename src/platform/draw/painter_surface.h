#pragma once
#include "platform/draw/painted_surface.h"

class QPainter;

namespace platform {

// A surface over a caller's active QPainter: a printer page, a PDF, any paint device. Device
// units are the painter's coordinates (the device's pixels unless the caller set a transform).
// The caller begins and ends the painter (a new page, the end of the document); the surface's
// font, colours, pen and scale outlive a change of painter. The inverting mode uses the paint
// engine's raster operation where it has one, and draws plainly elsewhere (printers, PDF).
class PainterSurface : public PaintedSurface {
 public:
  explicit PainterSurface(QPainter* painter = nullptr) : painter_(painter) {}

  // Null, or a painter that is not active, draws nothing. Set it again after the device
  // changed its size (a new page layout).
  void SetPainter(QPainter* painter);

  QSizeF DeviceSize() const override;

 protected:
  void Paint(const QRectF& bounds, bool invert, const QColor& colour, const Stroke& draw) override;
  void PaintText(const std::function<void(QPainter&)>& draw) override;
  const QPaintDevice* MetricDevice() const override;
  void DoClear() override;

 private:
  bool Active() const;

  QPainter* painter_;
  mutable const QPaintDevice* sizedDevice_ = nullptr;
  mutable QSizeF size_;
};

}  // namespace platform
