#pragma once
#include "platform/draw/surface.h"

#include <QFont>
#include <QPen>
#include <QRectF>
#include <functional>
#include <type_traits>
#include <utility>

class QPainter;
class QPaintDevice;

namespace platform {

// A non-owning reference to a callable, for calls that must not allocate (a stroke per line).
// It refers to a callable that lives at least as long as the call it is passed to.
template <typename Signature>
class FunctionRef;

template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
 public:
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
  FunctionRef(F&& f)  // NOLINT: converts implicitly like std::function
      : object_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* object, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
        }) {}
  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};

// The part shared by the surfaces that QPainter draws on: device geometry, pens, text and the
// cutting of far-away parts, so that the painter only ever sees coordinates near the device.
// Subclasses say how a stroke reaches the target and which device measures text.
class PaintedSurface : public Surface {
 public:
  // Font of the current FontSpec, as drawn and measured.
  QFont CurrentQFont() const;

  bool MergesColumnLines() const override;
  bool DeviceLine(QPoint from, QPoint to, const QColor& colour) override;

 protected:
  // Runs `draw` with a painter on the target. `bounds` (device units, within the device area)
  // holds everything the stroke touches; `invert` asks for the NotXorPen combination. `draw`
  // paints in the colour it is given and sets the pen and brush it uses: the painter may still
  // hold those of an earlier stroke.
  using Stroke = FunctionRef<void(QPainter&, const QColor&)>;
  virtual void Paint(const QRectF& bounds, bool invert, const QColor& colour,
                     const Stroke& draw) = 0;
  // A fast way for a plain stroke: a 1-pixel solid line of an opaque colour drawn over what is
  // there, from `from` to `to` (device pixels, both within the device area), either vertical or
  // steep between neighbouring columns (the segments of a trace with more points than pixel
  // columns). It must set exactly the pixels a painted line sets, both ends included. False: not
  // taken; the line is then painted as any other.
  virtual bool PaintNarrowLine(QPoint from, QPoint to, const QColor& colour);
  // Draws text plainly; the painter is set to the font and colour already.
  virtual void PaintText(const std::function<void(QPainter&)>& draw) = 0;
  // Text drawn without blended edges (in its own colour only).
  virtual bool AliasedText() const { return false; }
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
  void PaintLine(QPointF a, QPointF b, const QColor& colour);
  // The pen of a line or box outline; kept between strokes, as building a pen costs more than
  // drawing a short line.
  const QPen& StrokePen(const QColor& colour, LineStyle style, double dashOffset);

  QPen pen_;
  bool penValid_ = false;
  QColor penColour_;
  int penWidth_ = 0;
  LineStyle penStyle_ = LineStyle::Solid;
  double penOffset_ = 0.0;
};

}  // namespace platform
