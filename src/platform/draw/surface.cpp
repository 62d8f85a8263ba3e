/*
 * Holds the shared half of Surface: it checks scale, pen, colour and font settings, converts
 * between user and device coordinates, and guards each drawing call before passing it to the
 * subclass's Do* hooks. A user value is first mapped through the scale to a double device
 * position, and DevicePoint then rounds that to an int or gives nothing. Each drawing method
 * refuses the call when any of its points fails that check. Text placement runs through the
 * current position, which Print, PrintLine and Tab move in user units taken from the subclass's
 * device text metrics.
 */
#include "platform/draw/surface.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Device positions must fit a 32-bit integer.
constexpr double kMaxDevice = 2147483647.0;

bool ValidExtent(double v) { return std::isfinite(v) && v != 0.0; }

double ToDevice(double v, double origin, double extent, double deviceExtent) {
  // A zero extent would divide by zero. A device extent that is zero, negative or NaN fails the >
  // test, so an empty picture gives NaN instead of a position.
  if (extent == 0.0 || !(deviceExtent > 0.0)) return kNaN;  // no picture to place it on
  // Example: with left 10, width 20 and a device width of 400, x = 15 gives (15 - 10) / 20 * 400 =
  // 100. A negative width mirrors the axis.
  const double d = (v - origin) / extent * deviceExtent;
  return std::isfinite(d) ? d : kNaN;
}

}  // namespace

bool Surface::Scale(double left, double top, double width, double height) {
  if (!std::isfinite(left) || !std::isfinite(top) || !ValidExtent(width) || !ValidExtent(height)) {
    return false;
  }
  scaleLeft_ = left;
  scaleTop_ = top;
  scaleWidth_ = width;
  scaleHeight_ = height;
  ScaleChanged();
  return true;
}

bool Surface::ScaleHorizontal(double left, double width) {
  if (!std::isfinite(left) || !ValidExtent(width)) return false;
  scaleLeft_ = left;
  scaleWidth_ = width;
  ScaleChanged();
  return true;
}

bool Surface::ScaleVertical(double top, double height) {
  if (!std::isfinite(top) || !ValidExtent(height)) return false;
  scaleTop_ = top;
  scaleHeight_ = height;
  ScaleChanged();
  return true;
}

// With no scale set the user width equals the device width, so ToDevice maps one user unit to one
// device unit.
double Surface::ScaleWidth() const { return scaleWidth_.value_or(DeviceSize().width()); }
double Surface::ScaleHeight() const { return scaleHeight_.value_or(DeviceSize().height()); }

double Surface::ToDeviceX(double x) const {
  return ToDevice(x, scaleLeft_, ScaleWidth(), DeviceSize().width());
}

double Surface::ToDeviceY(double y) const {
  return ToDevice(y, scaleTop_, ScaleHeight(), DeviceSize().height());
}

double Surface::ToUserX(double deviceX) const { return scaleLeft_ + UserStepX(deviceX); }
double Surface::ToUserY(double deviceY) const { return scaleTop_ + UserStepY(deviceY); }

double Surface::UserStepX(double deviceStep) const {
  const double device = DeviceSize().width();
  // This is the inverse of ToDevice's ratio without the origin. An empty device gives a step of 0,
  // so positions stay where they are instead of becoming NaN.
  return device > 0.0 ? deviceStep / device * ScaleWidth() : 0.0;
}

double Surface::UserStepY(double deviceStep) const {
  const double device = DeviceSize().height();
  return device > 0.0 ? deviceStep / device * ScaleHeight() : 0.0;
}

std::optional<QPoint> Surface::DevicePoint(double x, double y) const {
  const std::optional<int> column = DeviceColumn(x);
  const std::optional<int> row = DeviceRow(y);
  if (!column || !row) return std::nullopt;
  return QPoint(*column, *row);
}

namespace {
std::optional<int> RoundedDevice(double d) {
  // NaN fails the comparison.
  if (!(std::fabs(d) < kMaxDevice)) return std::nullopt;
  // The bound above keeps the rounded value within int; lround rounds halves away from zero.
  return static_cast<int>(std::lround(d));
}
}  // namespace

