#pragma once
#include "platform/draw/surface.h"

#include <QSize>
#include <QStringList>
#include <vector>

namespace platform {

enum class DrawKind { Scale, Clear, Line, Box, FilledBox, Point, Text };

// One recorded call, in user units, with the surface state it was drawn in.
//   Scale:     x1 left, y1 top, x2 width, y2 height (after the change)
//   Clear:     colour = back colour
//   Line, Box, FilledBox: (x1, y1) - (x2, y2)
//   Point:     (x1, y1)
//   Text:      (x1, y1) the top-left corner, text, colour = fore colour, font
struct DrawEntry {
  DrawKind kind = DrawKind::Line;
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  QColor colour;
  QString text;
  int width = 1;
  LineStyle style = LineStyle::Solid;
  PenMode mode = PenMode::CopyPen;
  FontSpec font;

  // One readable line, colours as palette indices where they are one ("Line (0, -20)-(...)").
  QString ToString() const;
};

// A surface that draws nothing and records every accepted call, for exact tests of what a
// renderer draws. It refuses and skips exactly what the other surfaces do, on a virtual device
// of the given size in pixels.
//
// Text metrics are a fixed model, the same on every machine: at 96 device units per inch one
// em is size x 96 / 72; every character (UTF-16 unit) is 0.6 em wide (also the average width
// that sets the tab columns), and a text line is 1.2 em high. Font name, bold and underline do
// not change the metrics.
class RecordingSurface : public Surface {
 public:
  explicit RecordingSurface(QSize deviceSize = QSize(1000, 1000)) : deviceSize_(deviceSize) {}

  QSizeF DeviceSize() const override { return QSizeF(deviceSize_); }

  const std::vector<DrawEntry>& Entries() const { return entries_; }
  std::vector<DrawEntry> Of(DrawKind kind) const;
  std::vector<DrawEntry> Of(DrawKind kind, const QColor& colour) const;
  // The entries after the last Cls: what the picture shows now.
  std::vector<DrawEntry> AfterLastClear() const;
  // The printed texts in order.
  QStringList Texts() const;
  // Every entry, one per line, for failure messages.
  QString Dump() const;
  void Forget() { entries_.clear(); }

 protected:
  void DoLine(double x1, double y1, double x2, double y2, const QColor& colour) override;
  void DoBox(double x1, double y1, double x2, double y2, const QColor& colour,
             bool filled) override;
  void DoPoint(double x, double y, const QColor& colour) override;
  void DoText(double x, double y, const QString& text) override;
  void DoClear() override;
  QSizeF DeviceTextSize(const QString& text) const override;
  double DeviceAverageCharWidth() const override;
  void ScaleChanged() override;

 private:
  DrawEntry Entry(DrawKind kind, double x1, double y1, double x2, double y2,
                  const QColor& colour) const;

  QSize deviceSize_;
  std::vector<DrawEntry> entries_;
};

}  // namespace platform
