#include <QLineEdit>
#include <cmath>
#include <memory>

#include "core/records/records.h"
#include "display/draw_spectrum.h"
#include "display/grafik.h"
#include "emc/load_emc_test.h"
#include "limits/limit_editor.h"
#include "platform/db/database.h"
#include "platform/draw/palette.h"
#include "platform/draw/recording_surface.h"
#include "storage/measurement_file.h"
#include "window_fixture.h"

// A line edited in the limit editor is what the next EMC test load selects (its logarithmic
// flag and distance), what the plot draws at its next redraw and what a measurement or result
// file records of the line for the limit comparison: all read the main database the editor
// writes.
class EditedLineTest : public LimitWindowTest {
 protected:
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
