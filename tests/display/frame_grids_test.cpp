#include <QLabel>

#include "display/draw_spectrum.h"
#include "display/plot_axes.h"
#include "display_fixture.h"
#include "support/bounded_grid_walk.h"

using platform::DrawEntry;
using platform::DrawKind;

class FrameGridsTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    TraceStore.GrafikMin = -250;
    TraceStore.GrafikMax = -20;
    DisplayState.ViewSample = 0;
  }
  // Lines of the final picture drawn plainly (not the inverted cursors) in one colour.
  std::vector<DrawEntry> Final(int colour, bool vertical) const {
    std::vector<DrawEntry> out = Drawn(colour);
    std::erase_if(out, [vertical](const DrawEntry& e) { return (e.x1 == e.x2) != vertical; });
    return out;
  }
  static QStringList TextsOf(const platform::RecordingSurface& s) {
    QStringList texts;
    for (const DrawEntry& e : s.AfterLastClear())
      if (e.kind == DrawKind::Text) texts << e.text;
    return texts;
  }
  QStringList FrequencyTexts() const { return TextsOf(*freqs_); }
  QLabel* Note() const { return Grafik().Label("Label5"); }
};

TEST_F(FrameGridsTest, LogBoxRuleDecidesBeforeTheGridIsChosen) {
  struct Case {
    float start, stop;
    int16_t span;
    bool enabled;
    uint8_t logAfter;
  } const cases[] = {
      {100, 1000, 900, true, 1},     // stop exactly ten times the start
      {100.1f, 1000, 900, false, 0},  // linear grid instead
      {150, 150, 0, false, 0},        // zero span
  };
  for (const Case& c : cases) {
    DisplayState.StartFreq = c.start;
    DisplayState.StopFreq = c.stop;
    AnalyzerSettings.Span = c.span;
    DisplayState.LogAxis = 1;
    Grafik().Check1()->setChecked(true);
    plot_->Forget();
    DrawSpectrum();
    EXPECT_EQ(Grafik().Check1()->isEnabled(), c.enabled) << c.start;
    EXPECT_EQ(Grafik().Check1()->isChecked(), c.logAfter == 1) << c.start;
    EXPECT_EQ(DisplayState.LogAxis, c.logAfter) << c.start;
  }
  // The last case, zero span: only the text, no grid line of the frequency axis.
  EXPECT_TRUE(Final(7, true).empty());
  EXPECT_TRUE(Final(8, true).empty());

  // 100.1 to 1000 MHz draws the linear grid.
  DisplayState.StartFreq = 100.1f;
  DisplayState.StopFreq = 1000;
  AnalyzerSettings.Span = 900;
  DisplayState.LogAxis = 1;
  DrawSpectrum();
  const auto lines = Final(7, true);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_NEAR(lines[0].x1, 100000, 1);
  EXPECT_NEAR(lines[8].x1, 900000, 1);
}

TEST_F(FrameGridsTest, ZeroSpanTextInEachFrequencyRange) {
  AnalyzerSettings.Span = 0;
  const std::pair<float, const char*> cases[] = {
      {150, "Zerospan / Freq: 150.00M"}, {0.5f, "Zerospan / Freq: 500.0K"}, {1500, "Zerospan / Freq: 1.50G"}};
  for (auto [start, text] : cases) {
    DisplayState.StartFreq = start;
    DisplayState.StopFreq = start;
    freqs_->Forget();
    DrawSpectrum();
    const auto texts = freqs_->AfterLastClear();
    ASSERT_EQ(texts.size(), 1u) << freqs_->Dump().toStdString();
    EXPECT_EQ(texts[0].text, QString::fromLatin1(text));
    EXPECT_DOUBLE_EQ(texts[0].x1, 1000);
    EXPECT_DOUBLE_EQ(texts[0].y1, 10);
    EXPECT_EQ(platform::PaletteIndex(texts[0].colour), 5);
  }
  // In the EMC modes the grid covers the test's range even while the unit stays on one frequency.
  TraceStore.MeasMode = kMeasModeStepped;
  DisplayState.StartFreq = 30;
  DisplayState.StopFreq = 230;
  DrawSpectrum();
  EXPECT_EQ(Final(7, true).size(), 9u);
}

