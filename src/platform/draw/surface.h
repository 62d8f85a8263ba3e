#pragma once
#include <QColor>
#include <QPoint>
#include <QSizeF>
#include <QString>
#include <optional>

namespace platform {

// Pen style of lines and box outlines.
enum class LineStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3 };

// How lines, boxes and points combine with what is drawn already. NotXorPen makes each pixel
// the complement of (pen xor screen): on white a line shows in its own colour, and drawing the
// same thing a second time restores the picture. Text is always drawn plainly.
enum class PenMode { CopyPen, NotXorPen };

struct FontSpec {
  QString name = QStringLiteral("Sans Serif");
  double size = 8.0;  // points, independent of the scale
  bool bold = false;
  bool underline = false;
};

// A drawing surface with a user scale, shared by the plot window, the printed page, the print
// preview and the editor graphs.
//
// User coordinates: x = ScaleLeft() at the left edge and ScaleLeft() + ScaleWidth() at the right
// edge; y = ScaleTop() at the top edge and ScaleTop() + ScaleHeight() at the bottom edge. A
// negative height makes y grow upward. Until a scale is set an axis runs in device units.
//
// A drawing operation that cannot be carried out draws nothing and returns false: an invalid
// colour, a non-finite coordinate, one whose device position does not fit an integer, or a
// target without a picture (empty size, no painter). The caller goes on with its next step.
class Surface {
 public:
  Surface() = default;
  virtual ~Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // --- Scale. A width or height of 0, or a non-finite value, is refused (false) and the
  // previous scale stays in force.
  bool Scale(double left, double top, double width, double height);
  bool ScaleHorizontal(double left, double width);
  bool ScaleVertical(double top, double height);
  double ScaleLeft() const { return scaleLeft_; }
  double ScaleTop() const { return scaleTop_; }
  double ScaleWidth() const;
  double ScaleHeight() const;

  // Size of the target in device units (pixels of an image, of a printer page).
  virtual QSizeF DeviceSize() const = 0;

  // User <-> device conversions. A device conversion is NaN when no position can be computed.
  double ToDeviceX(double x) const;
  double ToDeviceY(double y) const;
  double ToUserX(double deviceX) const;
  double ToUserY(double deviceY) const;
  // The device pixel of a user point, rounded; empty when it is not finite or does not fit.
  std::optional<QPoint> DevicePoint(double x, double y) const;
  // Its column and row alone.
  std::optional<int> DeviceColumn(double x) const;
  std::optional<int> DeviceRow(double y) const;

  // --- Pen and colours.
  bool SetDrawWidth(int width);  // 1 to 32767 device pixels; anything else is refused
  int DrawWidth() const { return drawWidth_; }
  void SetDrawStyle(LineStyle style) { drawStyle_ = style; }
  LineStyle DrawStyle() const { return drawStyle_; }
  void SetDrawMode(PenMode mode) { drawMode_ = mode; }
  PenMode DrawMode() const { return drawMode_; }
  bool SetForeColor(const QColor& colour);  // text colour; an invalid colour is refused
  QColor ForeColor() const { return foreColor_; }
  bool SetBackColor(const QColor& colour);  // what Cls clears to
  QColor BackColor() const { return backColor_; }

  // --- Font.
  void SetFontName(const QString& name) { font_.name = name; }
  bool SetFontSize(double points);  // refused unless 0 < points <= 2048
  void SetFontBold(bool bold) { font_.bold = bold; }
  void SetFontUnderline(bool underline) { font_.underline = underline; }
  bool SetFont(const FontSpec& font);
  const FontSpec& Font() const { return font_; }

  // --- Text position: the top-left corner of the next text, in user units.
  void SetCurrent(double x, double y) { currentX_ = x; currentY_ = y; }
  void SetCurrentX(double x) { currentX_ = x; }
  void SetCurrentY(double y) { currentY_ = y; }
  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }

  // --- Text in the fore colour and font.
  // Print: draws the text at the text position and continues the line: the position moves to
  // the end of the text.
  bool Print(const QString& text);
  // PrintLine: the text (none for a bare line end), then the line ends: the position moves one
  // text line down, to the left edge (ScaleLeft).
  bool PrintLine(const QString& text = QString());
  // Moves to tab column n (1 = the left edge; columns are the font's average character width
  // wide). When the position is already beyond that column, it goes to column n of the next line.
  void Tab(int column);
  // Extents of a single-line text in user units (magnitudes, whatever the scale's direction).
  double TextWidth(const QString& text) const;
  double TextHeight(const QString& text = QString()) const;

  // --- Drawing in the current draw width, style and mode. Each moves the text position to its
  // last point. A solid line covers both its end points.
  bool Line(double x1, double y1, double x2, double y2, const QColor& colour);
  bool Box(double x1, double y1, double x2, double y2, const QColor& colour);
  bool FilledBox(double x1, double y1, double x2, double y2, const QColor& colour);
  bool PSet(double x, double y, const QColor& colour);
  // Clears to the back colour; the text position goes to (0, 0).
  void Cls();

  // --- Device pixels, for drawings that work out many strokes of one pixel column themselves.
  // Whether the surface holds pixels of its own that SetColumnPixels can set (an image does; a
  // recording or a printer page does not).
  virtual bool HoldsPixels() const { return false; }
  // Sets rows top to bottom (both included, clipped to the device) of device column x to an
  // opaque colour, over what is there, as plain strokes would. False when not held.
  virtual bool SetColumnPixels(int x, int top, int bottom, QRgb colour);
  // Whether lines of the current pen that stand in one device column can be merged: one line
  // over the rows of several that overlap or touch paints exactly the pixels they paint
  // together (a solid, copying pen with round caps).
  virtual bool MergesColumnLines() const { return false; }
  // A line between two device pixels in the current pen; the text position stays. False when
  // the surface does not offer it or the colour is invalid.
  virtual bool DeviceLine(QPoint from, QPoint to, const QColor& colour);

 protected:
  // Called only with coordinates whose DevicePoint exists and a valid colour.
  virtual void DoLine(double x1, double y1, double x2, double y2, const QColor& colour) = 0;
  virtual void DoBox(double x1, double y1, double x2, double y2, const QColor& colour,
                     bool filled) = 0;
  virtual void DoPoint(double x, double y, const QColor& colour) = 0;
  // Text with its top-left corner at (x, y), in the fore colour and font.
  virtual void DoText(double x, double y, const QString& text) = 0;
  virtual void DoClear() = 0;
  // Width and line height of a text, and the average character width, in device units.
  virtual QSizeF DeviceTextSize(const QString& text) const = 0;
  virtual double DeviceAverageCharWidth() const = 0;
  // Told after every accepted change of the scale.
  virtual void ScaleChanged() {}

 private:
  bool BoxCommon(double x1, double y1, double x2, double y2, const QColor& colour, bool filled);
  double UserStepX(double deviceStep) const;
  double UserStepY(double deviceStep) const;

  double scaleLeft_ = 0.0;
  double scaleTop_ = 0.0;
  std::optional<double> scaleWidth_;   // empty: device units
  std::optional<double> scaleHeight_;  // empty: device units
  int drawWidth_ = 1;
  LineStyle drawStyle_ = LineStyle::Solid;
  PenMode drawMode_ = PenMode::CopyPen;
  QColor foreColor_ = Qt::black;
  QColor backColor_ = Qt::white;
  FontSpec font_;
  double currentX_ = 0.0;
  double currentY_ = 0.0;
};

}  // namespace platform
