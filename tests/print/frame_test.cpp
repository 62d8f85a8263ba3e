#include <chrono>
#include <cmath>

#include "core/level_math.h"
#include "page_fixture.h"
#include "support/watchdog.h"

using platform::DrawEntry;
using platform::DrawKind;
using Kind = PageTarget::Kind;

namespace {

// The frequency grid: black vertical lines inside the frame drawn thinner than the frame.
std::vector<DrawEntry> GridVerticals(const RecordingPageTarget& t, int frameWidth) {
  std::vector<DrawEntry> out;
  for (const DrawEntry& e : t.surface.Of(DrawKind::Line, platform::QBColor(0)))
    if (e.x1 == e.x2 && e.width < frameWidth) out.push_back(e);
  return out;
}

// The x of a frequency on the logarithmic axis from 20 to 1000.00006 MHz.
double LogX(double mhz) {
  const double low = Log10Clamped(static_cast<double>(1000.0f * 20.0f));
  const double high = Log10Clamped(static_cast<double>(1000.0f * DisplayState.LogAxisStop));
  return (Log10Clamped(static_cast<double>(1000.0f * static_cast<float>(mhz))) - low) * (1000000.0 / (high - low));
}

}  // namespace

// The frame is black and heavier on paper; the axes and the grid are drawn 1 wide after it.
TEST_F(PageTest, FrameIsDrawnHeavierOnPaper) {
  PrintOptions.PrintColor = 1;
  for (const auto& [kind, width] : {std::pair{Kind::Printer, 4}, std::pair{Kind::Preview, 2}}) {
    RecordingPageTarget t(kind);
    RenderPage(t);
    std::vector<DrawEntry> frame;
    for (const DrawEntry& e : t.surface.Of(DrawKind::Line, platform::QBColor(0)))
      if (e.width == width) frame.push_back(e);
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_TRUE(frame[0].ToString().startsWith("Line (0, -250)-(0, -50) colour 0 width " + QString::number(width)));
    EXPECT_TRUE(frame[3].ToString().startsWith("Line (0, -50)-(1000000, -50) colour 0 width " + QString::number(width)));
    EXPECT_EQ(GridVerticals(t, width).size(), 9u);
  }
}

