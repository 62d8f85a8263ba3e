#pragma once
// An image surface that also notes where each text went (its box), in device pixels: for tests that texts
// drawn with the real fonts never run into each other.
#include <QString>
#include <vector>

#include "platform/draw/image_surface.h"

class TextSpy : public platform::ImageSurface {
 public:
  using ImageSurface::ImageSurface;
  struct Placed {
    QString text;
    double left, right;
    double top, bottom;
  };
  std::vector<Placed> placed;

 protected:
  void DoText(double x, double y, const QString& text) override {
    const double left = ToDeviceX(x);
    const double top = ToDeviceY(y);
    const QSizeF size = DeviceTextSize(text);
    placed.push_back({text, left, left + size.width(), top, top + size.height()});
    ImageSurface::DoText(x, y, text);
  }
};
