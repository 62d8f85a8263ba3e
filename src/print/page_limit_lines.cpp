/*
 * Draws the peak and average limit lines with the name of each one. PageLimitLines calls
 * PageLimitLine for peak and then average, using points read before the page started. A line is
 * skipped when its view switch is off or it has no points. In zero span outside the EMC modes the
 * line is one level across the frame; otherwise DrawLimitSweep passes segments to a callback that
 * draws them. PrintOptions.LimitNameDrawn is reset for each line, so each name is drawn once, at
 * the first segment drawn.
 */
#include <optional>
#include <vector>

#include "core/conversions.h"
#include "core/records/records.h"
#include "display/limit_geometry.h"
#include "display/plot_axes.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "print/page_steps.h"
#include "print/page_target.h"

namespace {

int LimitWidth(const PageTarget& target) { return target.IsPrinter() ? 6 : 2; }

// The name label at page position (x, y), joined to the point by a leader line.
void NameAt(PageTarget& target, platform::Surface& s, double x, int16_t y, const QString& name, uint8_t colour) {
  const QColor c = platform::QBColor(colour);
  // The name sits 10,000 units to the right of the point and 10 counts off it. The leader runs
  // from the point towards it at width 1, and the limit width is set back afterwards.
  s.SetCurrent(x + 10000, y + 10);
  s.SetForeColor(c);
  s.PrintLine(name.trimmed());
  s.SetDrawWidth(1);
  s.Line(x, y, x + 10000, y + 8, c);
  s.SetDrawWidth(LimitWidth(target));
}

}  // namespace

void PageLimitName(PageTarget& target, platform::Surface& s, float f, int16_t y, const QString& name,
                   uint8_t colour) {
  if (f < 0) return;
  const std::optional<double> x = PositionFromZero(f);
  if (!x || *x < 0) return;
  NameAt(target, s, *x, y, name, colour);
}

void PageLimitLine(PageTarget& target, platform::Surface& s, LimitLineKind line,
                   const std::vector<definitions::DefinitionPoint>& points) {
  const bool peak = line == LimitLineKind::Peak;
  if ((peak ? DisplayState.ViewLimitMax : DisplayState.ViewLimitAve) == 0) return;
  // On paper the width is set for each line; for the preview PageLimitLines has already set it
  // once.
  if (target.IsPrinter()) s.SetDrawWidth(LimitWidth(target));
  PrintOptions.LimitNameDrawn = 0;
  // With colour printing the peak line is index 12 and the average line index 9; otherwise both
  // are black.
  const uint8_t colour = PrintOptions.PrintColor == 1 ? (peak ? 12 : 9) : 0;
  const QString name = (peak ? LimitSelection.MaxLimitName : LimitSelection.AverageLimitName).TrimmedRight();
  // An empty point list draws nothing, not even the name, and returns only after the name flag has
  // been reset.
  if (points.empty()) return;
  const bool logarithmic = LimitLineIsLogarithmic(line);

  // This holds only outside the stepped modes and when the span is not positive (zero span).
  if (TraceStore.MeasMode != kMeasModeStepped && TraceStore.MeasMode != kMeasModeSweepAndStep &&
      !(AnalyzerSettings.Span > 0)) {
    // Zero span: one level across the frame; its name stands at the line's left end.
    const std::optional<float> level = ZeroSpanLimitLevel(points, logarithmic);
    if (!level) return;
    // The level times 2.5 gives LevelCount, the reverse of the level labels: level 40 is drawn at
    // y 100.
    const double y = static_cast<double>(*level) * 2.5;
    s.Line(0, y, kPlotWidth, y, platform::QBColor(colour));
    if (PrintOptions.LimitNameDrawn == 0) {
      // The name is drawn only when y converts to a 16-bit count, but the flag is set either way,
      // so this line's name is not tried again.
      if (const std::optional<int16_t> at = FixIntChecked(y)) NameAt(target, s, 0, *at, name, colour);
      PrintOptions.LimitNameDrawn = 1;
    }
    return;
  }

  LimitDrawing drawing;
  drawing.logarithmic = logarithmic;
  // The printer asks DrawLimitSweep for 16 chords, rounded; the preview asks for 50, not rounded.
  drawing.chords = target.IsPrinter() ? 16 : 50;
  drawing.roundChords = target.IsPrinter();
  drawing.segment = [&](float fa, int16_t ya, float fb, int16_t yb) {
    PageTraceSegment(s, fa, ya, fb, yb, colour);
    // Only the first segment drawn carries the name, placed at that segment's starting point.
    if (PrintOptions.LimitNameDrawn == 0) {
      PageLimitName(target, s, fa, ya, name, colour);
      PrintOptions.LimitNameDrawn = 1;
    }
  };
  DrawLimitSweep(points, drawing);
}

void PageLimitLines(PageTarget& target, platform::Surface& s, const PageReads& reads) {
  // The preview sets one width for both lines here; on paper each line sets its own.
  if (!target.IsPrinter()) s.SetDrawWidth(LimitWidth(target));
  PageLimitLine(target, s, LimitLineKind::Peak, reads.peak);
  PageLimitLine(target, s, LimitLineKind::Average, reads.average);
}
