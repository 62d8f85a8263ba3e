#pragma once
#include "platform/draw/painted_surface.h"

#include <QImage>
#include <functional>
#include <memory>

class QPainter;

namespace platform {

// A surface over an image that keeps the picture (the backing store of the plot window, the
// print preview and the editor graphs; their widgets only copy it to the screen). Device units
// are pixels. The inverting mode works on the pixels themselves, so it is exact: drawing the
// same thing twice gives back the same bytes.
//
// One painter stays open across strokes (opening one per line costs more than the line). It is
// ended before the pixels are read or touched: by Image(), Flush(), Resize(), Cls and inverting
// strokes; so the picture Image() gives is always finished.
class ImageSurface : public PaintedSurface {
 public:
  explicit ImageSurface(QSize size = QSize(), const QColor& background = Qt::white);
  ~ImageSurface() override;

  // The finished picture. A copy taken of it is not changed by later drawing.
  const QImage& Image() const;
  // Finishes the drawing so far (ends the open painter); the next stroke opens a new one.
  void Flush() const;
  // A new size keeps the scale and the top-left part of the picture; new area is background.
  void Resize(QSize size);
  // Called after every change of the picture (e.g. to schedule a repaint of a widget).
  void SetChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

  QSizeF DeviceSize() const override { return QSizeF(image_.size()); }
  bool HoldsPixels() const override { return !image_.isNull() && image_.format() == QImage::Format_RGB32; }
  bool SetColumnPixels(int x, int top, int bottom, QRgb colour) override;

 protected:
  void Paint(const QRectF& bounds, bool invert, const QColor& colour, const Stroke& draw) override;
  void PaintText(const std::function<void(QPainter&)>& draw) override;
  const QPaintDevice* MetricDevice() const override;
  void DoClear() override;
  bool PaintNarrowLine(QPoint from, QPoint to, const QColor& colour) override;
  // Text in the palette colours only: no blended edge pixels, as on a classic picture.
  bool AliasedText() const override { return true; }

 private:
  void Changed();
  QPainter& OpenPainter();
  // Sets rows top to bottom of column x (clipped) to `colour`; the image is RGB32.
  void SetColumn(int x, int top, int bottom, QRgb colour);

  QImage image_;
  // The painter kept open on image_ between strokes; null when none is open.
  mutable std::unique_ptr<QPainter> painter_;
  std::function<void()> changed_;
};

}  // namespace platform
