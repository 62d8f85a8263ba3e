#include <QTemporaryDir>

#include "display/draw_spectrum.h"
#include "display/stored_traces.h"
#include "display_fixture.h"
#include "measurement_file.h"
#include "support/scripted_prompts_fixture.h"

using platform::DrawKind;

class StoredTracesTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    TraceStore.FileMode = kFileModeStored;
    TraceStore.GrafikMin = -2600;
    TraceStore.GrafikMax = 0;
    DisplayState.StartFreq = 0;
    DisplayState.StopFreq = 1000;
    DisplayState.ViewSample = 0;
    DisplayState.ViewQPeak = 0;
  }
  void Show(const std::vector<MeasurementRow>& rows) {
    const QString path = dir_.filePath(QStringLiteral("m%1.emc").arg(files_++));
    ASSERT_TRUE(WriteMeasurementFile(path, rows));
    TraceStore.MeasFilePath = path;
    DrawSpectrum();
  }
  static std::vector<MeasurementRow> Flat(int count, double level) {
    std::vector<MeasurementRow> rows;
    for (int i = 0; i < count; ++i) {
      MeasurementRow r;
      r.frequency = i * 0.25;
      r.maxhold = level;
      rows.push_back(r);
    }
    return rows;
  }

  QTemporaryDir dir_;
  int files_ = 0;
};

TEST(DecimationFactor, RowsPerThinnedPoint) {
  const std::pair<int64_t, int> cases[] = {{2749, 5}, {2750, 6}, {3250, 6},   {3750, 8},
                                           {100000, 200}, {127749, 255}, {0, 0}};
  for (auto [rows, factor] : cases) {
    uint8_t f = 99;
    ASSERT_TRUE(DecimationFactorFor(rows, f)) << rows;
    EXPECT_EQ(f, factor) << rows;
  }
  uint8_t kept = 42;
  EXPECT_FALSE(DecimationFactorFor(127750, kept));  // 255.5 rounds to 256
  EXPECT_EQ(kept, 42);
}

TEST(ZeroSpanRows, PositionsBeyond32BitProducts) {
  EXPECT_DOUBLE_EQ(ZeroSpanRowPosition(2999, 3000), 2999 * 1000000.0 / 3000);
  EXPECT_DOUBLE_EQ(ZeroSpanRowPosition(99999, 100000), 999990);
  EXPECT_DOUBLE_EQ(ZeroSpanRowPosition(5, 0), 0);
}

TEST_F(StoredTracesTest, SegmentDrawingWithAndWithoutThinning) {
  DisplayState.ViewMaxHold = 1;
  DisplayState.Economic = 1;
  Show(Flat(2749, -40));
  EXPECT_EQ(Drawn(12).size(), 2748u);
  EXPECT_EQ(DisplayState.DecimationFactor, 5);

  // 2750 rows: the first alone, then groups of 7 (the last one of 5 rows).
  std::vector<MeasurementRow> rows = Flat(2750, -40);
  rows[3].maxhold = -10;                // in the first group
  rows[10].maxhold = -1000;             // not measured: the group keeps its measured level
  rows[2749].maxhold = -20;             // in the short last group
  Show(rows);
  const auto lines = Drawn(12);
  ASSERT_EQ(lines.size(), 393u);
  EXPECT_EQ(DisplayState.DecimationFactor, 6);
  EXPECT_DOUBLE_EQ(lines[0].x1, 0);
  EXPECT_DOUBLE_EQ(lines[0].y2, -25);   // group maximum
  EXPECT_DOUBLE_EQ(lines[0].x2, 1750);  // the frequency of the group's last row, 1.75 MHz
  EXPECT_DOUBLE_EQ(lines[1].y2, -100);
  EXPECT_DOUBLE_EQ(lines.back().y2, -50);
  EXPECT_DOUBLE_EQ(lines.back().x2, 687250);

  DisplayState.Economic = 0;
  Show(rows);
  EXPECT_EQ(Drawn(12).size(), 2749u);
  EXPECT_EQ(Drawn(12)[10].y1, -2500);  // -1000 dB drawn like any level
}

