#include "core/busy.h"
#include "core/window_services.h"
#include "display/draw_spectrum.h"
#include "display_fixture.h"
#include "support/pixels.h"
#include "trace_shapes.h"

class LiveTracesTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    TraceStore.GrafikMin = -250;
    TraceStore.GrafikMax = -20;
    DisplayState.StartFreq = 0;
    DisplayState.StopFreq = 1000;
  }
};

TEST_F(LiveTracesTest, SweepPointsAreSpacedByTheNumberOfPoints) {
  TraceStore.TracePoints = 4;
  TraceStore.SampleTrace[1] = -100;
  TraceStore.SampleTrace[2] = -90;
  TraceStore.SampleTrace[3] = -80;
  TraceStore.SampleTrace[4] = -70;
  DrawSpectrum();
  const auto lines = Drawn(2);
  ASSERT_EQ(lines.size(), 3u) << plot_->Dump().toStdString();
  // Point j at (j - 1) x span / N: the last point stops a quarter short of the right edge.
  EXPECT_DOUBLE_EQ(lines[0].x1, 0);
  EXPECT_DOUBLE_EQ(lines[0].x2, 250000);
  EXPECT_DOUBLE_EQ(lines[2].x2, 750000);
  EXPECT_DOUBLE_EQ(lines[2].y2, -70);
  EXPECT_EQ(DisplayState.PeakLevel, -70);
  EXPECT_FLOAT_EQ(DisplayState.PeakPos, 750);
  EXPECT_TRUE(Grafik().Command2()->isEnabled());
  EXPECT_EQ(Grafik().Label("Label4")->text(), QStringLiteral("Mem B"));
  EXPECT_EQ(DisplayState.Drawing, 0);
  EXPECT_EQ(LinkState.Busy, 0);
}

TEST_F(LiveTracesTest, ZeroSpanDrawsBySamplePositionWhateverTheLogSetting) {
  AnalyzerSettings.Span = 0;
  DisplayState.LogAxis = 1;
  DisplayState.StartFreq = 100;
  DisplayState.StopFreq = 100;
  TraceStore.TracePoints = 2001;
  TraceStore.MaxHoldTrace.fill(-200);
  TraceStore.MaxHoldTrace[1001] = -30;
  DisplayState.ViewSample = 0;
  DisplayState.ViewMaxHold = 1;
  DrawSpectrum();
  const auto lines = Drawn(12);
  ASSERT_EQ(lines.size(), 2000u);
  EXPECT_DOUBLE_EQ(lines[0].x2, 1000000.0 / 2001);
  EXPECT_DOUBLE_EQ(lines[1999].x2, 2000 * 1000000.0 / 2001);
  EXPECT_EQ(DisplayState.PeakLevel, -30);
  EXPECT_FLOAT_EQ(DisplayState.PeakPos, static_cast<float>(1000 * 1000000.0 / 2001));
  EXPECT_FALSE(Grafik().Command2()->isEnabled());
}

TEST_F(LiveTracesTest, PeakIsTheFirstHighestEndPointOfAShownTrace) {
  TraceStore.TracePoints = 6;
  TraceStore.SampleTrace = {};
  TraceStore.SampleTrace[1] = 50;  // point 1 is never tested
  TraceStore.SampleTrace[3] = -40;
  TraceStore.SampleTrace[5] = -40;
  TraceStore.AverageTrace[3] = -40;  // same point, later trace
  TraceStore.MaxHoldTrace[2] = 10;   // not shown
  DisplayState.ViewAverage = 1;
  DrawSpectrum();
  EXPECT_EQ(DisplayState.PeakLevel, 0);  // the zeros of points 2, 4, 6 are highest
  TraceStore.SampleTrace.fill(-1500);
  TraceStore.AverageTrace.fill(-1500);
  DisplayState.PeakPos = 123;
  DrawSpectrum();
  EXPECT_EQ(DisplayState.PeakLevel, -1000);  // nothing above -1000: no peak
  EXPECT_FLOAT_EQ(DisplayState.PeakPos, 123);
  TraceStore.SampleTrace[3] = -40;
  TraceStore.SampleTrace[5] = -40;
  TraceStore.AverageTrace[3] = -40;
  DrawSpectrum();
  EXPECT_EQ(DisplayState.PeakLevel, -40);
  EXPECT_FLOAT_EQ(DisplayState.PeakPos, 1000.0f / 6 * 2);
}

TEST_F(LiveTracesTest, PointCountsBeyondTheArraysAndOfOne) {
  TraceStore.TracePoints = 100000;  // left by a long file
  TraceStore.SampleTrace.fill(-100);
  DrawSpectrum();
  const auto lines = Drawn(2);
  ASSERT_EQ(lines.size(), 2047u);  // points up to index 2048 only
  EXPECT_NEAR(lines.back().x2, 2047 * 10.0, 1);  // spacing still by 100000 points

  for (int32_t n : {1, 0, -5}) {
    TraceStore.TracePoints = n;
    DisplayState.PeakPos = 7;
    DrawSpectrum();
    EXPECT_TRUE(Drawn(2).empty());
    EXPECT_EQ(DisplayState.PeakLevel, -1000);
  }
}

