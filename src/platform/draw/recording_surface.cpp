/*
 * Turns each drawing call that reaches the surface into a DrawEntry stamped with the current
 * width, style, mode and font, and keeps the entries in call order. Entry() is the one place that
 * copies surface state, so each Do method only picks the kind, the coordinates and the colour.
 * Scale changes are recorded as entries too, so a dump shows the scale that later coordinates are
 * given in. Text size comes from a formula on the font size rather than from a measured font.
 */
#include "platform/draw/recording_surface.h"

#include "platform/draw/palette.h"

namespace platform {
namespace {

// The names the dump uses; Point and Text read as PSet and Print, and Clear as Cls.
QString KindName(DrawKind kind) {
  switch (kind) {
    case DrawKind::Scale: return QStringLiteral("Scale");
    case DrawKind::Clear: return QStringLiteral("Cls");
    case DrawKind::Line: return QStringLiteral("Line");
    case DrawKind::Box: return QStringLiteral("Box");
    case DrawKind::FilledBox: return QStringLiteral("FilledBox");
    case DrawKind::Point: return QStringLiteral("PSet");
    case DrawKind::Text: return QStringLiteral("Print");
  }
  return QString();
}

QString StyleName(LineStyle style) {
  switch (style) {
    case LineStyle::Solid: return QStringLiteral("solid");
    case LineStyle::Dash: return QStringLiteral("dash");
    case LineStyle::Dot: return QStringLiteral("dot");
    case LineStyle::DashDot: return QStringLiteral("dash-dot");
  }
  return QString();
}

// A palette colour prints as its index, any other as its hex name, so dumps stay short for the
// usual colours.
QString ColourName(const QColor& colour) {
  const int index = PaletteIndex(colour);
  return index >= 0 ? QStringLiteral("colour %1").arg(index) : colour.name();
}

// Up to 10 significant digits in 'g' form: 0.1 prints as 0.1, and very large or small values
// switch to exponent notation.
QString Num(double v) { return QString::number(v, 'g', 10); }

QString Pair(double x, double y) { return QStringLiteral("(%1, %2)").arg(Num(x), Num(y)); }

}  // namespace

QString DrawEntry::ToString() const {
  const QString name = KindName(kind);
  switch (kind) {
    case DrawKind::Scale:
      return QStringLiteral("Scale left %1 top %2 width %3 height %4")
          .arg(Num(x1), Num(y1), Num(x2), Num(y2));
    case DrawKind::Clear: return QStringLiteral("Cls %1").arg(ColourName(colour));
    // A point shows no line style: only its width and mode decide how it looks.
    case DrawKind::Point:
      return QStringLiteral("PSet %1 %2 width %3 %4")
          .arg(Pair(x1, y1), ColourName(colour))
          .arg(width)
          .arg(mode == PenMode::NotXorPen ? QStringLiteral("not-xor") : QStringLiteral("copy"));
    case DrawKind::Text:
      return QStringLiteral("Print %1 \"%2\" %3 font \"%4\" %5%6%7")
          .arg(Pair(x1, y1), text, ColourName(colour), font.name, Num(font.size),
               font.bold ? QStringLiteral(" bold") : QString(),
               font.underline ? QStringLiteral(" underline") : QString());
    // Line, Box and FilledBox share one format, told apart by the name, e.g. "Box (0, 0)-(10, 5)
    // colour 1 width 1 solid copy".
    default:
      return QStringLiteral("%1 %2-%3 %4 width %5 %6 %7")
          .arg(name, Pair(x1, y1), Pair(x2, y2), ColourName(colour))
          .arg(width)
          .arg(StyleName(style),
               mode == PenMode::NotXorPen ? QStringLiteral("not-xor") : QStringLiteral("copy"));
  }
}

DrawEntry RecordingSurface::Entry(DrawKind kind, double x1, double y1, double x2, double y2,
                                  const QColor& colour) const {
  // The state is copied at the time of the call, so later changes of width, style or font leave
  // earlier entries as they were.
  DrawEntry e;
  e.kind = kind;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  e.colour = colour;
  e.width = DrawWidth();
  e.style = DrawStyle();
  e.mode = DrawMode();
  e.font = Font();
  return e;
}

void RecordingSurface::DoLine(double x1, double y1, double x2, double y2, const QColor& colour) {
  entries_.push_back(Entry(DrawKind::Line, x1, y1, x2, y2, colour));
}

void RecordingSurface::DoBox(double x1, double y1, double x2, double y2, const QColor& colour,
                             bool filled) {
  entries_.push_back(Entry(filled ? DrawKind::FilledBox : DrawKind::Box, x1, y1, x2, y2, colour));
}

void RecordingSurface::DoPoint(double x, double y, const QColor& colour) {
  // Both corner pairs hold the point, so an entry never keeps leftover coordinates.
  entries_.push_back(Entry(DrawKind::Point, x, y, x, y, colour));
}

void RecordingSurface::DoText(double x, double y, const QString& text) {
  // Text takes the fore colour, since DoText is given no colour of its own.
  DrawEntry e = Entry(DrawKind::Text, x, y, x, y, ForeColor());
  e.text = text;
  entries_.push_back(e);
}

void RecordingSurface::DoClear() {
  entries_.push_back(Entry(DrawKind::Clear, 0, 0, 0, 0, BackColor()));
}

// No colour here; Of() with a colour is meant for strokes.
void RecordingSurface::ScaleChanged() {
  entries_.push_back(
      Entry(DrawKind::Scale, ScaleLeft(), ScaleTop(), ScaleWidth(), ScaleHeight(), QColor()));
}

QSizeF RecordingSurface::DeviceTextSize(const QString& text) const {
  // Worked example: size 12 gives em = 16, so "abc" is 0.6 × 16 × 3 = 28.8 wide and 19.2 high.
  const double em = Font().size * 96.0 / 72.0;
  return QSizeF(0.6 * em * static_cast<double>(text.size()), 1.2 * em);
}

double RecordingSurface::DeviceAverageCharWidth() const { return 0.6 * Font().size * 96.0 / 72.0; }

std::vector<DrawEntry> RecordingSurface::Of(DrawKind kind) const {
  std::vector<DrawEntry> found;
  for (const DrawEntry& e : entries_) {
    if (e.kind == kind) found.push_back(e);
  }
  return found;
}

std::vector<DrawEntry> RecordingSurface::Of(DrawKind kind, const QColor& colour) const {
  std::vector<DrawEntry> found;
  for (const DrawEntry& e : entries_) {
    // rgb() ignores alpha, so a translucent colour matches its opaque form.
    if (e.kind == kind && e.colour.rgb() == colour.rgb()) found.push_back(e);
  }
  return found;
}

std::vector<DrawEntry> RecordingSurface::AfterLastClear() const {
  auto it = entries_.end();
  while (it != entries_.begin() && std::prev(it)->kind != DrawKind::Clear) --it;
  return std::vector<DrawEntry>(it, entries_.end());
}

QStringList RecordingSurface::Texts() const {
  QStringList texts;
  for (const DrawEntry& e : entries_) {
    if (e.kind == DrawKind::Text) texts << e.text;
  }
  return texts;
}

QString RecordingSurface::Dump() const {
  QStringList lines;
  for (const DrawEntry& e : entries_) lines << e.ToString();
  return lines.join(QLatin1Char('\n'));
}

}  // namespace platform
