#pragma once
#include "platform/draw/surface.h"

#include <QFont>
#include <QRectF>
#include <functional>

class QPainter;
class QPaintDevice;

namespace platform {

// The part shared by the surfaces that QPainter draws on: device geometry, pens, text and the
// cutting of far-away parts, so that the painter only ever sees coordinates near the device.
// Subclasses say how a stroke reaches the target and which device measures text.
class PaintedSurface : public Surface {
 public:
  // Font of the current FontSpec, as drawn and measured.
  QFont CurrentQFont() const;

 protected:
  // Runs `draw` with a painter on the target. `bounds` (device units, within the device area)
  // holds everything the stroke touches; `invert` asks for the NotXorPen combination. `draw`
  // paints in the colour it is given.
  using Stroke = std::function<void(QPainter&, const QColor&)>;
  virtual void Paint(const QRectF& bounds, bool invert, const QColor& colour,
                     const Stroke& draw) = 0;
  // Draws text plainly; the painter is set to the font and colour already.
  virtual void PaintText(const std::function<void(QPainter&)>& draw) = 0;
  // The device whose resolution sizes the fonts; null before there is one.
  virtual const QPaintDevice* MetricDevice() const = 0;

  void DoLine(double x1, double y1, double x2, double y2, const QColor& colour) override;
  void DoBox(double x1, double y1, double x2, double y2, const QColor& colour,
             bool filled) override;
  void DoPoint(double x, double y, const QColor& colour) override;
  void DoText(double x, double y, const QString& text) override;
  QSizeF DeviceTextSize(const QString& text) const override;
  double DeviceAverageCharWidth() const override;

 private:
  QRectF DeviceArea() const;
};

}  // namespace platform