TEST_F(StoredTracesTest, RunningValuesRepeatAnEmptyField) {
  DisplayState.ViewMaxHold = 1;
  DisplayState.ViewAverage = 1;
  std::vector<MeasurementRow> rows(3);
  rows[0].frequency = 100;
  rows[0].maxhold = -20;
  rows[1].frequency = 200;  // maxhold empty: repeats -20; average never set: 0
  rows[2].frequency = 300;
  rows[2].maxhold = 20000;  // beyond a LevelCount: repeats too
  rows[2].average = -30.2;  // -75.5 counts: halves go to the even neighbour
  Show(rows);
  const auto maxhold = Drawn(12);
  ASSERT_EQ(maxhold.size(), 2u);
  EXPECT_DOUBLE_EQ(maxhold[0].y2, -50);
  EXPECT_DOUBLE_EQ(maxhold[1].y2, -50);
  const auto average = Drawn(9);
  ASSERT_EQ(average.size(), 2u);
  EXPECT_DOUBLE_EQ(average[0].y1, 0);
  EXPECT_DOUBLE_EQ(average[1].y2, -76);
  EXPECT_FALSE(Grafik().Command1()->isEnabled());
  EXPECT_FALSE(Grafik().Command2()->isEnabled());
  EXPECT_EQ(Grafik().Label("Label4")->text(), QStringLiteral("Mem B"));
}

TEST_F(StoredTracesTest, SticksAboveTheAmbientThresholdPlusMargin) {
  TraceStore.MeasMode = kMeasModeSweepAndStep;
  DisplayState.ViewMaxHold = 1;
  DisplayState.AmbientHorizontalOn = 1;
  DisplayState.AmbientCalcOn = 1;
  DisplayState.ViewAmbient = 0;
  const std::pair<int, int> margins[] = {{1, 2}, {3, 8}, {5, 12}, {7, 18}};
  for (auto [margin, counts] : margins) {
    DisplayState.AmbientMargin = static_cast<int16_t>(margin);
    const int threshold = -100 + counts;  // ambient -40 dB is -100 counts
    std::vector<MeasurementRow> rows(3);
    for (int i = 0; i < 3; ++i) {
      rows[i].frequency = 100 + 100 * i;
      rows[i].sample = 1;
      rows[i].ambientH = -40;
    }
    rows[0].maxhold = threshold / 2.5;        // equal: no stick
    rows[1].maxhold = (threshold + 1) / 2.5;  // above: a stick
    rows[2].maxhold = (threshold + 1) / 2.5;
    rows[2].sample = 0;                       // not a candidate
    Show(rows);
    const auto sticks = Drawn(12);
    ASSERT_EQ(sticks.size(), 1u) << margin;
    EXPECT_DOUBLE_EQ(sticks[0].x1, 200000);
    EXPECT_DOUBLE_EQ(sticks[0].y1, -2600);
    EXPECT_DOUBLE_EQ(sticks[0].y2, threshold + 1);
  }
  EXPECT_EQ(Grafik().Label("Label4")->text(), QStringLiteral("Sweep"));
}

TEST_F(StoredTracesTest, StickDrawingOrderLinesAndTheLastRow) {
  TraceStore.MeasMode = kMeasModeSweepAndStep;
  TraceStore.GrafikMin = -150;
  DisplayState.ViewMaxHold = 1;
  DisplayState.ViewQPeak = 1;
  DisplayState.ViewAverage = 1;
  DisplayState.ViewB = 1;
  DisplayState.AmbientVerticalOn = 1;  // calculation off: threshold -10000
  std::vector<MeasurementRow> rows(2);
  for (int i = 0; i < 2; ++i) {
    rows[i].frequency = 100 + 400 * i;
    rows[i].sample = 1;
    rows[i].maxhold = -20;
    rows[i].qpeak = -30;
    rows[i].average = -70;  // -175 counts: not above GrafikMin
    rows[i].memory = -50;
    rows[i].ambientV = -80;
  }
  Show(rows);
  std::vector<int> colours;
  for (const auto& e : plot_->AfterLastClear()) {
    const int colour = platform::PaletteIndex(e.colour);
    const bool grid = colour == 7 || colour == 8;
    if (e.kind == DrawKind::Line && e.mode == platform::PenMode::CopyPen && !grid) colours.push_back(colour);
  }
  // Memory and ambient lines from the first point, its sticks; the last point's sticks.
  EXPECT_EQ(colours, (std::vector<int>{3, 6, 12, 5, 12, 5}));

  Show({rows[0]});  // one row: its sticks only
  EXPECT_EQ(Drawn(12).size(), 1u);
  EXPECT_TRUE(Drawn(3).empty());
}

