/*
 * Draws the page's frame, frequency axis and level grid, and provides the segment and label
 * primitives that the other page steps share. PageFrame draws the four frame edges thick (4 on
 * paper, 2 in the preview). It then prints either a zero-span caption or the grid lines and labels
 * that the linear or logarithmic grid walker produces, and last the level grid lines and their
 * labels from WalkLevelGrid. Trace segments take their colour through PageColour and so turn black
 * when colour printing is off, while the labels use the palette index as given.
 */
#include <optional>

#include "core/numbers.h"
#include "core/records/records.h"
#include "display/grid_walk.h"
#include "display/plot_axes.h"
#include "display/plot_primitives.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "print/page_steps.h"
#include "print/page_target.h"

void PageTraceSegment(platform::Surface& s, float f1, int16_t level1, float f2, int16_t level2, uint8_t colour) {
  // The index goes through PageColour, so with colour printing off every segment is black.
  TraceSegmentOn(s, f1, level1, f2, level2, PageColour(colour));
}

void PageFrequencyLabel(PageTarget& target, platform::Surface& s, float f, uint8_t colour) {
  if (f < 0) return;
  const std::optional<double> x = FrequencyPosition(f);
  // A frequency with no position on the axis, or a negative position, gets no label.
  if (!x || *x < 0) return;
  s.SetForeColor(platform::QBColor(colour));
  // The label hangs from the frame's lower edge; on paper one count lower.
  s.SetCurrentY(TraceStore.GrafikMin - (target.IsPrinter() ? 1 : 0));
  s.SetCurrentX(*x);
  s.PrintLine(FrequencyLabel(f));
}

void PageLevelLabel(platform::Surface& s, float y, uint8_t colour) {
  s.SetForeColor(platform::QBColor(colour));
  s.SetCurrentY(y);
  // Labels start one fifteenth of kPlotWidth to the left of the frame's left edge.
  s.SetCurrentX(-kPlotWidth / 15);
  // The grid y is in LevelCount. Dividing it by 2.5 and adding the unit offset gives the printed
  // level: y -100 with offset 107 prints 67.0.
  s.PrintLine(FormatNumber(static_cast<double>(y) / 2.5 + CorrectionSetup.UnitOffset, "###0.0"));
}

void PageFrame(PageTarget& target, platform::Surface& s) {
  const TraceStoreRecord& ts = TraceStore;
  const QColor black = platform::QBColor(0);
  s.SetDrawWidth(target.IsPrinter() ? 4 : 2);
  s.Line(0, ts.GrafikMin, 0, ts.GrafikMax, black);
  s.Line(kPlotWidth, ts.GrafikMin, kPlotWidth, ts.GrafikMax, black);
  s.Line(0, ts.GrafikMin, kPlotWidth, ts.GrafikMin, black);
  s.Line(0, ts.GrafikMax, kPlotWidth, ts.GrafikMax, black);
  s.SetDrawWidth(1);

  // In analyzer mode a span below 1 means zero span: no frequency grid is drawn, only a caption
  // with the start frequency.
  if (TraceStore.MeasMode == kMeasModeAnalyzer && AnalyzerSettings.Span < 1) {
    s.SetForeColor(black);
    s.SetCurrentY(ts.GrafikMin);
    s.SetCurrentX(1000);
    s.PrintLine(QStringLiteral("Zerospan / Freq: ") + FrequencyLabel(DisplayState.StartFreq, 2));
  } else {
    const auto line = [&s](float f, FrequencyGridLine kind) {
      // Zero marks are drawn at width 2, and the width goes back to 1 right after each one.
      if (kind == FrequencyGridLine::ZeroMark) s.SetDrawWidth(2);
      PageTraceSegment(s, f, TraceStore.GrafikMin, f, TraceStore.GrafikMax, 0);
      if (kind == FrequencyGridLine::ZeroMark) s.SetDrawWidth(1);
    };
    const auto label = [&](float f) { PageFrequencyLabel(target, s, f, 0); };
    // With a log axis whose bounds cannot be computed, neither branch runs and no frequency grid
    // is drawn.
    if (DisplayState.LogAxis != 0 && ComputeLogAxisBounds()) WalkLogFrequencyGrid(line, label);
    else if (DisplayState.LogAxis == 0) WalkLinearFrequencyGrid(line, label);
  }

  WalkLevelGrid([&s, &black](float y) {
    s.Line(0, y, kPlotWidth, y, black);
    PageLevelLabel(s, y, 0);
  });
}
