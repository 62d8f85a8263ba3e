#include <QTemporaryDir>
#include <cmath>

#include "core/records/records.h"
#include "display/draw_spectrum.h"
#include "display/plot_axes.h"
#include "display_fixture.h"
#include "measurement_file.h"
#include "platform/db/database.h"
#include "support/limit_database.h"

using platform::DrawEntry;
using platform::DrawKind;

namespace {

struct Point {
  double frequency, level;
};

}  // namespace

class LimitLinesTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    DatabaseState.MainDb = CreateLimitDefDatabase(dir_.filePath(QStringLiteral("main.mdb")));
    ASSERT_NE(DatabaseState.MainDb, nullptr);
    TraceStore.GrafikMin = -250;
    TraceStore.GrafikMax = 0;
    DisplayState.StartFreq = 50;
    DisplayState.StopFreq = 100;
    DisplayState.ViewSample = 0;
    AnalyzerSettings.DbPerDiv = 10;
  }

  // Stores line `nr` and selects it as the max-hold (1) or the average line (2).
  void Line(int32_t nr, const std::vector<Point>& points, bool logarithmic = false, bool average = false) {
    for (const Point& p : points)
      ASSERT_TRUE(DatabaseState.MainDb->Execute(
          QStringLiteral("insert into limitdef (limitnr, frequency, level_dbmw) values (?, ?, ?)"),
          {nr, p.frequency, p.level}));
    if (average) {
      LimitSelection.AverageLimitNr = nr;
      LimitSelection.AverageLimitLog = logarithmic ? -1 : 0;
      DisplayState.ViewLimitAve = 1;
    } else {
      LimitSelection.MaxLimitNr = nr;
      LimitSelection.MaxLimitLog = logarithmic ? -1 : 0;
      DisplayState.ViewLimitMax = 1;
    }
  }

  int Passes() const { return static_cast<int>(plot_->Of(DrawKind::Clear).size()); }

  QTemporaryDir dir_;
};

TEST_F(LimitLinesTest, SegmentCutAtBothEndsLiesOnTheLineThroughItsPoints) {
  Line(1, {{30, -60}, {230, -50}});
  DrawSpectrum();
  const auto lines = Drawn(12);
  ASSERT_EQ(lines.size(), 1u) << plot_->Dump().toStdString();
  EXPECT_DOUBLE_EQ(lines[0].x1, 0);
  EXPECT_DOUBLE_EQ(lines[0].x2, 1000000);
  EXPECT_DOUBLE_EQ(lines[0].y1, -147);  // -59 dB, truncated toward zero
  EXPECT_DOUBLE_EQ(lines[0].y2, -141);  // -56.5 dB
  EXPECT_EQ(lines[0].width, 2);
}

TEST_F(LimitLinesTest, PointsBeyondThePlotWidenTheRangeButTheFirst) {
  TraceStore.GrafikMax = -100;
  Line(2, {{200, 0}, {300, -4}, {400, -20}}, false, true);
  DrawSpectrum();
  EXPECT_TRUE(Drawn(9).empty());
  EXPECT_EQ(TraceStore.GrafikMax, -10);
  EXPECT_EQ(TraceStore.GrafikMin, -250);
  // A line of one point draws and tracks nothing.
  Line(3, {{60, 20}}, false, true);
  DrawSpectrum();
  EXPECT_TRUE(Drawn(9).empty());
  EXPECT_EQ(TraceStore.GrafikMax, -10);
}

