#pragma once
#include <QWidget>
#include <memory>

#include "platform/draw/image_surface.h"

// A drawing area of a window: a backing image that the renderers draw into and that the widget
// only copies to the screen. The surface can be replaced (e.g. by a recording surface).
class DrawingArea : public QWidget {
  Q_OBJECT

 public:
  explicit DrawingArea(const QString& name, QWidget* parent = nullptr);

  platform::Surface& Surface() { return *surface_; }
  // The backing image, when the area draws into one.
  platform::ImageSurface* Image() { return image_; }
  // Replaces the surface; the area no longer sizes it with the widget.
  void SetSurface(std::unique_ptr<platform::Surface> surface);
  // Height and width of the area's picture, in device units.
  double DeviceHeight() const;
  double DeviceWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::unique_ptr<platform::Surface> surface_;
  platform::ImageSurface* image_ = nullptr;  // surface_ when it draws into an image
  bool own_ = true;
  bool repaintPending_ = false;  // a repaint is asked for and has not run yet                          // the area's own backing image, sized with it
};