TEST_F(StoredTracesTest, ZeroSpanFileDrawsEveryRowByPosition) {
  TraceStore.MeasMode = kMeasModeAnalyzer;
  AnalyzerSettings.Span = 0;
  DisplayState.StartFreq = 100;
  DisplayState.StopFreq = 100;
  DisplayState.ViewQPeak = 1;
  DisplayState.Economic = 1;
  DisplayState.DecimationFactor = 77;
  std::vector<MeasurementRow> rows = Flat(3000, -40);
  for (auto& r : rows) {
    r.frequency = 100;
    r.qpeak = -60;
  }
  Show(rows);
  const auto lines = Drawn(5);
  ASSERT_EQ(lines.size(), 2999u);
  EXPECT_DOUBLE_EQ(lines[2500].x1, 2500 * 1000000.0 / 3000);
  EXPECT_DOUBLE_EQ(lines.back().x2, 2999 * 1000000.0 / 3000);
  EXPECT_EQ(DisplayState.DecimationFactor, 77);  // zero span leaves it
  EXPECT_EQ(Drawn(12).size(), 0u);               // max hold not shown

  Show({rows[0]});
  EXPECT_TRUE(Drawn(5).empty());
}

TEST_F(StoredTracesTest, ZeroSpanRowsOfOneFrequencyKeepTheirStoredOrder) {
  TraceStore.MeasMode = kMeasModeAnalyzer;
  AnalyzerSettings.Span = 0;
  DisplayState.ViewQPeak = 1;
  std::vector<MeasurementRow> rows(20000);
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].frequency = 100;
    rows[i].qpeak = -double((i * 7919) % 1000) / 2.5;  // whole counts, no two neighbours alike
  }
  Show(rows);
  const auto lines = Drawn(5);
  ASSERT_EQ(lines.size(), rows.size() - 1);
  for (size_t i = 0; i < lines.size(); ++i) {
    ASSERT_DOUBLE_EQ(lines[i].y1, -double((i * 7919) % 1000)) << i;
    ASSERT_DOUBLE_EQ(lines[i].y2, -double(((i + 1) * 7919) % 1000)) << i;
  }
}

TEST_F(StoredTracesTest, SteppedResultIsDrawnByFrequencyInZeroSpan) {
  TraceStore.MeasMode = kMeasModeStepped;
  AnalyzerSettings.Span = 0;
  DisplayState.ViewMaxHold = 1;
  std::vector<MeasurementRow> rows = Flat(3, -40);
  rows[0].frequency = 500;
  rows[1].frequency = 250;  // drawn in frequency order
  Show(rows);
  const auto lines = Drawn(12);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].x2, 250000);
  EXPECT_DOUBLE_EQ(lines[1].x2, 500000);
}

// Files spell the columns in several ways, and older ones lack some.
TEST_F(StoredTracesTest, ColumnsFoundInAnySpellingAndMissingOnesLeftAtZero) {
  DisplayState.ViewB = 1;
  DisplayState.ViewQPeak = 1;
  DisplayState.ViewMaxHold = 1;
  const QString path = dir_.filePath(QStringLiteral("spelled.emc"));
  {
    platform::Database db;
    ASSERT_TRUE(db.Create(path));
    ASSERT_TRUE(db.CreateTable(QStringLiteral("MEASUREMENT"),
                               {{"FREQUENCY", FieldType::Single, 0},
                                {"Memory_dBmW", FieldType::Single, 0},
                                {"qpeak_dBmW", FieldType::Single, 0}}));
    ASSERT_TRUE(db.Execute(QStringLiteral("insert into measurement values (200, -20, -30), (100, -40, -50)")));
  }
  TraceStore.MeasFilePath = path;
  DrawSpectrum();
  const auto memory = Drawn(3);
  ASSERT_EQ(memory.size(), 1u);
  EXPECT_DOUBLE_EQ(memory[0].x1, 100000);
  EXPECT_DOUBLE_EQ(memory[0].y1, -100);
  EXPECT_DOUBLE_EQ(memory[0].y2, -50);
  const auto qpeak = Drawn(5);
  ASSERT_EQ(qpeak.size(), 1u);
  EXPECT_DOUBLE_EQ(qpeak[0].y1, -125);
  const auto maxhold = Drawn(12);  // no such column: drawn at 0
  ASSERT_EQ(maxhold.size(), 1u);
  EXPECT_DOUBLE_EQ(maxhold[0].y1, 0);
}

