#include "platform/draw/image_surface.h"

#include <QPainter>
#include <algorithm>

namespace platform {
namespace {

QImage NewImage(QSize size, const QColor& background) {
  if (size.width() <= 0 || size.height() <= 0) return QImage();
  QImage image(size, QImage::Format_RGB32);
  image.fill(background);
  return image;
}

}  // namespace

ImageSurface::ImageSurface(QSize size, const QColor& background)
    : image_(NewImage(size, background.isValid() ? background : QColor(Qt::white))) {
  SetBackColor(background);
}

ImageSurface::~ImageSurface() { Flush(); }

const QImage& ImageSurface::Image() const {
  Flush();
  return image_;
}

void ImageSurface::Flush() const {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

QPainter& ImageSurface::OpenPainter() {
  if (!painter_) painter_ = std::make_unique<QPainter>(&image_);
  return *painter_;
}

void ImageSurface::Resize(QSize size) {
  if (size == image_.size()) return;
  Flush();
  QImage next = NewImage(size, BackColor());
  if (!next.isNull() && !image_.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = next;
  Changed();
}

void ImageSurface::Paint(const QRectF& bounds, bool invert, const QColor& colour,
                         const Stroke& draw) {
  if (image_.isNull()) return;
  if (!invert) {
    draw(OpenPainter(), colour);
    Changed();
    return;
  }
  // Rasterise the stroke into a mask, then set every covered pixel to NOT(pen XOR pixel). The
  // pixels are changed directly, so the open painter is finished first.
  const QRect area = bounds.toAlignedRect().intersected(image_.rect());
  if (area.isEmpty()) return;
  Flush();
  QImage mask(area.size(), QImage::Format_RGB32);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.translate(-area.topLeft());
    draw(p, Qt::white);
  }
  const QRgb pen = colour.rgb() & 0xFFFFFF;
  for (int y = 0; y < area.height(); ++y) {
    const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(area.top() + y)) + area.left();
    for (int x = 0; x < area.width(); ++x) {
      if ((m[x] & 0xFFFFFFu) != 0) row[x] = 0xFF000000u | (~(pen ^ row[x]) & 0xFFFFFFu);
    }
  }
  Changed();
}

// The pixels of a plain 1-pixel line (the painter's, with both ends), set here directly: many
// long steep trace segments cost a fraction of painting them. A vertical line covers the rows
// from its upper end to its lower end, whichever end it starts from. A line to the neighbouring
// column covering three rows or more covers the same rows, each in the column where the line
// crosses the row's top edge (rounded down), and its lower end: going down to the right that is
// the upper end's column down to the row before the lower end; going down to the left the upper
// end's column in its row and the lower end's column below. Other lines are left to the painter.
bool ImageSurface::PaintNarrowLine(QPoint from, QPoint to, const QColor& colour) {
  if (image_.isNull()) return true;
  if (image_.format() != QImage::Format_RGB32) return false;
  const QPoint& upper = from.y() <= to.y() ? from : to;
  const QPoint& lower = from.y() <= to.y() ? to : from;
  const QRgb rgb = colour.rgb();
  if (upper.x() == lower.x()) {
    SetColumn(upper.x(), upper.y(), lower.y(), rgb);
    return true;
  }
  if (std::abs(upper.x() - lower.x()) != 1 || lower.y() - upper.y() < 2) return false;
  if (lower.x() > upper.x()) {
    SetColumn(upper.x(), upper.y(), lower.y() - 1, rgb);
    SetColumn(lower.x(), lower.y(), lower.y(), rgb);
  } else {
    SetColumn(upper.x(), upper.y(), upper.y(), rgb);
    SetColumn(lower.x(), upper.y() + 1, lower.y(), rgb);
  }
  return true;
}

bool ImageSurface::SetColumnPixels(int x, int top, int bottom, QRgb colour) {
  if (image_.isNull() || image_.format() != QImage::Format_RGB32) return false;
  SetColumn(x, top, bottom, colour);
  return true;
}

void ImageSurface::SetColumn(int x, int top, int bottom, QRgb colour) {
  if (x < 0 || x >= image_.width()) return;
  top = std::max(top, 0);
  bottom = std::min(bottom, image_.height() - 1);
  if (top > bottom) return;
  // The open painter draws into these same bytes; the image is not shared while it is open.
  if (painter_ && !image_.isDetached()) Flush();
  const QRgb pixel = 0xFF000000u | (colour & 0xFFFFFFu);
  uchar* bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  for (int y = top; y <= bottom; ++y) reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixel;
  Changed();
}

void ImageSurface::PaintText(const std::function<void(QPainter&)>& draw) {
  if (image_.isNull()) return;
  draw(OpenPainter());
  Changed();
}

const QPaintDevice* ImageSurface::MetricDevice() const {
  return image_.isNull() ? nullptr : &image_;
}

void ImageSurface::DoClear() {
  if (image_.isNull()) return;
  Flush();
  image_.fill(BackColor());
  Changed();
}

void ImageSurface::Changed() {
  if (changed_) changed_();
}

}  // namespace platform
