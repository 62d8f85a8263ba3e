#include "platform/draw/painted_surface.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {
namespace {

// Parts of a stroke farther than this outside the device are cut off before painting.
constexpr double kMargin = 64.0;

// Dash patterns in units of the pen width: long dashes, short dots, and the two alternating.
QPen MakePen(const QColor& colour, int width, LineStyle style, double dashOffset) {
  QPen pen(colour);
  pen.setWidth(width);
  pen.setJoinStyle(Qt::MiterJoin);
  // A 1-pixel flat-capped line leaves out its far end (see FarEnd); a solid one gets it back
  // as a pixel of its own. A square cap would keep it, but moves the steps of a shallow line.
  pen.setCapStyle(width > 1 && style == LineStyle::Solid ? Qt::RoundCap : Qt::FlatCap);
  switch (style) {
    case LineStyle::Solid: break;
    case LineStyle::Dash: pen.setDashPattern({18, 6}); break;
    case LineStyle::Dot: pen.setDashPattern({3, 3}); break;
    case LineStyle::DashDot: pen.setDashPattern({9, 6, 3, 6}); break;
  }
  if (style != LineStyle::Solid) pen.setDashOffset(dashOffset / width);
  return pen;
}

// Liang-Barsky: cuts a -> b to `area`; `cut` is the length removed before a. False when nothing
// of the line lies inside.
bool ClipLine(QPointF& a, QPointF& b, const QRectF& area, double* cut) {
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  double t0 = 0.0;
  double t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - area.left(), area.right() - a.x(), a.y() - area.top(),
                       area.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  const QPointF start = a;
  a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
  b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
  *cut = t0 * std::hypot(dx, dy);
  return true;
}

// The end a 1-pixel flat-capped line leaves out: the one farther along the line's main
// direction (right when it runs as far across as down, else down), whichever end it starts from.
// Empty for a line of no length, which the painter draws as its one pixel.
std::optional<QPointF> FarEnd(QPointF a, QPointF b) {
  if (a == b) return std::nullopt;
  const bool across = std::fabs(b.x() - a.x()) >= std::fabs(b.y() - a.y());
  return across ? (b.x() > a.x() ? b : a) : (b.y() > a.y() ? b : a);
}

QPointF Clamp(QPointF p, const QRectF& area) {
  return QPointF(std::clamp(p.x(), area.left(), area.right()),
                 std::clamp(p.y(), area.top(), area.bottom()));
}

QRectF Around(QPointF a, QPointF b, double pad) {
  return QRectF(a, b).normalized().adjusted(-pad, -pad, pad + 1, pad + 1);
}

}  // namespace

