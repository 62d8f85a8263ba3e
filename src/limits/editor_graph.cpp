/*
 * Draws a definition's points on three surfaces: the graph, a level-label strip and a
 * frequency-label strip. RangesOf derives the frequency and level ranges from the points.
 * RenderGraph then widens a flat level range, scales the surfaces so the strips line up with the
 * graph, and draws nine vertical and six horizontal grid lines with their labels. Last, it joins
 * the points in order. GraphPainter maps each frequency onto x over 0 to 1e6 and uses levels
 * directly as y. Anything left of freqMin, or whose x cannot be computed, is skipped.
 */
#include "limits/editor_graph.h"

#include <cmath>
#include <optional>

#include "core/level_math.h"
#include "core/numbers.h"
#include "display/plot_primitives.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"

namespace limits {

namespace {

// Logical x width of the graph and of the frequency strip.
constexpr double kGraphWidth = 1e6;
// Number of straight chords that approximate one logarithmic segment.
constexpr int kChords = 50;

class GraphPainter {
 public:
  GraphPainter(const GraphSurfaces& s, const GraphRanges& r, const GraphStyle& style)
      : s_(s), r_(r), style_(style) {}

  // x of a frequency on the graph: 0 at FreqMin, 1e6 at FreqMax, truncated to a whole number.
  std::optional<double> X(double f) const {
    // Example: with freqMin 10 and freqMax 110, f = 35 gives trunc(25 × 1e6 / 100) = 250000.
    const double width = static_cast<double>(r_.freqMax) - r_.freqMin;
    if (width == 0 || !std::isfinite(width)) return std::nullopt;
    const double x = std::trunc((f - r_.freqMin) * kGraphWidth / width);
    if (!std::isfinite(x)) return std::nullopt;
    return x;
  }

  void FrequencyLabel(float f, int colour) {
    // Negative frequencies, and those left of freqMin (negative x), get no label.
    if (f < 0) return;
    const std::optional<double> x = X(f);
    if (!x || *x < 0) return;
    platform::Surface& strip = s_.frequencies;
    strip.Line(*x, 10, *x, 7, platform::QBColor(colour));
    // The plot's narrow axis face: ten "###0.00M" texts fit the strip with room between them.
    strip.SetFont(AxisFont());
    strip.SetForeColor(platform::QBColor(colour));
    strip.SetCurrent(*x, 8);
    strip.Print(::FrequencyLabel(f));
  }

  void LevelLabel(float level, int colour) {
    platform::Surface& strip = s_.levels;
    // The tick spans x 8 to 10 of the strip, which is scaled 10 wide.
    strip.Line(8, level, 10, level, platform::QBColor(colour));
    strip.SetFont(AxisFont());
    strip.SetForeColor(platform::QBColor(colour));
    strip.SetCurrent(0, level);
    // The label shows the level converted by the style, not the stored value.
    strip.Print(FormatNumber(style_.shown(level), "###0.0"));
  }

  void Straight(double f1, double l1, double f2, double l2, int colour) {
    if (f1 < 0 || f2 < 0) return;
    const std::optional<double> x1 = X(f1);
    const std::optional<double> x2 = X(f2);
    if (!x1 || !x2 || *x1 < 0 || *x2 < 0) return;
    s_.graph.Line(*x1, l1, *x2, l2, platform::QBColor(colour));
  }

  // Neighbouring points; curved along the logarithm of the frequency when asked for.
  void Segment(float f1, float l1, float f2, float l2, int colour) {
    // Lines that are not logarithmic, horizontal or vertical (such as the grid verticals) need no
    // curving.
    if (!style_.logarithmic || l1 == l2 || f1 == f2) {
      Straight(f1, l1, f2, l2, colour);
      return;
    }
    double g1 = f1;
    double g2 = f2;
    const double log1 = Log10Clamped(g1);
    const double logWidth = Log10Clamped(g2) - log1;
    if (logWidth == 0 || !std::isfinite(logWidth)) return;
    // The level is linear in log10 of frequency. Example: from (10, 0) to (1000, 20), f = 100
    // gives 0 + 20 × (2 − 1) / 2 = 10.
    const auto levelAt = [&](double f) { return l1 + (static_cast<double>(l2) - l1) * (Log10Clamped(f) - log1) / logWidth; };
    // Chords are equal in frequency: 10 to 1000 gives steps of 19.8.
    const double step = (static_cast<double>(f2) - f1) / kChords;
    double f = f1;
    // Repeated addition can leave the last chord out; the closing line reaches the point.
    while (f <= f2 - step) {
      Straight(f, levelAt(f), f + step, levelAt(f + step), colour);
      f += step;
    }
    Straight(f, levelAt(f), f2, l2, colour);
  }

