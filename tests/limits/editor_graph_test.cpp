/*
 * Tests limits::RangesOf and limits::RenderGraph on recording surfaces sized like the editor
 * windows. RangesOf takes the frequency and level extremes of the points, and RenderGraph draws
 * the grid, level labels, frequency labels and point lines from those ranges. A GraphStyle
 * converts stored levels into shown ones and chooses the level direction and whether lines are
 * drawn as logarithmic chords. On the graph surface, x runs from 0 at freqMin to 1e6 at freqMax,
 * and y is in stored level units.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>

#include "limits/editor_graph.h"
#include "platform/draw/image_surface.h"
#include "platform/draw/palette.h"
#include "platform/draw/recording_surface.h"
#include "support/text_spy.h"

using definitions::DefinitionPoint;
using limits::GraphRanges;
using limits::GraphStyle;
using platform::DrawEntry;
using platform::DrawKind;
using platform::RecordingSurface;

namespace {

// The editor windows' surfaces in pixels: graph 7215 x 2130 twips, level strip 645 x 2400,
// frequency strip 7215 x 285.
struct Surfaces {
  // Twips divided by 15 give pixels: 7215 / 15 = 481 and 2130 / 15 = 142, likewise 43 x 160 and
  // 481 x 19 for the strips.
  RecordingSurface graph{QSize(481, 142)};
  RecordingSurface levels{QSize(43, 160)};
  RecordingSurface frequencies{QSize(481, 19)};
  // all is built from references to the three members above, so it must stay declared after them
  // or it would bind to surfaces not yet constructed.
  limits::GraphSurfaces all{graph, levels, frequencies};

  // In these tests colour 7 is the grid and colour 12 the lines between points.
  std::vector<DrawEntry> GraphLines(int colour) const { return graph.Of(DrawKind::Line, platform::QBColor(colour)); }
};

// Shown level = stored + offset; for example, stored -67 with offset 107 is shown as 40.
GraphStyle LimitStyle(int offset, bool logarithmic = false) {
  GraphStyle style;
  style.shown = [offset](float stored) { return stored + static_cast<float>(offset); };
  style.logarithmic = logarithmic;
  return style;
}

// Shown level = stored × sign; with sign -1 a stored -30 reads as a gain of 30, and the scale is
// flipped so that larger gains sit higher.
GraphStyle LosStyle(int sign) {
  GraphStyle style;
  style.shown = [sign](float stored) { return stored * static_cast<float>(sign); };
  style.downward = sign < 0;
  return style;
}

// Computes the ranges first because RenderGraph draws from them, then returns them so a test can
// check what was drawn against them.
GraphRanges Draw(Surfaces& s, const std::vector<DefinitionPoint>& points, const GraphStyle& style) {
  GraphRanges ranges = limits::RangesOf(points);
  limits::RenderGraph(s.all, ranges, points, style);
  return ranges;
}

}  // namespace

TEST(EditorGraph, RangesStartTheFrequencyAxisAtZeroUpToOneMegahertz) {
  struct Case {
    const char* label;
    std::vector<DefinitionPoint> points;
    GraphRanges expected;
  };
  // A lowest frequency of 1 MHz or less pulls freqMin down to 0, while 1.5 MHz stays as it is; the
  // level range is the stored minimum and maximum.
  const Case cases[] = {
      {"one point at 0.5 MHz", {{0.5f, 10}}, {0, 0.5f, 10, 10}},
      {"lowest at exactly 1 MHz", {{1.0f, 3}, {5, -2}, {30, 7}}, {0, 30, -2, 7}},
      {"lowest at 1.5 MHz", {{1.5f, 3}, {30, 2}}, {1.5f, 30, 2, 3}},
      {"a line from 30 MHz", {{30, -67}, {230, -67}, {230.001f, -60}, {1000, -60}}, {30, 1000, -67, -60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const GraphRanges r = limits::RangesOf(c.points);
    EXPECT_EQ(r.freqMin, c.expected.freqMin);
    EXPECT_EQ(r.freqMax, c.expected.freqMax);
    EXPECT_EQ(r.levelMin, c.expected.levelMin);
    EXPECT_EQ(r.levelMax, c.expected.levelMax);
  }
}

TEST(EditorGraph, OnePointWidensEqualLevelsAndDrawsOnlyLevelLabels) {
  struct Case {
    const char* label;
    float stored;
    int offset;
    QStringList labels;
  };
  // Both cases show 40 (40 + 0 and -67 + 107). The equal levels widen to stored ± 1, so shown 39
  // to 41 gives six labels 0.4 apart.
  const Case cases[] = {
      {"dBmW", 40, 0, {"39.0", "39.4", "39.8", "40.2", "40.6", "41.0"}},
      {"offset 107", -67, 107, {"39.0", "39.4", "39.8", "40.2", "40.6", "41.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Surfaces s;
    const GraphRanges r = Draw(s, {{30, c.stored}}, LimitStyle(c.offset));
    EXPECT_EQ(r.levelMin, c.stored - 1);
    EXPECT_EQ(r.levelMax, c.stored + 1);
    EXPECT_EQ(s.levels.Texts(), c.labels);
    EXPECT_EQ(s.levels.Of(DrawKind::Line, platform::QBColor(5)).size(), 6u) << "level ticks";
    // A single point at 30 MHz gives freqMin equal to freqMax, so there are no frequency labels
    // and no graph lines.
    EXPECT_TRUE(s.frequencies.Texts().isEmpty()) << "no frequency range to place a label in";
    EXPECT_TRUE(s.graph.Of(DrawKind::Line).empty()) << s.graph.Dump().toStdString();
  }
}

TEST(EditorGraph, GridLabelsAndPointLines) {
  Surfaces t;
  // Lowest 0.1 MHz moves freqMin to 0 and freqMax is 0.5, so labels fall every 50 kHz from 0.0K to
  // 450.0K.
  const GraphRanges r = Draw(t, {{0.1f, 12}, {0.3f, 8}, {0.5f, 10}}, LimitStyle(0));
  EXPECT_EQ(r.freqMin, 0);
  EXPECT_EQ(t.frequencies.Texts(), QStringList({"0.0K", "50.0K", "100.0K", "150.0K", "200.0K", "250.0K", "300.0K",
                                                "350.0K", "400.0K", "450.0K"}));
  const std::vector<DrawEntry> grid = t.GraphLines(7);
  ASSERT_EQ(grid.size(), 15u) << "9 vertical and 6 horizontal grid lines";
  // Vertical lines reach 2 dB beyond the levels; none at the edges.
  EXPECT_EQ(grid[0].x1, 100000);
  EXPECT_EQ(grid[0].y1, 6);
  EXPECT_EQ(grid[0].y2, 14);
  EXPECT_NEAR(grid[8].x1, 900000, 1) << "x is truncated";
  const std::vector<DrawEntry> lines = t.GraphLines(12);
  ASSERT_EQ(lines.size(), 2u);
  // 0.1 MHz out of 0.5 MHz maps to x 200000, 0.3 to 600000 and 0.5 to the right edge at 1e6.
  EXPECT_EQ(lines[0].x1, 200000);
  EXPECT_EQ(lines[0].y1, 12);
  EXPECT_EQ(lines[0].x2, 600000);
  EXPECT_EQ(lines[1].x2, 1000000);
  // Upward: 5 % of the span free above and below.
  EXPECT_DOUBLE_EQ(t.graph.ScaleTop(), 12.2);
  EXPECT_DOUBLE_EQ(t.graph.ScaleHeight(), -4.4);
  // Every level lies at the same height on the strip as on the graph.
  for (double level : {8.0, 10.0, 12.0}) EXPECT_NEAR(t.levels.ToDeviceY(level), t.graph.ToDeviceY(level), 1e-9);
}

TEST(EditorGraph, GainsRunDownwardInStoredLevelsSoShownGainsRise) {
  Surfaces s;
  // Gains stored as −20 and −30 with sign −1 over a span of 10 give a top at −30 − 0.5 and a
  // positive height, so shown 30 appears above shown 20.
  Draw(s, {{100, -20}, {200, -30}}, LosStyle(-1));
  EXPECT_DOUBLE_EQ(s.graph.ScaleTop(), -30.5);
  EXPECT_GT(s.graph.ScaleHeight(), 0);
  const std::vector<DrawEntry> texts = s.levels.Of(DrawKind::Text);
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts.front().text, QStringLiteral("30.0"));
  EXPECT_EQ(texts.back().text, QStringLiteral("20.0"));
  EXPECT_LT(s.levels.ToDeviceY(texts.front().y1), s.levels.ToDeviceY(texts.back().y1)) << "30 is above 20";

  Surfaces loss;
  // Losses 3 and 5 over a span of 2 give a top of 5 + 0.1 and a negative height: the usual upward
  // scale.
  Draw(loss, {{100, 3}, {200, 5}}, LosStyle(1));
  EXPECT_DOUBLE_EQ(loss.graph.ScaleTop(), 5.1);
  EXPECT_LT(loss.graph.ScaleHeight(), 0);
}

TEST(EditorGraph, LogarithmicDefinitionDrawsChordsOnTheCurve) {
  Surfaces s;
  // Between 0.15 and 30 MHz (a ratio of 200) the level falls linearly in log f, drawn as about 50
  // chords.
  const GraphRanges r = Draw(s, {{0.15f, 60}, {30, 50}}, LimitStyle(0, true));
  const std::vector<DrawEntry> chords = s.GraphLines(12);
  ASSERT_GE(chords.size(), 50u);
  ASSERT_LE(chords.size(), 51u);
  const auto frequencyAt = [&](double x) { return r.freqMin + x * (r.freqMax - r.freqMin) / 1e6; };
  const auto curve = [](double f) { return 60 - 10 * std::log10(f / 0.15) / std::log10(200.0); };
  EXPECT_NEAR(frequencyAt(chords[0].x2), 0.747, 1e-4);
  // At 0.747 MHz: 60 − 10 × log10(4.98) / log10(200) ≈ 60 − 10 × 0.697 / 2.301 ≈ 56.97.
  EXPECT_NEAR(chords[0].y2, 56.97, 0.01);
  for (const DrawEntry& chord : chords) EXPECT_NEAR(chord.y2, curve(frequencyAt(chord.x2)), 0.01);
  EXPECT_EQ(chords.back().x2, 1e6);
  EXPECT_FLOAT_EQ(chords.back().y2, 50);
  // The curve passes 55 dB near the geometric mean frequency, 2.12 MHz.
  for (const DrawEntry& chord : chords)
    if (chord.y1 >= 55 && chord.y2 <= 55) {
      // Halfway in level on a log axis lies at the geometric mean, sqrt(0.15 × 30) ≈ 2.12 MHz.
      EXPECT_NEAR(frequencyAt(chord.x1), 2.12, 0.6);
    }

  struct Case {
    const char* label;
    std::vector<DefinitionPoint> points;
    bool logarithmic;
  };
  // A linear definition, or a logarithmic one with equal end levels, is drawn as one straight
  // line.
  const Case straight[] = {{"linear definition", {{0.15f, 60}, {30, 50}}, false},
                           {"equal levels", {{0.15f, 60}, {30, 60}}, true}};
  for (const Case& c : straight) {
    SCOPED_TRACE(c.label);
    Surfaces one;
    Draw(one, c.points, LimitStyle(0, c.logarithmic));
    EXPECT_EQ(one.GraphLines(12).size(), 1u);
  }
}

TEST(EditorGraph, APointAtZeroMegahertzCountsAsTheLowestLogarithm) {
  Surfaces s;
  // The 0 MHz point still has to give finite chords whose levels stay between the two end levels.
  Draw(s, {{0, 60}, {0.5f, 40}}, LimitStyle(0, true));
  const std::vector<DrawEntry> chords = s.GraphLines(12);
  ASSERT_FALSE(chords.empty());
  for (const DrawEntry& chord : chords) {
    EXPECT_TRUE(std::isfinite(chord.y1) && std::isfinite(chord.y2));
    EXPECT_GE(chord.y2, 40 - 1e-6);
    EXPECT_LE(chord.y2, 60 + 1e-6);
  }
}

// The frequency texts under the editors' graph, measured with the real fonts at the windows'
// size, stand apart from each other.
TEST(EditorGraph, FrequencyTextsNeverOverprint) {
  // The spans range from below 1 MHz to nearly 3 GHz; ImageSurface draws with real fonts, and
  // TextSpy records where each frequency label ends up.
  const std::vector<DefinitionPoint> cases[] = {
      {{30, 30}, {230, 30}, {230.001f, 37}, {1000, 37}},
      {{0.15f, 66}, {0.5f, 56}, {5, 56}, {30, 60}},
      {{1000, 40}, {2900, 40}},
      {{150, 20}, {999.99f, 20}},
  };
  for (const auto& points : cases) {
    SCOPED_TRACE(testing::Message() << points.front().frequency << "-" << points.back().frequency << " MHz");
    platform::ImageSurface graph(QSize(481, 142));
    platform::ImageSurface levels(QSize(43, 160));
    TextSpy frequencies(QSize(481, 19));
    GraphRanges ranges = limits::RangesOf(points);
    limits::RenderGraph({graph, levels, frequencies}, ranges, points, LimitStyle(0));
    ASSERT_GE(frequencies.placed.size(), 2u);
    // Each pair of neighbouring labels must leave at least 3 pixels between one label's right edge
    // and the next label's left edge.
    for (size_t i = 1; i < frequencies.placed.size(); ++i) {
      const auto& before = frequencies.placed[i - 1];
      const auto& text = frequencies.placed[i];
      // At least a few pixels apart, or two texts read as one.
      EXPECT_GE(text.left - before.right, 3.0) << before.text.toStdString() << " runs into " << text.text.toStdString();
    }
  }
}