QFont PaintedSurface::CurrentQFont() const {
  QFont font(Font().name);
  font.setPointSizeF(Font().size);
  font.setBold(Font().bold);
  font.setUnderline(Font().underline);
  if (AliasedText()) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QRectF PaintedSurface::DeviceArea() const {
  const QSizeF size = DeviceSize();
  const double m = kMargin + DrawWidth();
  return QRectF(-m, -m, size.width() + 2 * m, size.height() + 2 * m);
}

const QPen& PaintedSurface::StrokePen(const QColor& colour, LineStyle style, double dashOffset) {
  // A solid pen has no dash offset.
  if (style == LineStyle::Solid) dashOffset = 0.0;
  if (!penValid_ || penColour_ != colour || penWidth_ != DrawWidth() || penStyle_ != style ||
      penOffset_ != dashOffset) {
    pen_ = MakePen(colour, DrawWidth(), style, dashOffset);
    penValid_ = true;
    penColour_ = colour;
    penWidth_ = DrawWidth();
    penStyle_ = style;
    penOffset_ = dashOffset;
  }
  return pen_;
}

bool PaintedSurface::PaintNarrowLine(QPoint, QPoint, const QColor&) { return false; }

bool PaintedSurface::MergesColumnLines() const {
  // The round caps of MakePen: the union of overlapping vertical strokes is one stroke.
  return DrawWidth() > 1 && DrawStyle() == LineStyle::Solid && DrawMode() == PenMode::CopyPen;
}

bool PaintedSurface::DeviceLine(QPoint from, QPoint to, const QColor& colour) {
  if (!colour.isValid()) return false;
  PaintLine(from, to, colour);
  return true;
}

void PaintedSurface::DoLine(double x1, double y1, double x2, double y2, const QColor& colour) {
  const QPoint from = *DevicePoint(x1, y1);
  const QPoint to = *DevicePoint(x2, y2);
  const QRectF area = DeviceArea();
  if (area.contains(from) && area.contains(to) && std::abs(from.x() - to.x()) <= 1 && DrawWidth() == 1 &&
      DrawStyle() == LineStyle::Solid && DrawMode() == PenMode::CopyPen && colour.alpha() == 255 &&
      PaintNarrowLine(from, to, colour))
    return;
  PaintLine(from, to, colour);
}

void PaintedSurface::PaintLine(QPointF a, QPointF b, const QColor& colour) {
  const QRectF area = DeviceArea();
  // A solid 1-pixel line has both its ends: the one the pen leaves out is set as a point, unless
  // it lies so far off the device that it is cut away.
  std::optional<QPointF> end =
      DrawWidth() == 1 && DrawStyle() == LineStyle::Solid ? FarEnd(a, b) : std::nullopt;
  if (end && !area.contains(*end)) end.reset();
  // Drawn over what is there in an opaque colour, the end is one pixel that a target which sets
  // pixels directly sets at a fraction of the painter's cost of a point (a trace has thousands).
  if (end && DrawMode() == PenMode::CopyPen && colour.alpha() == 255) {
    const QPoint pixel = end->toPoint();
    if (PaintNarrowLine(pixel, pixel, colour)) end.reset();
  }
  double cut = 0.0;
  // Lines that stay near the device are painted exactly as given; only far-reaching ones are cut.
  if (!area.contains(a) || !area.contains(b)) {
    if (!ClipLine(a, b, area, &cut)) return;
  }
  const QPen& pen = StrokePen(colour, DrawStyle(), cut);
  Paint(Around(a, b, DrawWidth() + 2), DrawMode() == PenMode::NotXorPen, colour,
        [&](QPainter& p, const QColor& c) {
          if (c == colour) {
            p.setPen(pen);  // returns at once when the painter has this pen already
          } else {
            QPen q = pen;
            q.setColor(c);
            p.setPen(q);
          }
          p.drawLine(a, b);
          if (end) p.drawPoint(*end);
        });
}

void PaintedSurface::DoBox(double x1, double y1, double x2, double y2, const QColor& colour,
                           bool filled) {
  const QRectF area = DeviceArea();
  const QPointF a = Clamp(QPointF(*DevicePoint(x1, y1)), area);
  const QPointF b = Clamp(QPointF(*DevicePoint(x2, y2)), area);
  const QRectF box = QRectF(a, b).normalized();
  const QPen& pen = StrokePen(colour, filled ? LineStyle::Solid : DrawStyle(), 0.0);
  Paint(Around(a, b, DrawWidth() + 2), DrawMode() == PenMode::NotXorPen, colour,
        [&](QPainter& p, const QColor& c) {
          QPen q = pen;
          q.setColor(c);
          // Both corner pixels belong to the box.
          if (filled) p.fillRect(box.adjusted(0, 0, 1, 1), c);
          if (!filled || DrawWidth() > 1) {
            p.setPen(q);
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(QPolygonF({box.topLeft(), box.topRight(), box.bottomRight(),
                                     box.bottomLeft()}));
          }
        });
}

void PaintedSurface::DoPoint(double x, double y, const QColor& colour) {
  const QPointF at = *DevicePoint(x, y);
  if (!DeviceArea().contains(at)) return;
  const int width = DrawWidth();
  Paint(Around(at, at, width + 2), DrawMode() == PenMode::NotXorPen, colour,
        [&](QPainter& p, const QColor& c) {
          if (width == 1) {
            p.fillRect(QRectF(at, QSizeF(1, 1)), c);
          } else {
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(at + QPointF(0.5, 0.5), width / 2.0, width / 2.0);
          }
        });
}

void PaintedSurface::DoText(double x, double y, const QString& text) {
  const QPointF at = *DevicePoint(x, y);
  const QSizeF size = DeviceTextSize(text);
  const QSizeF device = DeviceSize();
  // Text wholly outside the device cannot show; leaving it out keeps huge positions away from
  // the painter.
  if (at.x() > device.width() || at.y() > device.height() || at.x() + size.width() < 0 ||
      at.y() + size.height() < 0) {
    return;
  }
  const QFont font = CurrentQFont();
  const QColor colour = ForeColor();
  PaintText([&](QPainter& p) {
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(at.x(), at.y() + QFontMetricsF(font, p.device()).ascent()), text);
  });
}

namespace {
const QPaintDevice* FallbackMetricDevice() {
  static const QImage reference(1, 1, QImage::Format_RGB32);
  return &reference;
}
}  // namespace

QSizeF PaintedSurface::DeviceTextSize(const QString& text) const {
  const QPaintDevice* device = MetricDevice();
  const QFontMetricsF metrics(CurrentQFont(), device ? device : FallbackMetricDevice());
  return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

double PaintedSurface::DeviceAverageCharWidth() const {
  const QPaintDevice* device = MetricDevice();
  return QFontMetricsF(CurrentQFont(), device ? device : FallbackMetricDevice()).averageCharWidth();
}

}  // namespace platform
