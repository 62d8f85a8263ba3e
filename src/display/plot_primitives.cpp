#include "display/plot_primitives.h"

#include "core/numbers.h"
#include "core/records/records.h"
#include "display/grafik.h"
#include "display/plot_axes.h"
#include "platform/draw/palette.h"

namespace {

// Where the last frequency text of the strip ends, in strip units; the next one starts clear of it.
double frequencyTextEnd = -1e300;

}  // namespace

const platform::FontSpec& AxisFont() {
  // A narrow face: at the default window size the ten divisions of the linear axis each hold
  // a "###0.00M" label with room to spare. The picture draws text without blended edges, so the
  // size must be one whose plain pixels keep every digit apart: at 9 pixels (7 points) this face
  // closes the lower bowl of the 5, which then reads as a 6; at 10 pixels (7.5 points) each
  // digit, sign, separator and unit letter keeps its shape.
  static const platform::FontSpec font{QStringLiteral("Liberation Sans Narrow"), 7.5, false, false};
  return font;
}

void BeginFrequencyLabels() { frequencyTextEnd = -1e300; }

void DrawFrequencyLabel(float f, uint8_t colour) {
  if (f < 0) return;
  const std::optional<double> x = FrequencyPosition(f);
  if (!x || *x < 0) return;
  platform::Surface& s = Grafik().Picture3()->Surface();
  const QColor c = platform::QBColor(colour);
  s.Line(*x, 10, *x, 7, c);
  s.SetFont(AxisFont());
  const QString text = FrequencyLabel(f);
  // A text that would run into the one before it is left out (the tick stays).
  const double gap = s.TextWidth(QStringLiteral(" "));
  if (*x < frequencyTextEnd + gap) return;
  s.SetForeColor(c);
  s.SetCurrent(*x, 8);
  s.Print(text);
  frequencyTextEnd = *x + s.TextWidth(text);
}

void DrawLevelLabel(float y, uint8_t colour) {
  platform::Surface& s = Grafik().Picture2()->Surface();
  s.SetFont(AxisFont());
  const QColor c = platform::QBColor(colour);
  s.Line(8, y, 10, y, c);
  s.SetForeColor(c);
  s.SetCurrent(0, y);
  s.Print(FormatNumber(static_cast<double>(y) / 2.5 + CorrectionSetup.UnitOffset, "###0.0"));
}

std::optional<double> SegmentStartPosition(float f) {
  if (f < 0) return std::nullopt;
  const std::optional<double> x = PositionFromZero(f);
  if (!x || *x < 0) return std::nullopt;
  return x;
}

std::optional<double> SegmentEndPosition(float f) {
  if (f < 0) return std::nullopt;
  const std::optional<double> x = FrequencyPosition(f);
  if (!x || *x < 0) return std::nullopt;
  return x;
}

std::optional<double> StickPosition(float f) {
  if (!(f >= 0)) return std::nullopt;
  return SegmentStartPosition(f);
}

void TraceSegmentOn(platform::Surface& surface, float f1, double level1, float f2, double level2,
                    const QColor& colour) {
  const std::optional<double> x1 = SegmentStartPosition(f1);
  const std::optional<double> x2 = SegmentEndPosition(f2);
  if (!x1 || !x2) return;
  surface.Line(*x1, level1, *x2, level2, colour);
}

void LevelStickOn(platform::Surface& surface, float f, int16_t levelFrom, int16_t levelTo,
                  const QColor& colour) {
  if (!(levelFrom < levelTo)) return;
  const std::optional<double> x = StickPosition(f);
  if (!x) return;
  surface.Line(*x, levelFrom, *x, levelTo, colour);
}

void DrawTraceSegment(float f1, int16_t level1, float f2, int16_t level2, uint8_t colour) {
  TraceSegmentOn(Grafik().Picture1()->Surface(), f1, level1, f2, level2, platform::QBColor(colour));
}

void DrawLevelStick(float f, int16_t levelFrom, int16_t levelTo, uint8_t colour) {
  LevelStickOn(Grafik().Picture1()->Surface(), f, levelFrom, levelTo, platform::QBColor(colour));
}
