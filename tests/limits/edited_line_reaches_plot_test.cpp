#include <QLineEdit>
#include <cmath>
#include <memory>
#include <vector>

#include "core/records/records.h"
#include "display/draw_spectrum.h"
#include "display/grafik.h"
#include "emc/limit_comparison.h"
#include "emc/load_emc_test.h"
#include "limits/limit_editor.h"
#include "platform/db/database.h"
#include "platform/draw/palette.h"
#include "platform/db/recordset.h"
#include "platform/draw/recording_surface.h"
#include "storage/emc_result_file.h"
#include "storage/measurement_file.h"
#include "storage/measurement_tables.h"
#include "window_fixture.h"
#include "support/result_file_header.h"

// A line edited in the limit editor is what the next EMC test load selects (its logarithmic
// flag and distance), what the plot draws at its next redraw and what a measurement or result
// file records of the line for the limit comparison: all read the main database the editor
// writes.
class EditedLineTest : public LimitWindowTest {
 protected:
  struct SweptRow {
    double mhz;
    float level;  // memory_dBmW of the signal pass
  };

  // What a sweep-and-step run does up to its comparison: loads the test afresh, creates the
  // result file with its limit lines and settings, stores the swept rows of a first signal pass
  // and compares them with the reference line. The candidate flags in ascending frequency.
  std::vector<double> CompareSweptRows(const std::vector<SweptRow>& swept) {
    EmcRunState.TestReloadPending = 1;
    if (!LoadEmcTest().loaded) return {};
    TraceStore.MeasFilePath = dir.filePath(QStringLiteral("run.emc"));
    if (!CreateMeasurementFile()) return {};
    if (!WriteEmcFileSettingsAsStored()) return {};
    platform::Database file;
    platform::Recordset rows;
    if (!file.Open(MeasurementFilePath()) || !OpenResultRows(file, rows)) return {};
    for (const SweptRow& r : swept)
      if (!AddSweepRow(rows, r.mhz, SweptColumn::Memory, r.level)) return {};
    rows.Close();
    file.Close();
    if (!CompareWithLimitLine()) return {};
    std::vector<double> flags;
    if (!file.Open(MeasurementFilePath()) || !OpenResultRows(file, rows)) return {};
    for (bool row = rows.MoveFirst(); row; row = rows.MoveNext())
      flags.push_back(rows.FieldNumber(rows.FieldIndex(measurement_columns::Sample)).value_or(-1));
    return flags;
  }

  void TearDown() override {
    delete FindGrafik();
    LimitWindowTest::TearDown();
  }
};