// The redraw finishes and says, once, that the file cannot be read.
TEST_F(StoredTracesTest, UnreadableFileShowsTheDateAndFinishes) {
  TraceStore.MeasureDate = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
  DisplayState.ViewMaxHold = 1;
  const QString missing = dir_.filePath(QStringLiteral("missing.mes"));
  TraceStore.MeasFilePath = missing;
  ScopedScriptedPrompts prompts;
  prompts->ExpectMessageBox(QStringLiteral("The file is missing ( ") + missing + QStringLiteral(" )"),
                            QStringLiteral("Select Measurement"), platform::MsgBoxResult::Ok);
  DrawSpectrum();
  DrawSpectrum();
  const QString title = Grafik().windowTitle();
  EXPECT_TRUE(title.startsWith(QStringLiteral("Measure date: "))) << title.toStdString();
  EXPECT_TRUE(title.contains(QStringLiteral("2024")) || title.contains(QStringLiteral("24")));
  EXPECT_TRUE(Drawn(12).empty());
  EXPECT_EQ(DisplayState.Drawing, 0);
  EXPECT_EQ(DatabaseState.ViewFileDb, nullptr);
  EXPECT_EQ(DatabaseState.ScratchRs, nullptr);
  EXPECT_EQ(DisplayState.PeakLevel, -1000);
}

// Rows are drawn in ascending frequency, rows of one frequency in their stored order, however
// the file stores them; a file written in order needs no sorting, others are sorted.
TEST_F(StoredTracesTest, RowsDrawnByFrequencyWhateverTheirStoredOrder) {
  DisplayState.ViewMaxHold = 1;
  // Frequencies 10, 20, ..., 200 with 100 three times; levels tell the rows apart.
  std::vector<MeasurementRow> ordered;
  for (int i = 1; i <= 20; ++i) {
    MeasurementRow r;
    r.frequency = 10.0 * i;
    r.maxhold = -i;
    ordered.push_back(r);
    if (i == 10) {
      r.maxhold = -50;
      ordered.push_back(r);
      r.maxhold = -60;
      ordered.push_back(r);
    }
  }
  // The rows stored frequency by frequency in another order; rows of one frequency keep theirs.
  auto storedBy = [&](const std::vector<int>& frequencyOrder) {
    std::vector<MeasurementRow> rows;
    for (int i : frequencyOrder) {
      for (const MeasurementRow& r : ordered) {
        if (*r.frequency == 10.0 * i) rows.push_back(r);
      }
    }
    return rows;
  };
  std::vector<int> reversed, oddsThenEvens;
  for (int i = 20; i >= 1; --i) reversed.push_back(i);
  for (int i = 1; i <= 20; i += 2) oddsThenEvens.push_back(i);
  for (int i = 2; i <= 20; i += 2) oddsThenEvens.push_back(i);
  auto emptyFrequencyFirst = [&] {
    std::vector<MeasurementRow> rows = ordered;
    MeasurementRow r;  // no frequency: the database sorts it first
    r.maxhold = -100;
    rows.push_back(r);
    return rows;
  };
  // What the plot must show: the ordered rows' segments.
  Show(ordered);
  std::vector<std::pair<double, double>> expected;
  for (const auto& e : Drawn(12)) expected.push_back({e.x2, e.y2});
  ASSERT_EQ(expected.size(), ordered.size() - 1);

  const std::pair<const char*, std::vector<MeasurementRow>> stored[] = {
      {"reversed", storedBy(reversed)}, {"odd frequencies, then even ones", storedBy(oddsThenEvens)}};
  for (const auto& [name, rows] : stored) {
    SCOPED_TRACE(name);
    Show(rows);
    std::vector<std::pair<double, double>> drawn;
    for (const auto& e : Drawn(12)) drawn.push_back({e.x2, e.y2});
    EXPECT_EQ(drawn, expected);
  }

  // A row without a frequency comes first and takes the frequency 0 it starts from.
  Show(emptyFrequencyFirst());
  const auto lines = Drawn(12);
  ASSERT_EQ(lines.size(), ordered.size());
  EXPECT_DOUBLE_EQ(lines[0].x1, 0);
  EXPECT_DOUBLE_EQ(lines[0].y1, -250);
  EXPECT_DOUBLE_EQ(lines[1].x2, expected[0].first);
}