TEST_F(LiveTracesTest, TitleListsTheShownTracesWithTheirTimes) {
  TraceStore.SampleTime = QDateTime(QDate(2024, 3, 1), QTime(14, 3, 2));
  TraceStore.MemoryTime = QDateTime(QDate(2024, 3, 1), QTime(9, 8, 7));
  DrawSpectrum();
  const QString title = Grafik().windowTitle();
  EXPECT_TRUE(title.startsWith(QStringLiteral("   Sam:"))) << title.toStdString();
  EXPECT_TRUE(title.contains(QStringLiteral("03"))) << title.toStdString();
  DisplayState.ViewAB = 1;  // memory shown through A-B
  DrawSpectrum();
  const QString two = Grafik().windowTitle();
  EXPECT_TRUE(two.startsWith(QStringLiteral("Sam:"))) << two.toStdString();
  EXPECT_TRUE(two.contains(QStringLiteral("   Mem:"))) << two.toStdString();
  EXPECT_FALSE(Drawn(3).empty());
  DisplayState.ViewSample = 0;
  DisplayState.ViewAB = 0;
  DrawSpectrum();
  EXPECT_TRUE(Grafik().windowTitle().isEmpty());
}

TEST_F(LiveTracesTest, GuardAndEndOfTheRedraw) {
  int previews = 0;
  WindowServices.DrawPreviewPage = [&] {
    ++previews;
    EXPECT_EQ(DisplayState.Drawing, 1);
    EXPECT_EQ(DisplayState.PlotCleared, 0);  // the cursors were drawn before
  };
  DisplayState.Drawing = 1;
  DrawSpectrum();
  EXPECT_TRUE(plot_->Entries().empty());
  EXPECT_EQ(LinkState.Busy, 0);
  DisplayState.Drawing = 0;
  DrawSpectrum();
  WindowServices.DrawPreviewPage = nullptr;
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(DisplayState.Drawing, 0);
  // The cursors are drawn over the fresh picture in the inverting mode.
  int inverted = 0;
  for (const auto& e : plot_->AfterLastClear()) inverted += e.mode == platform::PenMode::NotXorPen;
  EXPECT_EQ(inverted, 4);
}

TEST_F(LiveTracesTest, LevelRangeOfNoHeightOrOverflowingHeightDrawsSanely) {
  TraceStore.GrafikMin = -100;
  TraceStore.GrafikMax = -100;
  TraceStore.SampleTrace.fill(-100);
  DrawSpectrum();
  EXPECT_DOUBLE_EQ(plot_->ScaleTop(), -99);
  EXPECT_DOUBLE_EQ(plot_->ScaleHeight(), -2);
  TraceStore.GrafikMin = -32000;
  TraceStore.GrafikMax = 32000;  // a height beyond 16 bits keeps the last scale
  DrawSpectrum();
  EXPECT_DOUBLE_EQ(plot_->ScaleHeight(), -2);
  EXPECT_EQ(DisplayState.Drawing, 0);
}

// On the real backing image of the plot, cursors out of the way at the bottom right corner.
class LiveTracesImage : public ::testing::Test {
 protected:
  void SetUp() override {
    PlotOnImage(QSize(400, 200));
    DisplayState.StartFreq = 0;
    DisplayState.StopFreq = 1000;
    DisplayState.Cursor1Y = -250;
    DisplayState.Cursor2Y = -250;
    DisplayState.Cursor1X = 1000000;
    DisplayState.Cursor2X = 1000000;
  }
  void TearDown() override { delete FindGrafik(); }

  static const QImage& Image() { return Grafik().Picture1()->Image()->Image(); }
  const QRgb green = platform::QBColor(2).rgb() & 0xFFFFFF;
};

// A trace at the top of the level range lands on the top row.
TEST_F(LiveTracesImage, TopOfTheRangeIsTheTopRowInTheTraceColour) {
  TraceStore.SampleTrace.fill(-20);
  DrawSpectrum();
  EXPECT_LT(Grafik().Picture1()->Surface().ScaleHeight(), 0);
  const QImage& image = Image();
  EXPECT_EQ(drawtest::At(image, 100, 0), green);
  EXPECT_EQ(drawtest::At(image, 300, 0), green);
  EXPECT_EQ(drawtest::At(image, 100, 1), 0xFFFFFFu);
  const auto runs = drawtest::RunsInRow(image, 0);
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.front().first, 0);
}

// Every point of a trace shows on its own pixel, the bottom of a dip and the feet of a peak as
// much as its top, and the last of a flat run, in a sweep and in zero span.
TEST_F(LiveTracesImage, EveryPointHasItsPixel) {
  for (const int16_t span : {int16_t(1000), int16_t(0)}) {
    AnalyzerSettings.Span = span;
    for (const TraceShape& shape : TraceShapes()) {
      for (const int32_t n : TraceShapePointCounts()) {
        SCOPED_TRACE(testing::Message() << shape.name << ", " << n << " points, span " << span);
        ShowTraceShape(shape, n);
        DrawSpectrum();
        EXPECT_EQ(PointsWithoutTheirPixel(Grafik().Picture1()->Surface(), Image(), green), "");
      }
    }
  }
}
