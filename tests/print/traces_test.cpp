#include <QTemporaryDir>
#include <functional>

#include "display/measurement_file.h"
#include "page_fixture.h"
#include "support/scripted_prompts_fixture.h"

using platform::DrawEntry;
using platform::DrawKind;
using Kind = PageTarget::Kind;

namespace {

// x and top of each vertical line of a colour from the frame's bottom edge.
std::vector<std::pair<double, double>> Sticks(const RecordingPageTarget& t, int colour) {
  std::vector<std::pair<double, double>> out;
  for (const DrawEntry& e : t.surface.Of(DrawKind::Line, platform::QBColor(colour)))
    if (e.x1 == e.x2 && e.y1 == TraceStore.GrafikMin && e.width == 3) out.push_back({e.x1, e.y2});
  return out;
}

}  // namespace

class StoredPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("result.emc"));
    TraceStore.FileMode = kFileModeStored;
    TraceStore.MeasMode = kMeasModeSweepAndStep;
    TraceStore.MeasFilePath = path_;
    DisplayStateRecord& ds = DisplayState;
    ds.ViewSample = 0, ds.ViewMaxHold = 1, ds.ViewQPeak = 1, ds.ViewAverage = 1, ds.ViewB = 1;
    AnalyzerSettings.DbPerDiv = 0;
  }
  // Rows at 100, 200, ... MHz; the listed rows (1 = first) are candidates.
  void Result(int rows, const std::vector<int>& candidates) {
    std::vector<MeasurementRow> table;
    for (int r = 1; r <= rows; ++r) {
      const bool candidate = std::find(candidates.begin(), candidates.end(), r) != candidates.end();
      MeasurementRow row;
      row.frequency = 100.0 * r;
      row.sample = candidate ? 1 : 0;
      row.maxhold = -40 - r;  // -102.5 counts for row 1 ... each row 2.5 counts lower
      row.qpeak = -60;
      row.average = -70;
      row.memory = -80;
      table.push_back(row);
    }
    ASSERT_TRUE(WriteMeasurementFile(path_, table));
  }

  QTemporaryDir dir_;
  QString path_;
};

// Candidates get a stick per shown detector from the frame's bottom up to its level; under
// decimation a group's sticks stand at its last frequency with its highest levels, and the
// last, shorter group keeps its sticks.
TEST_F(StoredPageTest, CandidateSticksWithAndWithoutDecimation) {
  Result(10, {2, 5, 10});
  struct Case {
    uint8_t economic, factor;
    std::vector<std::pair<double, double>> peak;
    size_t memorySegments;
  };
  const Case cases[] = {
      {0, 6, {{200000, -105}, {500000, -112}, {1000000, -125}}, 9},
      {1, 5, {{200000, -105}, {500000, -112}, {1000000, -125}}, 9},  // a factor of 5 does not thin
      {1, 6, {{800000, -105}, {1000000, -122}}, 2},                 // rows 2-8, then 9-10
  };
  for (const Case& c : cases) {
    DisplayState.Economic = c.economic;
    DisplayState.DecimationFactor = c.factor;
    RecordingPageTarget t(Kind::Printer);
    RenderPage(t);
    EXPECT_EQ(Sticks(t, 12), c.peak) << t.surface.Dump().toStdString();
    EXPECT_EQ(Sticks(t, 5).size(), c.peak.size());
    EXPECT_EQ(Sticks(t, 9).size(), c.peak.size());
    for (const auto& [x, top] : Sticks(t, 5)) EXPECT_EQ(top, -150);
    EXPECT_EQ(Lines(t, 3).size(), c.memorySegments);
    EXPECT_EQ(DisplayState.DecimationFactor, c.factor);  // the page only reads it
  }
}

// One row: its sticks and no line. Sticks not above the frame's bottom, and colour off.
TEST_F(StoredPageTest, OneRowFileDrawsSticksOnly) {
  Result(1, {1});
  RecordingPageTarget t(Kind::Printer);
  RenderPage(t);
  EXPECT_EQ(Sticks(t, 12).size(), 1u);
  EXPECT_TRUE(Lines(t, 3).empty());

  PrintOptions.PrintColor = 0;
  TraceStore.GrafikMin = -150;  // quasi-peak (-150) and average (-175) not above it: no sticks
  RecordingPageTarget black(Kind::Printer);
  RenderPage(black);
  size_t sticks = 0;
  for (const DrawEntry& e : black.surface.Of(DrawKind::Line))
    if (e.x1 == e.x2 && e.width == 3) {
      ++sticks;
      EXPECT_EQ(platform::PaletteIndex(e.colour), 0);
    }
  EXPECT_EQ(sticks, 1u);
}

