#include <QTemporaryDir>
#include <memory>

#include "display/measurement_file.h"
#include "page_fixture.h"
#include "platform/db/database.h"
#include "support/limit_database.h"

using platform::DrawEntry;
using platform::DrawKind;
using Kind = PageTarget::Kind;

class PageLimitTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    DatabaseState.MainDb = CreateLimitDefDatabase(dir_.filePath(QStringLiteral("main.mdb")));
    ASSERT_NE(DatabaseState.MainDb, nullptr);
    DisplayState.ViewSample = 0;
    AnalyzerSettings.DbPerDiv = 0;  // no level grid in the way
  }

  // Stores line `nr` and shows it as the peak line (or the average line).
  void Line(int32_t nr, const std::vector<std::pair<double, double>>& points, bool logarithmic, bool average = false) {
    for (const auto& [f, level] : points)
      ASSERT_TRUE(DatabaseState.MainDb->Execute(
          QStringLiteral("insert into limitdef (limitnr, frequency, level_dbmw) values (?, ?, ?)"), {nr, f, level}));
    LimitSelectionRecord& ls = LimitSelection;
    if (average) {
      ls.AverageLimitNr = nr, ls.AverageLimitLog = logarithmic ? -1 : 0, ls.AverageLimitName = "Average line";
      DisplayState.ViewLimitAve = 1;
    } else {
      ls.MaxLimitNr = nr, ls.MaxLimitLog = logarithmic ? -1 : 0, ls.MaxLimitName = "  EN 55022 B  ";
      DisplayState.ViewLimitMax = 1;
    }
  }

  // The limit line's own strokes: its colour at the limit width.
  static std::vector<DrawEntry> Strokes(const RecordingPageTarget& t, int colour) {
    std::vector<DrawEntry> out;
    for (const DrawEntry& e : Lines(t, colour))
      if (e.width > 1) out.push_back(e);
    return out;
  }

  QTemporaryDir dir_;
};

// A piece whose interpolation differs from the axis bends: 16 chords on paper, 50 in the
// preview; the same line on its own axis is one straight piece.
TEST_F(PageLimitTest, BentPiecesAreDrawnInChordsPerTarget) {
  struct Case {
    uint8_t logAxis;
    bool logLine;
    Kind kind;
    size_t strokes;
    int width;
  };
  const Case cases[] = {{1, false, Kind::Printer, 16, 6}, {1, false, Kind::Preview, 50, 2},
                        {0, true, Kind::Printer, 16, 6},  {0, true, Kind::Preview, 50, 2},
                        {1, true, Kind::Printer, 1, 6},   {0, false, Kind::Preview, 1, 2}};
  Line(1, {{30, -60}, {1000, -40}}, false);
  Line(2, {{30, -60}, {1000, -40}}, true);
  for (const Case& c : cases) {
    DisplayState.LogAxis = c.logAxis;
    DisplayState.StartFreq = 30;
    LimitSelection.MaxLimitNr = c.logLine ? 2 : 1;
    LimitSelection.MaxLimitLog = c.logLine ? -1 : 0;
    RecordingPageTarget t(c.kind);
    RenderPage(t);
    const auto strokes = Strokes(t, 12);
    ASSERT_EQ(strokes.size(), c.strokes) << int(c.logAxis) << c.logLine << "\n" << t.surface.Dump().toStdString();
    for (const DrawEntry& e : strokes) EXPECT_EQ(e.width, c.width);
    EXPECT_EQ(strokes.front().y1, -150);
    EXPECT_EQ(strokes.back().y2, -100);
  }
}

// Chord ends: on paper the nearest count (halves to even), in the preview truncated.
TEST_F(PageLimitTest, ChordEndsAreRoundedOnPaperAndTruncatedInPreview) {
  DisplayState.LogAxis = 1;
  DisplayState.StartFreq = 30;
  Line(1, {{30, -60.3}, {1000, -40.3}}, false);
  RecordingPageTarget paper(Kind::Printer);
  RenderPage(paper);
  RecordingPageTarget preview(Kind::Preview);
  RenderPage(preview);
  // The first chord starts at -60.3 dB = -150.75 counts.
  EXPECT_EQ(Strokes(paper, 12).front().y1, -151);
  EXPECT_EQ(Strokes(preview, 12).front().y1, -150);
}

// The name stands one hundredth of the width right of the first visible point and 10 counts
// above it, joined to it by a leader line 1 wide; the line goes on at its own width.
TEST_F(PageLimitTest, NameLabelMarksTheFirstVisiblePoint) {
  DisplayState.StartFreq = 100;
  Line(1, {{0, -40}, {500, -30}, {1000, -30}}, false);
  for (const auto& [kind, width] : {std::pair{Kind::Printer, 6}, std::pair{Kind::Preview, 2}}) {
    RecordingPageTarget t(kind);
    RenderPage(t);
    // Cut at 100 MHz: -38 dB, -95 counts.
    const DrawEntry name = TextStarting(t, "EN 55022 B");
    EXPECT_EQ(name.text, "EN 55022 B");
    EXPECT_DOUBLE_EQ(name.x1, 10000);
    EXPECT_DOUBLE_EQ(name.y1, -85);
    EXPECT_EQ(platform::PaletteIndex(name.colour), 12);
    std::vector<DrawEntry> leaders;
    for (const DrawEntry& e : Lines(t, 12))
      if (e.width == 1) leaders.push_back(e);
    ASSERT_EQ(leaders.size(), 1u);
    EXPECT_EQ(leaders[0].ToString().left(33), "Line (0, -95)-(10000, -87) colour");
    const auto strokes = Strokes(t, 12);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[1].width, width);
  }
}