TEST_F(EditedLineTest, ThePlotAndTheStoredLimitLinesUseTheEditedPoints) {
  Limitdef& e = Open<Limitdef>("Limitdef");
  Choose(e.DBCombo1, QStringLiteral("CISPR 32 B radiated QP 3 m"));
  ASSERT_EQ(EditorState.LimitUnitOffset, 107) << "the line is defined in dBµV";
  e.Text1->setText(QStringLiteral("100"));
  e.Text2->setText(QStringLiteral("30"));  // dBµV: stored as -77 dBmW
  PressEnter(e.Text2);
  Click(e.Check2);  // logarithmic definition
  Click(e.Check1);  // radiated: the distance can be typed
  e.Text3->setText(QStringLiteral("5"));
  emit e.Text3->editingFinished();

  // The radiated 3 m test compares against this line as its peak limit.
  TestDefinition.TestName = "CISPR 32 B radiated 3 m step";
  ASSERT_TRUE(LoadEmcTest().loaded);
  EXPECT_EQ(LimitSelection.MaxLimitNr, 2);
  EXPECT_NE(LimitSelection.MaxLimitLog, 0);
  EXPECT_FLOAT_EQ(LimitSelection.MaxLimitDist, 5);

  // The plot, live, showing the line as its max-hold limit over 50 to 150 MHz.
  delete FindGrafik();
  grafik& g = Grafik();
  auto surface = std::make_unique<platform::RecordingSurface>(QSize(1000, 500));
  platform::RecordingSurface* plot = surface.get();
  g.Picture1()->SetSurface(std::move(surface));
  g.Picture2()->SetSurface(std::make_unique<platform::RecordingSurface>(QSize(40, 526)));
  g.Picture3()->SetSurface(std::make_unique<platform::RecordingSurface>(QSize(1180, 27)));
  g.Form_Resize();
  TraceStore.GrafikMin = -250;
  TraceStore.GrafikMax = 0;
  DisplayState.StartFreq = 50;
  DisplayState.StopFreq = 150;
  DisplayState.ViewSample = 0;
  AnalyzerSettings.Span = 100;
  DisplayState.ViewLimitMax = 1;
  DrawSpectrum();
  bool reached = false;
  for (const platform::DrawEntry& line : plot->Of(platform::DrawKind::Line, platform::QBColor(12)))
    if (std::abs(line.x2 - 500000) <= 2 && line.y2 == -192) reached = true;  // 100 MHz, -77 dB x 2.5
  EXPECT_TRUE(reached) << plot->Dump().toStdString();

  // The limit lines written with a measurement file.
  TraceStore.MeasFilePath = dir.filePath(QStringLiteral("run.mes"));
  ASSERT_TRUE(CreateMeasurementFile());
  ASSERT_TRUE(WriteMeasurementFile());
  platform::Database file;
  ASSERT_TRUE(file.Open(dir.filePath(QStringLiteral("run.mes"))));
  platform::Recordset rows;
  ASSERT_TRUE(rows.Open(file, QStringLiteral("select * from limitlines where maxfreq = ?"), {100.0}));
  ASSERT_EQ(rows.RecordCount(), 1);
  EXPECT_FLOAT_EQ(rows.Field(QStringLiteral("Maxhold_dBmW")).toFloat(), -77);
}

// The sweep-and-step test compares against the 10 m line with a margin of -6 dB (a row is a
// candidate where its swept level + 6 dB reaches the line). The line is edited in the limit
// editor between two runs: a dip typed at 100 MHz, its 1000 MHz point raised by 10 dB, and the
// definition made logarithmic. The second run flags what lies above the edited line only.
TEST_F(EditedLineTest, TheEmcComparisonUsesTheEditedLine) {
  TestDefinition.TestName = "CISPR 32 B radiated 10 m sweep + step";
  // Swept level + 6 dB against the line as stored (-77 dBmW to 230 MHz, -70 above) and as edited
  // (30 MHz -77, 100 MHz -97, 230 MHz -77, 230.001 MHz -70, 1000 MHz -60, logarithmic).
  const std::vector<SweptRow> swept{
      {50, -90},    // -84: above the edited line (-85.5 over log f; -82.7 were it linear)
      {100, -96},   // -90: above the dip (-97), below the old line
      {150, -106},  // -100: below both
      {300, -66},   // -60: above both (-68.2 edited)
      {600, -72},   // -66: above the old -70, below the edited -63.5
      {1000, -68},  // -62: above the old -70, below the raised -60
  };
  EXPECT_EQ(CompareSweptRows(swept), (std::vector<double>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(LimitSelection.MaxLimitNr, 1);

  Limitdef& e = Open<Limitdef>("Limitdef");
  Choose(e.DBCombo1, QStringLiteral("CISPR 32 B radiated QP 10 m"));
  ASSERT_EQ(EditorState.LimitUnitOffset, 107) << "the line is defined in dBµV";
  const struct {
    const char* mhz;
    const char* dBuV;
  } typed[] = {{"100", "10"}, {"1000", "47"}};
  for (const auto& point : typed) {
    e.Text1->setText(QString::fromLatin1(point.mhz));
    e.Text2->setText(QString::fromLatin1(point.dBuV));
    PressEnter(e.Text2);
  }
  Click(e.Check2);  // logarithmic definition

  EXPECT_EQ(CompareSweptRows(swept), (std::vector<double>{1, 1, 0, 1, 0, 0}));
}