 private:
  const GraphSurfaces& s_;
  const GraphRanges& r_;
  const GraphStyle& style_;
};

void SetScales(const GraphSurfaces& s, const GraphRanges& r, bool downward) {
  const double span = static_cast<double>(r.levelMax) - r.levelMin;
  // A margin of span/20 above and below, so the plotted height is 1.1 × span. Example: levels
  // 0..100 give top −5 and height 110 when downward, or top 105 and height −110 otherwise.
  const double room = span / 20;
  const double height = downward ? span + span / 10 : -(span + span / 10);
  const double top = downward ? r.levelMin - room : r.levelMax + room;
  s.graph.Scale(0, top, kGraphWidth, height);
  const double graphDevice = s.graph.DeviceSize().height();
  const double stripDevice = s.levels.DeviceSize().height();
  // The strip gets the graph's levels-per-pixel, so its labels sit level with the graph rows. A
  // graph with no height is skipped, which avoids a division by zero.
  if (graphDevice > 0) s.levels.Scale(0, top, 10, height * stripDevice / graphDevice);
  // Here y runs from 10 at the top to −1 at the bottom: ticks span 10 to 7 and text starts at 8.
  s.frequencies.Scale(0, 10, kGraphWidth, -11);
}

}  // namespace

GraphRanges RangesOf(const std::vector<definitions::DefinitionPoint>& points) {
  GraphRanges r;
  if (points.empty()) return r;
  const definitions::DefinitionPoint& first = points.front();
  // freqMin comes from the first point only, as 0 when that point is at 1 MHz or below (0.5 gives
  // 0). Later points never lower it.
  r.freqMin = first.frequency > 1.0f ? first.frequency : 0;
  r.freqMax = first.frequency;
  r.levelMin = first.level;
  r.levelMax = first.level;
  for (const definitions::DefinitionPoint& p : points) {
    if (p.frequency > r.freqMax) r.freqMax = p.frequency;
    if (p.level < r.levelMin) r.levelMin = p.level;
    if (p.level > r.levelMax) r.levelMax = p.level;
  }
  return r;
}

void RenderGraph(const GraphSurfaces& s, GraphRanges& r, const std::vector<definitions::DefinitionPoint>& points,
                 const GraphStyle& style) {
  // A flat line is widened by one each way (all points at 40 give 39..41), and the caller's ranges
  // keep the change.
  if (r.levelMax == r.levelMin) {
    r.levelMax += 1;
    r.levelMin -= 1;
  }
  const float span = r.levelMax - r.levelMin;
  SetScales(s, r, style.downward);
  s.graph.SetDrawWidth(1);
  GraphPainter paint(s, r, style);

  paint.FrequencyLabel(r.freqMin, kGraphLabelColour);
  // Verticals at each tenth of the frequency range, reaching 2 beyond the level range at both
  // ends.
  for (int k = 1; k <= 9; ++k) {
    const float f = r.freqMin + (r.freqMax - r.freqMin) * static_cast<float>(k) / 10;
    paint.Segment(f, r.levelMin - 2, f, r.levelMax + 2, kGraphGridColour);
    paint.FrequencyLabel(f, kGraphLabelColour);
  }
  paint.LevelLabel(r.levelMin, kGraphLabelColour);
  paint.Segment(r.freqMin, r.levelMin, r.freqMax, r.levelMin, kGraphGridColour);
  // Horizontals at each fifth of the level span, between the lines drawn at levelMin and levelMax.
  for (int k = 1; k <= 4; ++k) {
    const float l = r.levelMin + span * static_cast<float>(k) / 5;
    paint.Segment(r.freqMin, l, r.freqMax, l, kGraphGridColour);
    paint.LevelLabel(l, kGraphLabelColour);
  }
  paint.LevelLabel(r.levelMax, kGraphLabelColour);
  paint.Segment(r.freqMin, r.levelMax, r.freqMax, r.levelMax, kGraphGridColour);

  // Points are joined in the order given, each to the next.
  for (size_t i = 1; i < points.size(); ++i)
    paint.Segment(points[i - 1].frequency, points[i - 1].level, points[i].frequency, points[i].level,
                  kGraphLineColour);
}

}  // namespace limits