// Grid lines and labels of the three frequency axes.
TEST_F(PageTest, FrequencyAxisFormsPlaceTheirLinesAndLabels) {
  struct Case {
    const char* name;
    uint8_t measMode, logAxis;
    int16_t span;
    float start, stop;
    std::vector<double> gridMhz;  // in drawing order
    QStringList labels;
  };
  const Case cases[] = {
      {"logarithmic", kMeasModeAnalyzer, 1, 970, 30, 1000,
       {20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400, 500, 600, 700, 800, 900},
       {"20.00M", "100.00M", "1.000G"}},
      {"linear below 0 MHz", kMeasModeAnalyzer, 0, 100, -10, 90, {0, 0, 10, 20, 30, 40, 50, 60, 70, 80},
       {"0.0K", "10.00M", "20.00M", "30.00M", "40.00M", "50.00M", "60.00M", "70.00M", "80.00M", "90.00M"}},
      {"zero span", kMeasModeAnalyzer, 1, 0, 0.95f, 0.95f, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TraceStore.MeasMode = c.measMode;
    DisplayState.LogAxis = c.logAxis;
    AnalyzerSettings.Span = c.span;
    DisplayState.StartFreq = c.start;
    DisplayState.StopFreq = c.stop;
    RecordingPageTarget t(Kind::Printer);
    RenderPage(t);
    const std::vector<DrawEntry> grid = GridVerticals(t, 4);  // the 2-wide 0 MHz mark included
    ASSERT_EQ(grid.size(), c.gridMhz.size()) << t.surface.Dump().toStdString();
    for (size_t i = 0; i < grid.size(); ++i) {
      const double x = c.logAxis ? LogX(c.gridMhz[i])
                                 : std::trunc((static_cast<double>(static_cast<float>(c.gridMhz[i])) - c.start) *
                                              1000000.0 / (static_cast<double>(c.stop) - c.start));
      EXPECT_NEAR(grid[i].x1, x, 0.5) << i;  // the decades lie slightly above k x 10^n
      EXPECT_EQ(grid[i].y1, -250);
      EXPECT_EQ(grid[i].y2, -50);
    }
    if (std::string(c.name) == "linear below 0 MHz") {
      EXPECT_EQ(grid[0].width, 2);
    }
    QStringList labels;
    for (const DrawEntry& e : Texts(t))
      if (e.y1 == TraceStore.GrafikMin - 1 && e.x1 >= 0) labels << e.text;
    EXPECT_EQ(labels, c.labels);
  }
  // Zero span: no grid, the frequency at the frame's bottom left corner.
  RecordingPageTarget t(Kind::Preview);
  RenderPage(t);
  const DrawEntry zero = TextStarting(t, "Zerospan / Freq: ");
  EXPECT_EQ(zero.text, "Zerospan / Freq: 950.0K");
  EXPECT_DOUBLE_EQ(zero.x1, 1000);
  EXPECT_DOUBLE_EQ(zero.y1, -250);
}

// A frequency label hangs one count lower on paper than in the preview.
TEST_F(PageTest, FrequencyLabelHangsLowerOnPaper) {
  for (const auto& [kind, y] : {std::pair{Kind::Printer, -251.0}, std::pair{Kind::Preview, -250.0}}) {
    RecordingPageTarget t(kind);
    RenderPage(t);
    const DrawEntry label = TextStarting(t, "500.00M");
    EXPECT_DOUBLE_EQ(label.x1, 500000);
    EXPECT_DOUBLE_EQ(label.y1, y);
  }
}

// The level grid passes through the reference line one division apart, each line labelled
// in the display unit in the margin; no step, no grid (and no hang).
TEST_F(PageTest, LevelGridRunsThroughTheReferenceLine) {
  struct Case {
    uint8_t dbPerDiv;
    float unitOffset;
    std::vector<double> ys;
    QStringList labels;
    float refLevel = -30;
  };
  const Case cases[] = {
      {10, 0, {-50, -75, -100, -125, -150, -175, -200, -225, -250},
       {"-20.0", "-30.0", "-40.0", "-50.0", "-60.0", "-70.0", "-80.0", "-90.0", "-100.0"}},
      {5, 10, {-50, -62.5, -75, -87.5, -100, -112.5, -125, -137.5, -150, -162.5, -175, -187.5, -200, -212.5, -225,
               -237.5, -250},
       {"-10.0", "-15.0", "-20.0", "-25.0", "-30.0", "-35.0", "-40.0", "-45.0", "-50.0", "-55.0", "-60.0", "-65.0",
        "-70.0", "-75.0", "-80.0", "-85.0", "-90.0"}},
      {0, 0, {}, {}},
      // A reference so far below that a step no longer moves it: one line, off the page.
      {10, 0, {}, {}, -1e12f},
  };
  for (const Case& c : cases) {
    AnalyzerSettings.DbPerDiv = c.dbPerDiv;
    AnalyzerSettings.RefLevel = c.refLevel;
    CorrectionSetup.UnitOffset = c.unitOffset;
    RecordingPageTarget t(Kind::Printer);
    {
      // A grid that does not end fails at this limit rather than at the suite's.
      const Watchdog watchdog(std::chrono::seconds(20), "drawing the page's level grid");
      RenderPage(t);
    }
    std::vector<double> ys;
    for (const DrawEntry& e : t.surface.Of(DrawKind::Line, platform::QBColor(0)))
      if (e.y1 == e.y2 && e.width == 1) ys.push_back(e.y1);
    EXPECT_EQ(ys, c.ys);
    QStringList labels;
    for (const DrawEntry& e : Texts(t))
      if (std::abs(e.x1 + 1000000.0 / 15) < 1e-6) labels << e.text;
    EXPECT_EQ(labels, c.labels);
  }
}
