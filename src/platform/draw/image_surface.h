#pragma once
#include "platform/draw/painted_surface.h"

#include <QImage>
#include <functional>

namespace platform {

// A surface over an image that keeps the picture (the backing store of the plot window, the
// print preview and the editor graphs; their widgets only copy it to the screen). Device units
// are pixels. The inverting mode works on the pixels themselves, so it is exact: drawing the
// same thing twice gives back the same bytes.
class ImageSurface : public PaintedSurface {
 public:
  explicit ImageSurface(QSize size = QSize(), const QColor& background = Qt::white);

  const QImage& Image() const { return image_; }
  // A new size keeps the scale and the top-left part of the picture; new area is background.
  void Resize(QSize size);
  // Called after every change of the picture (e.g. to schedule a repaint of a widget).
  void SetChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

  QSizeF DeviceSize() const override { return QSizeF(image_.size()); }

 protected:
  void Paint(const QRectF& bounds, bool invert, const QColor& colour, const Stroke& draw) override;
  void PaintText(const std::function<void(QPainter&)>& draw) override;
  const QPaintDevice* MetricDevice() const override;
  void DoClear() override;

 private:
  void Changed();

  QImage image_;
  std::function<void()> changed_;
};

}  // namespace platform