std::optional<int> Surface::DeviceColumn(double x) const { return RoundedDevice(ToDeviceX(x)); }
std::optional<int> Surface::DeviceRow(double y) const { return RoundedDevice(ToDeviceY(y)); }

bool Surface::SetDrawWidth(int width) {
  if (width < 1 || width > 32767) return false;
  drawWidth_ = width;
  return true;
}

bool Surface::SetForeColor(const QColor& colour) {
  if (!colour.isValid()) return false;
  foreColor_ = colour;
  return true;
}

bool Surface::SetBackColor(const QColor& colour) {
  if (!colour.isValid()) return false;
  backColor_ = colour;
  return true;
}

bool Surface::SetFontSize(double points) {
  if (!(points > 0.0 && points <= 2048.0)) return false;
  font_.size = points;
  return true;
}

bool Surface::SetFont(const FontSpec& font) {
  if (!(font.size > 0.0 && font.size <= 2048.0)) return false;
  font_ = font;
  return true;
}

bool Surface::Print(const QString& text) {
  // An empty text is not drawn, but the position still moves by its measured width.
  if (!DevicePoint(currentX_, currentY_)) return false;
  if (!text.isEmpty()) DoText(currentX_, currentY_, text);
  currentX_ += UserStepX(DeviceTextSize(text).width());
  return true;
}

bool Surface::PrintLine(const QString& text) {
  const bool drawn = Print(text);
  // The line ends whether or not Print drew, so a refused print still moves down by the height
  // measured for an empty string.
  currentX_ = scaleLeft_;
  currentY_ += UserStepY(DeviceTextSize(QString()).height());
  return drawn;
}

void Surface::Tab(int column) {
  // Column 1 and anything below it map to device 0; column n starts n - 1 average character widths
  // from the left. Example: a width of 7 and column 3 give 14.
  const double target = (column > 1 ? column - 1 : 0) * DeviceAverageCharWidth();
  // The small tolerance keeps a position that lands on the target after the round trip through the
  // scale on the same line. A NaN device position fails this test too and ends the line.
  if (!(ToDeviceX(currentX_) <= target + 1e-9)) PrintLine();
  currentX_ = ToUserX(target);
}

double Surface::TextWidth(const QString& text) const {
  return std::fabs(UserStepX(DeviceTextSize(text).width()));
}

double Surface::TextHeight(const QString& text) const {
  return std::fabs(UserStepY(DeviceTextSize(text).height()));
}

bool Surface::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
  if (!colour.isValid() || !DevicePoint(x1, y1) || !DevicePoint(x2, y2)) return false;
  DoLine(x1, y1, x2, y2, colour);
  SetCurrent(x2, y2);
  return true;
}

bool Surface::Box(double x1, double y1, double x2, double y2, const QColor& colour) {
  return BoxCommon(x1, y1, x2, y2, colour, false);
}

bool Surface::FilledBox(double x1, double y1, double x2, double y2, const QColor& colour) {
  return BoxCommon(x1, y1, x2, y2, colour, true);
}

bool Surface::BoxCommon(double x1, double y1, double x2, double y2, const QColor& colour,
                        bool filled) {
  if (!colour.isValid() || !DevicePoint(x1, y1) || !DevicePoint(x2, y2)) return false;
  DoBox(x1, y1, x2, y2, colour, filled);
  SetCurrent(x2, y2);
  return true;
}

bool Surface::PSet(double x, double y, const QColor& colour) {
  if (!colour.isValid() || !DevicePoint(x, y)) return false;
  DoPoint(x, y, colour);
  SetCurrent(x, y);
  return true;
}

void Surface::Cls() {
  DoClear();
  SetCurrent(0.0, 0.0);
}

bool Surface::SetColumnPixels(int, int, int, QRgb) { return false; }

bool Surface::DeviceLine(QPoint, QPoint, const QColor&) { return false; }

}  // namespace platform