// Swept measurement files join consecutive rows at their frequencies in trace order; a
// zero-span file puts row k at (k - 1) / TracePoints of the width.
TEST_F(StoredPageTest, SweptAndZeroSpanFiles) {
  std::vector<MeasurementRow> rows;
  for (const auto& [f, sample, average] : {std::tuple{100.0, -40.0, -50.0}, {200.0, -42.0, -52.0}, {300.0, -44.0, -54.0}}) {
    MeasurementRow row;
    row.frequency = f, row.sample = sample, row.average = average;
    rows.push_back(row);
  }
  ASSERT_TRUE(WriteMeasurementFile(path_, rows));
  TraceStore.MeasMode = kMeasModeAnalyzer;
  DisplayState.ViewSample = 1;
  DisplayState.ViewAverage = 1;
  DisplayState.ViewMaxHold = DisplayState.ViewQPeak = DisplayState.ViewB = 0;
  RecordingPageTarget swept(Kind::Preview);
  RenderPage(swept);
  ASSERT_EQ(Lines(swept, 2).size(), 2u);
  EXPECT_EQ(Lines(swept, 2)[1].ToString().left(36), "Line (200000, -105)-(300000, -110) c");
  EXPECT_EQ(Lines(swept, 9).size(), 2u);
  EXPECT_EQ(Lines(swept, 2)[0].width, 1);

  AnalyzerSettings.Span = 0;
  TraceStore.TracePoints = 3;
  RecordingPageTarget zero(Kind::Preview);
  RenderPage(zero);
  const auto sample = Lines(zero, 2);
  ASSERT_EQ(sample.size(), 2u);
  EXPECT_DOUBLE_EQ(sample[0].x1, 0);
  EXPECT_DOUBLE_EQ(sample[1].x2, 2000000.0 / 3);
}

// A file that cannot be read, whole or in part: the printer starts no sheet, the preview draws
// the page with what it could read; that the file cannot be read is said once, in the words of
// its load.
TEST_F(StoredPageTest, AFileThatCannotBeReadIsNotPrinted) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(const QString& file)> make;
    bool tracesRead;
    bool missing = false;  // said as missing, else as no measurement or result file
  };
  const Case cases[] = {
      {"gone", "gone.emc", [](const QString&) {}, false, true},
      {"its limit lines' table gone", "result.emc",
       [this](const QString& file) {
         Result(3, {});
         platform::Database db;
         ASSERT_TRUE(db.Open(file));
         ASSERT_TRUE(db.Execute(QStringLiteral("DROP TABLE Limitlines")));
       },
       true},
  };
  DisplayState.ViewLimitMax = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = dir_.filePath(QString::fromLatin1(c.file));
    c.make(file);
    TraceStore.MeasFilePath = file;
    ScopedScriptedPrompts prompts;
    prompts->ExpectMessageBox(c.missing ? QStringLiteral("The file is missing ( ") + file + QStringLiteral(" )")
                                        : QStringLiteral("The file is not a measurement or EMC result file:") +
                                              QChar(13) + file,
                              QStringLiteral("Select Measurement"), platform::MsgBoxResult::Ok);
    RecordingPageTarget paper(Kind::Printer);
    EXPECT_FALSE(RenderPage(paper));
    EXPECT_EQ(paper.calls.join(u", ").toStdString(), "enddoc 0");
    EXPECT_TRUE(paper.surface.Entries().empty());

    RecordingPageTarget preview(Kind::Preview);
    EXPECT_TRUE(RenderPage(preview));
    EXPECT_EQ(Lines(preview, 3).empty(), !c.tracesRead);
    EXPECT_FALSE(Texts(preview).empty());
    EXPECT_EQ(PrintOptions.PrintBusy, 0);
    EXPECT_EQ(DatabaseState.ViewFileDb, nullptr);
  }
}

// Live traces: sample, average, max hold and memory in their colours, pen 3 on paper and 1 in
// the preview; memory once for B and A-B; colour off draws them black.
TEST_F(PageTest, LiveTracesInTheirColours) {
  TraceStore.TracePoints = 5;
  for (int k = 1; k <= 5; ++k) {
    TraceStore.SampleTrace[size_t(k)] = -200;
    TraceStore.AverageTrace[size_t(k)] = -190;
    TraceStore.MaxHoldTrace[size_t(k)] = -180;
    TraceStore.MemoryTrace[size_t(k)] = -170;
  }
  DisplayStateRecord& ds = DisplayState;
  ds.ViewSample = ds.ViewAverage = ds.ViewMaxHold = ds.ViewB = ds.ViewAB = 1;
  for (const auto& [kind, width] : {std::pair{Kind::Printer, 3}, std::pair{Kind::Preview, 1}}) {
    RecordingPageTarget t(kind);
    RenderPage(t);
    for (const auto& [colour, level] : {std::pair{2, -200}, std::pair{9, -190}, std::pair{12, -180}, std::pair{3, -170}}) {
      const auto lines = Lines(t, colour);
      ASSERT_EQ(lines.size(), 4u) << colour;
      EXPECT_TRUE(lines[0].ToString().startsWith(QStringLiteral("Line (0, %1)-(200000, %1) ").arg(level)))
          << lines[0].ToString().toStdString();
      EXPECT_EQ(lines[3].x2, 800000);  // the last point one step short of the stop
      EXPECT_EQ(lines[0].width, width);
    }
  }
  PrintOptions.PrintColor = 0;
  AnalyzerSettings.Span = 0;  // zero span: by point position
  RecordingPageTarget black(Kind::Printer);
  RenderPage(black);
  size_t traces = 0;
  for (const DrawEntry& e : black.surface.Of(DrawKind::Line))
    if (e.width == 3) {
      ++traces;
      EXPECT_EQ(platform::PaletteIndex(e.colour), 0);
    }
  EXPECT_EQ(traces, 16u);
}