TEST_F(FrameGridsTest, LinearGridAcrossZeroMegahertz) {
  DisplayState.StartFreq = -350;
  DisplayState.StopFreq = 650;
  DrawSpectrum();
  const auto zero = Final(0, true);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_DOUBLE_EQ(zero[0].x1, 350000);
  EXPECT_EQ(zero[0].width, 2);
  EXPECT_DOUBLE_EQ(zero[0].y1, -250);
  EXPECT_DOUBLE_EQ(zero[0].y2, -20);
  const auto grid = Final(7, true);
  ASSERT_EQ(grid.size(), 6u);  // 50 to 550 MHz; the negative ones are not drawn
  for (size_t i = 0; i < grid.size(); ++i) {
    EXPECT_DOUBLE_EQ(grid[i].x1, 400000 + 100000.0 * i);
    EXPECT_EQ(grid[i].width, 1);
  }
  EXPECT_EQ(FrequencyTexts(), (QStringList{"50.00M", "150.00M", "250.00M", "350.00M", "450.00M", "550.00M",
                                           "650.00M"}));
}

TEST_F(FrameGridsTest, LogarithmicGridLabelsOnlyDecadesStartAndStop) {
  DisplayState.StartFreq = 30;
  DisplayState.StopFreq = 1000;
  DisplayState.LogAxis = 1;
  DrawSpectrum();
  std::vector<float> expected;
  for (int k = 2; k <= 9; ++k) expected.push_back(10.0f * k);
  for (int k = 2; k <= 9; ++k) expected.push_back(100.0f * k);
  const auto grid = Final(7, true);
  ASSERT_EQ(grid.size(), expected.size()) << plot_->Dump().toStdString();
  for (size_t i = 0; i < grid.size(); ++i)
    EXPECT_NEAR(grid[i].x1, *LogPosition(expected[i]), 2) << expected[i];
  const auto decades = Final(8, true);
  ASSERT_EQ(decades.size(), 1u);
  EXPECT_NEAR(decades[0].x1, *LogPosition(100), 2);
  EXPECT_EQ(FrequencyTexts(), (QStringList{"20.00M", "100.00M", "1.000G"}));
  EXPECT_NEAR(grid[0].x1, 0, 2);  // the start itself at the left edge
}

TEST_F(FrameGridsTest, LevelGridFromTheReferenceLineOrFromTheTop) {
  AnalyzerSettings.RefLevel = -30;
  AnalyzerSettings.Attenuator = 10;
  AnalyzerSettings.DbPerDiv = 10;
  DrawSpectrum();
  std::vector<double> ys;
  for (const DrawEntry& e : Final(7, false)) ys.push_back(e.y1);
  std::vector<double> expected = {-50, -25};
  for (double y = -75; y >= -250; y -= 25) expected.push_back(y);
  EXPECT_EQ(ys, expected);
  for (const DrawEntry& e : Final(7, false)) {
    EXPECT_DOUBLE_EQ(e.x1, 0);
    EXPECT_DOUBLE_EQ(e.x2, 1000000);
  }
  // Labels in the display unit, one per line, in the same order.
  const QStringList labels = TextsOf(*levels_);
  ASSERT_EQ(labels.size(), static_cast<qsizetype>(expected.size()));
  EXPECT_EQ(labels[0], "-20.0");
  EXPECT_EQ(labels[1], "-10.0");
  EXPECT_EQ(labels[2], "-30.0");

  // A reference line above the range: lines from the top down, 5 dB apart.
  AnalyzerSettings.RefLevel = 10;
  AnalyzerSettings.DbPerDiv = 5;
  DrawSpectrum();
  ys.clear();
  for (const DrawEntry& e : Final(7, false)) ys.push_back(e.y1);
  expected.clear();
  for (double y = -20; y >= -250; y -= 12.5) expected.push_back(y);
  EXPECT_EQ(ys, expected);
}