TEST_F(LimitLinesTest, MixedInterpolationAndAxisDrawFiftyPieces) {
  DisplayState.StartFreq = 30;
  DisplayState.StopFreq = 1000;
  DisplayState.LogAxis = 1;
  Line(1, {{30, -60}, {230, -50}});
  DrawSpectrum();
  auto pieces = Drawn(12);
  ASSERT_EQ(pieces.size(), 50u);
  // Chord k starts at 30 + 4k MHz and -60 + 0.2k dB, drawn at 2.5 counts per dB truncated toward
  // zero. A level such as -59.6 dB is the float -59.5999985, whose 2.5 x is a hair above -149:
  // -148.
  const double starts[50] = {-150, -149, -148, -148, -148, -147, -146, -146, -146, -145, -145, -144, -143,
                             -143, -143, -142, -141, -141, -141, -140, -140, -139, -138, -138, -138, -137,
                             -136, -136, -136, -135, -135, -134, -133, -133, -133, -132, -131, -131, -131,
                             -130, -130, -129, -128, -128, -128, -127, -126, -126, -126, -125};
  for (size_t k = 0; k < pieces.size(); ++k) {
    const float f = 30 + k * 4.0f;
    EXPECT_EQ(pieces[k].y1, starts[k]) << k;
    EXPECT_NEAR(pieces[k].x1, *LogPosition(f), 2) << k;
    if (k > 0) {
      EXPECT_NEAR(pieces[k].x1, pieces[k - 1].x2, 1e-6);
    }
  }
  EXPECT_EQ(pieces.back().y2, -125);

  // Defined over the logarithm, the same segment is straight on this axis.
  LimitSelection.MaxLimitLog = -1;
  DrawSpectrum();
  EXPECT_EQ(Drawn(12).size(), 1u);

  // ...and curved on a linear axis, its levels linear in the logarithm of the frequency.
  DisplayState.LogAxis = 0;
  DisplayState.StartFreq = 10;
  DisplayState.StopFreq = 1000;
  Grafik().Check1()->setChecked(false);
  plot_->Forget();
  DrawSpectrum();
  pieces = Drawn(12);
  ASSERT_EQ(pieces.size(), 50u);
  // At 130 MHz the line stands at -60 + 10 x log(130 / 30) / log(230 / 30) = -52.80 dB, -132 counts
  // (linear in frequency it would be -55 dB, -137).
  EXPECT_EQ(pieces[25].y1, -132);
}

TEST_F(LimitLinesTest, LogarithmicLineCutAtTheEdgesKeepsItsCurve) {
  DisplayState.StartFreq = 100;
  DisplayState.StopFreq = 500;
  Line(1, {{10, -40}, {1000, -60}}, true);
  DrawSpectrum();
  const auto pieces = Drawn(12);
  ASSERT_EQ(pieces.size(), 50u);
  // At 100 MHz the line is halfway down in decades: -50 dB (a straight cut would give -41.8).
  EXPECT_DOUBLE_EQ(pieces.front().y1, -125);
  EXPECT_DOUBLE_EQ(pieces.front().x1, 0);
  EXPECT_DOUBLE_EQ(pieces.back().y2, -142);  // -40 - 10 x log(50) = -56.99 dB, -142.47 counts
  EXPECT_NEAR(pieces.back().x2, 1000000, 1);
}

TEST_F(LimitLinesTest, NarrowOrFlatSegmentsAreStraight) {
  DisplayState.StartFreq = 30;
  DisplayState.StopFreq = 1000;
  DisplayState.LogAxis = 1;
  Line(1, {{100, -60}, {100.0005, -50}, {300, -50}, {500, -50}});
  DrawSpectrum();
  EXPECT_EQ(Drawn(12).size(), 3u);
}

// Two points below the smallest frequency with a logarithm have no logarithmic width: a cut
// inside them takes the level linearly in frequency instead of dividing by nothing.
TEST_F(LimitLinesTest, SegmentOfZeroLogarithmicWidth) {
  DisplayState.StartFreq = 2e-11f;
  DisplayState.StopFreq = 100;
  Line(1, {{1e-11, -60}, {5e-11, -40}, {100, -40}}, true);
  DrawSpectrum();
  const auto pieces = Drawn(12);
  ASSERT_FALSE(pieces.empty());
  EXPECT_DOUBLE_EQ(pieces.front().x1, 0);
  EXPECT_DOUBLE_EQ(pieces.front().y1, -137);  // -55 dB at 2e-11 MHz, -137.5 counts
  EXPECT_DOUBLE_EQ(pieces.front().y2, -100);
  for (const DrawEntry& e : pieces) {
    EXPECT_TRUE(std::isfinite(e.y1) && std::isfinite(e.y2));
    EXPECT_GE(e.y1, -150);
    EXPECT_LE(e.y1, -100);
  }
}

TEST_F(LimitLinesTest, WideningRestartsTheDrawingOncePerLine) {
  TraceStore.GrafikMax = -50;
  DisplayState.StartFreq = 0;
  DisplayState.StopFreq = 1000;
  AnalyzerSettings.RefLevel = -30;
  AnalyzerSettings.Attenuator = 10;
  Line(1, {{0, -10}, {1000, -10}});
  DrawSpectrum();
  EXPECT_EQ(Passes(), 2);
  EXPECT_EQ(TraceStore.GrafikMax, -25);
  const auto line = Drawn(12);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_DOUBLE_EQ(line[0].y1, -25);  // on the top edge
  // The final picture shows each level grid line once: -50, -25, then -75 down to -250.
  int levelLines = 0;
  for (const DrawEntry& e : Drawn(7)) levelLines += e.y1 == e.y2;
  EXPECT_EQ(levelLines, 10);
  EXPECT_EQ(plot_->Of(DrawKind::Scale).back().y1, -25);

  plot_->Forget();
  DrawSpectrum();
  EXPECT_EQ(Passes(), 1);

  // Both lines outside the range: three passes.
  TraceStore.GrafikMax = -50;
  Line(2, {{0, -150}, {1000, -150}}, false, true);
  plot_->Forget();
  DrawSpectrum();
  EXPECT_EQ(Passes(), 3);
  EXPECT_EQ(TraceStore.GrafikMin, -375);
  EXPECT_EQ(TraceStore.GrafikMax, -25);
}