// A logarithmically defined line cut at the frame's edge takes its edge level on its own
// curve: between 10 MHz at -60 dB and 1000 MHz at -40 dB, 100 MHz lies at -50 dB.
TEST_F(PageLimitTest, LogLineCutAtTheEdgeKeepsItsCurve) {
  DisplayState.StartFreq = 100;
  Line(1, {{10, -60}, {1000, -40}}, true);
  RecordingPageTarget t(Kind::Printer);
  RenderPage(t);
  const auto strokes = Strokes(t, 12);
  ASSERT_EQ(strokes.size(), 16u);
  EXPECT_EQ(strokes.front().x1, 0);
  EXPECT_EQ(strokes.front().y1, -125);
  EXPECT_EQ(strokes.back().y2, -100);
}

// Both lines from the file on display: a row without a frequency or a level for a line is no
// point of it. Colour off draws lines and names black.
TEST_F(PageLimitTest, FileLinesSkipRowsOfTheOtherLine) {
  const QString path = dir_.filePath(QStringLiteral("m.mes"));
  MeasurementRow row;
  row.frequency = 1.0;
  row.sample = -40.0;
  ASSERT_TRUE(WriteMeasurementFile(path, {row}));
  {
    platform::Database file;
    ASSERT_TRUE(file.Open(path, false));
    const QString insert = QStringLiteral("insert into Limitlines (avefreq, Average_dBmW, maxfreq, Maxhold_dBmW) values (?, ?, ?, ?)");
    ASSERT_TRUE(file.Execute(insert, {0.0, -50.0, 0.0, -40.0}));
    ASSERT_TRUE(file.Execute(insert, {500.0, -50.0, 1000.0, -40.0}));
    ASSERT_TRUE(file.Execute(insert, {1000.0, -50.0, QVariant(), QVariant()}));
  }
  TraceStore.FileMode = kFileModeStored;
  TraceStore.MeasFilePath = path;
  DisplayState.ViewLimitMax = 1;
  DisplayState.ViewLimitAve = 1;
  LimitSelection.MaxLimitName = "peak";
  LimitSelection.AverageLimitName = "average";
  for (const uint8_t colour : {uint8_t(1), uint8_t(0)}) {
    PrintOptions.PrintColor = colour;
    RecordingPageTarget t(Kind::Printer);
    RenderPage(t);
    const auto peak = Strokes(t, colour ? 12 : 0);
    const auto average = colour ? Strokes(t, 9) : std::vector<DrawEntry>{};
    if (colour) {
      ASSERT_EQ(peak.size(), 1u) << t.surface.Dump().toStdString();
      EXPECT_EQ(peak[0].ToString().left(37), "Line (0, -100)-(1000000, -100) colour");
      ASSERT_EQ(average.size(), 2u);
      EXPECT_EQ(average[1].ToString().left(39), "Line (500000, -125)-(1000000, -125) col");
    }
    EXPECT_EQ(platform::PaletteIndex(TextStarting(t, "peak").colour), colour ? 12 : 0);
    EXPECT_EQ(platform::PaletteIndex(TextStarting(t, "average").colour), colour ? 9 : 0);
  }
  EXPECT_EQ(DatabaseState.ViewFileDb, nullptr);  // closed at the end of the run
}

// Zero span: one level across the frame, interpolated at the analyzer's frequency, its name at
// the left end; a frequency outside the line gives neither.
TEST_F(PageLimitTest, ZeroSpanLineIsTheLevelAtTheFrequency) {
  AnalyzerSettings.Span = 0;
  Line(1, {{100, -40}, {200, -30}}, false);
  for (const auto& [frequency, expected] : {std::pair{150.0f, 1u}, std::pair{250.0f, 0u}}) {
    DisplayState.StartFreq = frequency;
    DisplayState.StopFreq = frequency;
    RecordingPageTarget t(Kind::Preview);
    RenderPage(t);
    const auto strokes = Strokes(t, 12);
    ASSERT_EQ(strokes.size(), expected);
    QStringList names;
    for (const DrawEntry& e : Texts(t))
      if (e.text == "EN 55022 B") names << e.text;
    EXPECT_EQ(names.size(), qsizetype(expected));
    if (!expected) continue;
    EXPECT_EQ(strokes[0].ToString().left(37), "Line (0, -87.5)-(1000000, -87.5) colo");
    EXPECT_DOUBLE_EQ(TextStarting(t, "EN 55022 B").x1, 10000);
  }
}