TEST_F(FrameGridsTest, NoLevelGridWithoutAStepOrARange) {
  AnalyzerSettings.DbPerDiv = 0;
  DrawSpectrum();
  EXPECT_TRUE(Final(7, false).empty());
  EXPECT_EQ(DisplayState.Drawing, 0);

  AnalyzerSettings.DbPerDiv = 10;
  TraceStore.GrafikMin = -100;
  TraceStore.GrafikMax = -100;
  DrawSpectrum();
  EXPECT_TRUE(Final(7, false).empty());

  // The empty range of no data: the frequency grid still stands.
  TraceStore.GrafikMin = 1000;
  TraceStore.GrafikMax = -1000;
  DrawSpectrum();
  EXPECT_TRUE(Final(7, false).empty());
  EXPECT_EQ(Final(7, true).size(), 9u);
  EXPECT_EQ(FrequencyTexts().size(), 11);
}

TEST_F(FrameGridsTest, DistanceNote) {
  struct Case {
    uint8_t correction;
    float config, limit;
    char decimal;
    const char* caption;  // null: hidden
  } const cases[] = {
      {1, 3, 10, '.', "Distance from DUT:  3m offset -10.5dB"},
      {1, 3, 10, ',', "Distance from DUT:  3m offset -10,5dB"},
      {1, 3, 0, '.', "Distance from DUT:  3m"},
      {1, 3, 3, '.', "Distance from DUT:  3m"},
      {1, 1.5f, 0, ',', "Distance from DUT:  1.5m"},
      {1, 0.5f, 0, '.', "Distance from DUT:  .5m"},
      {1, 0, 10, '.', nullptr},
      {0, 3, 10, '.', nullptr},
  };
  for (const Case& c : cases) {
    CorrectionSetup.CorrectionOn = c.correction;
    CorrectionSetup.ConfigDist = c.config;
    LimitSelection.MaxLimitDist = c.limit;
    LimitSelection.AverageLimitDist = 30;  // plays no part
    DisplayState.DecimalChar = static_cast<uint8_t>(c.decimal);
    Note()->setText(QStringLiteral("before"));
    DrawSpectrum();
    if (c.caption) {
      EXPECT_FALSE(Note()->isHidden()) << c.caption;
      EXPECT_EQ(Note()->text(), QString::fromLatin1(c.caption));
    } else {
      EXPECT_TRUE(Note()->isHidden()) << c.config;
      EXPECT_EQ(Note()->text(), QStringLiteral("before"));
    }
  }
}

// A reference line so far below the range that one division no longer moves a float position
// (-2.5e9 counts plus 25 is -2.5e9 again): the walk ends at once. The walk here is bounded, so a
// walk without that guard fails at once instead of running until the test's time limit.
TEST_F(FrameGridsTest, LevelGridWhoseStepNoLongerMovesEnds) {
  AnalyzerSettings.RefLevel = -1e9f;
  AnalyzerSettings.Attenuator = 10;
  for (uint8_t dbPerDiv : {5, 10}) {
    SCOPED_TRACE(int(dbPerDiv));
    AnalyzerSettings.DbPerDiv = dbPerDiv;
    std::vector<float> ys;
    ASSERT_NO_THROW(ys = BoundedLevelGrid());
    EXPECT_EQ(ys, std::vector<float>{-2.5e9f});  // the reference line itself, far below the plot
  }
  // The plot draws its frame and grid with it and returns (tried once the bounded walks ended).
  DrawSpectrum();
  EXPECT_LE(Final(7, false).size(), 1u);
  EXPECT_EQ(DisplayState.Drawing, 0);
}