TEST_F(LimitLinesTest, NoDataNoLineNoWidening) {
  TraceStore.GrafikMin = 1000;
  TraceStore.GrafikMax = -1000;
  Line(1, {{0, -10}, {1000, -10}});
  DrawSpectrum();
  EXPECT_TRUE(Drawn(12).empty());
  EXPECT_EQ(TraceStore.GrafikMin, 1000);
  EXPECT_EQ(TraceStore.GrafikMax, -1000);
  EXPECT_EQ(Passes(), 1);
}

TEST_F(LimitLinesTest, ZeroSpanDrawsTheLevelAtTheFrequencyAcrossThePlot) {
  AnalyzerSettings.Span = 0;
  Line(1, {{100, -40}, {200, -60}});
  const std::pair<float, double> cases[] = {{150, -125}, {200, -150}, {100, -100}};
  for (auto [at, y] : cases) {
    DisplayState.StartFreq = at;
    DisplayState.StopFreq = at;
    DrawSpectrum();
    const auto lines = Drawn(12);
    ASSERT_EQ(lines.size(), 1u) << at;
    EXPECT_DOUBLE_EQ(lines[0].y1, y);
    EXPECT_DOUBLE_EQ(lines[0].y2, y);
    EXPECT_DOUBLE_EQ(lines[0].x1, 0);
    EXPECT_DOUBLE_EQ(lines[0].x2, 1000000);
  }
  for (float outside : {50.0f, 250.0f}) {
    DisplayState.StartFreq = outside;
    DrawSpectrum();
    EXPECT_TRUE(Drawn(12).empty()) << outside;
  }
}

TEST_F(LimitLinesTest, LoadedFileDrawsItsOwnLinesInSweepAndZeroSpan) {
  const QString path = dir_.filePath(QStringLiteral("stored.mes"));
  ASSERT_TRUE(WriteMeasurementFile(path, {}));
  {
    platform::Database file;
    ASSERT_TRUE(file.Open(path));
    const char* insert = "insert into Limitlines (avefreq, Average_dBmW, maxfreq, Maxhold_dBmW) values (?, ?, ?, ?)";
    // The average line has one point fewer: its third row is empty.
    ASSERT_TRUE(file.Execute(QString::fromLatin1(insert), {100, -80, 100, -40}));
    ASSERT_TRUE(file.Execute(QString::fromLatin1(insert), {300, -60, 200, -60}));
    ASSERT_TRUE(file.Execute(QString::fromLatin1(insert), {QVariant(), QVariant(), 250, -70}));
  }
  // Line numbers of the main database play no part for a file.
  Line(1, {{0, 0}, {1000, 0}});
  Line(2, {{0, 0}, {1000, 0}}, false, true);
  TraceStore.FileMode = kFileModeStored;
  TraceStore.MeasFilePath = path;

  AnalyzerSettings.Span = 0;
  DisplayState.StartFreq = 150;
  DisplayState.StopFreq = 150;
  DrawSpectrum();
  ASSERT_EQ(Drawn(12).size(), 1u);
  EXPECT_DOUBLE_EQ(Drawn(12)[0].y1, -125);
  ASSERT_EQ(Drawn(9).size(), 1u);
  EXPECT_DOUBLE_EQ(Drawn(9)[0].y1, -187.5);
  EXPECT_EQ(TraceStore.GrafikMax, 0);

  AnalyzerSettings.Span = 300;
  DisplayState.StartFreq = 0;
  DisplayState.StopFreq = 300;
  DrawSpectrum();
  EXPECT_EQ(Drawn(12).size(), 2u);
  ASSERT_EQ(Drawn(9).size(), 1u);
  EXPECT_NEAR(Drawn(9)[0].x1, 333333, 1);
  EXPECT_DOUBLE_EQ(Drawn(9)[0].y2, -150);
}
