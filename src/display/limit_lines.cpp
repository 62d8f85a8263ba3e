/*
 * Draws the peak and average limit lines for one render pass and widens the level range when a
 * line reaches outside it. DrawLimitLines takes each shown line in turn. DrawLimitLine either
 * sweeps the line through DrawLimitSweep or, in analyzer zero span, draws one horizontal line at
 * the level for StartFreq. Each tracked level updates the pass's lowest and highest values. Widen
 * copies those into GrafikMin and GrafikMax and sets restart so the caller repeats the pass with
 * the wider range.
 */
#include <optional>
#include <vector>

#include "core/conversions.h"
#include "core/records/records.h"
#include "display/grafik.h"
#include "display/limit_geometry.h"
#include "display/plot_axes.h"
#include "display/plot_primitives.h"
#include "display/render_stages.h"
#include "platform/draw/palette.h"

namespace {

constexpr int kCurvePieces = 50;

// Notes a level in the pass's trackers.
void Track(RenderPass& pass, float level) {
  // Uses the same truncated count scale of 2.5 per dB as the drawn pieces; a level outside int16
  // is not tracked.
  const std::optional<int16_t> t = FixIntChecked(static_cast<double>(level) * 2.5);
  if (!t) return;
  if (*t > pass.highestLimit) pass.highestLimit = *t;
  if (*t < pass.lowestLimit) pass.lowestLimit = *t;
}

void DrawLimitLine(LimitLineKind kind, uint8_t colour, RenderPass& pass) {
  const std::vector<definitions::DefinitionPoint> points = ReadLimitPoints(kind);
  if (points.empty()) return;
  const bool logarithmic = LimitLineIsLogarithmic(kind);
  if (TraceStore.MeasMode > kMeasModeAnalyzer || AnalyzerSettings.Span > 0) {
    LimitDrawing drawing;
    drawing.logarithmic = logarithmic;
    drawing.chords = kCurvePieces;
    drawing.segment = [colour](float fa, int16_t ya, float fb, int16_t yb) {
      DrawTraceSegment(fa, ya, fb, yb, colour);
    };
    drawing.track = [&pass](float level) { Track(pass, level); };
    DrawLimitSweep(points, drawing);
    return;
  }
  const std::optional<float> level = ZeroSpanLimitLevel(points, logarithmic);
  if (!level) return;
  // The zero-span line is drawn at the unrounded count across the full plot width.
  const double y = static_cast<double>(*level) * 2.5;
  Grafik().Picture1()->Surface().Line(0, y, kPlotWidth, y, platform::QBColor(colour));
  Track(pass, *level);
}

void Widen(RenderPass& pass) {
  TraceStoreRecord& ts = TraceStore;
  if (pass.lowestLimit < ts.GrafikMin) {
    ts.GrafikMin = pass.lowestLimit;
    pass.restart = true;
  }
  if (pass.highestLimit > ts.GrafikMax) {
    ts.GrafikMax = pass.highestLimit;
    pass.restart = true;
  }
}

}  // namespace

void DrawLimitLines(RenderPass& pass) {
  const DisplayStateRecord& ds = DisplayState;
  const struct {
    bool shown;
    LimitLineKind kind;
    uint8_t colour;
  } lines[] = {{ds.ViewLimitMax > 0, LimitLineKind::Peak, 12}, {ds.ViewLimitAve > 0, LimitLineKind::Average, 9}};
  for (const auto& line : lines) {
    // Without data there is no level range for a line to join.
    if (!line.shown || TraceStore.GrafikMin >= 1000) continue;
    DrawLimitLine(line.kind, line.colour, pass);
    Widen(pass);
    // Stops at the first widening, so the second line is drawn only in the repeated pass.
    if (pass.restart) return;
  }
}
