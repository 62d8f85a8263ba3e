/*
 * Holds a widget's drawing surface, by default a white image sized with the widget, and copies
 * that image to the screen when it paints. Any number of changes to the image queue a single
 * repaint until paintEvent runs. A surface set from outside is no longer resized with the widget.
 */
#include "display/drawing_area.h"

#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

DrawingArea::DrawingArea(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  auto image = std::make_unique<platform::ImageSurface>(QSize(1, 1), Qt::white);
  image_ = image.get();
  // The flag stays set until paintEvent clears it, so a burst of changes queues a single update().
  image_->SetChangeHandler([this] {
    // Thousands of lines make one repaint.
    if (repaintPending_) return;
    repaintPending_ = true;
    update();
  });
  surface_ = std::move(image);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingArea::SetSurface(std::unique_ptr<platform::Surface> surface) {
  if (!surface) return;
  surface_ = std::move(surface);
  own_ = false;
  // This is null when the new surface is not an image; paintEvent then fills the area white.
  image_ = dynamic_cast<platform::ImageSurface*>(surface_.get());
  update();
}

double DrawingArea::DeviceHeight() const { return surface_->DeviceSize().height(); }
double DrawingArea::DeviceWidth() const { return surface_->DeviceSize().width(); }

void DrawingArea::paintEvent(QPaintEvent* event) {
  repaintPending_ = false;
  QPainter p(this);
  if (image_ && !image_->Image().isNull()) {
    p.drawImage(event->rect(), image_->Image(), event->rect());
  } else {
    p.fillRect(event->rect(), Qt::white);
  }
}

void DrawingArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Empty sizes are skipped, and a surface set from outside keeps its own size.
  if (own_ && image_ && !event->size().isEmpty()) image_->Resize(event->size());
}
