// The live traces after a shown file is left without a read: the plot, the peak search and
// "CA = CF" never take them against the file's range and number of points.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/records/records.h"
#include "display/draw_spectrum.h"
#include "display/grafik.h"
#include "held_main_window.h"
#include "mainwindow/mdi.h"
#include "mainwindow/panels/detec.h"
#include "mainwindow/panels/measur.h"
#include "support/pixels.h"
#include "support/run_sql.h"
#include "support/scripted_prompts_fixture.h"

namespace {

// The carriers at the analyzer's input: the strongest at 145.5 MHz.
constexpr double kStrongestMHz = 145.5;

// How the shown file is left without a read of the traces.
enum class Pick {
  MaxHoldLimitLine,  // a line of the max-hold limit box and Enter (Display Mode)
  Configuration,     // a configuration (Measurement)
  SettingsRecall,    // "Recall" of a settings memory: the unit's settings are read, no trace
};

struct Row {
  const char* name;
  int fileRows;  // of a file of 400 to 500 MHz
  Pick pick;
};

const Row kRows[] = {
    {"LimitLineAfter2001Rows", 2001, Pick::MaxHoldLimitLine},
    {"LimitLineAfter3750Rows", 3750, Pick::MaxHoldLimitLine},
    {"ConfigurationAfter2001Rows", 2001, Pick::Configuration},
    {"ConfigurationAfter3750Rows", 3750, Pick::Configuration},
    {"SettingsRecallAfter3750Rows", 3750, Pick::SettingsRecall},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

std::string NameOf(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

}  // namespace

class LiveTracesAfterFileTest : public HeldMainWindowTest {
 protected:
  void SetUp() override {
    HeldMainWindowTest::SetUp();
    unit->Config().spectrum.carriers = {{kStrongestMHz, -30}, {433.92, -40}, {868, -45}};
  }

  // The unit tuned to a range, then "Read".
  void ReadAt(double centerMHz, int spanMHz) {
    unit->MutableSettings().centerMHz = centerMHz;
    unit->MutableSettings().spanMHz = spanMHz;
    mdi->Command2->click();  // "Read"
    QCoreApplication::processEvents();
    ASSERT_EQ(LinkState.Online, 1);
  }

  // A measurement of 400 to 500 MHz saved by the program, made `rows` rows long within its range.
  void SaveBandFile(int rows) {
    ReadAt(450, 100);
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), File("band.mes"));
    mdi->MenuItem(QStringLiteral("mnusmeasurement"))->trigger();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    // Rows 2 to rows - 2000 again, a hair higher: the file keeps its first and last frequency.
    if (rows > 2001) {
      ASSERT_TRUE(RunSql(File("band.mes"),
                         QStringLiteral("insert into Measurement (Frequency, Sample_dBmW) select Frequency + 0.01, "
                                        "Sample_dBmW from Measurement where rowid between 2 and %1")
                             .arg(rows - 2000)));
    }
  }

  void LoadBandFile() {
    prompts.ExpectOpenFileDialog(QStringLiteral("Select Measurement"), File("band.mes"));
    mdi->MenuItem(QStringLiteral("mnulmeasure"))->trigger();
    QCoreApplication::processEvents();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
  }

  void PickOne(Pick pick) {
    OpenPanel("measur");
    OpenPanel("detec");
    switch (pick) {
      case Pick::MaxHoldLimitLine: {
        QComboBox* line = DisplayMode().DBCombo1;
        line->setEditText(QStringLiteral("CISPR 32 B conducted AV"));
        PressEnter(line->lineEdit());
        break;
      }
      case Pick::Configuration:
        Choose(Measurement().DBCombo2, QStringLiteral("Cable only"));
        break;
      case Pick::SettingsRecall:
        Click(DisplayMode().Command3);
        QCoreApplication::processEvents();
        break;
    }
  }

  static QImage Plot() { return Grafik().Picture1()->Image()->Image().copy(); }

  // "CA -> PK": the frequency the cursor then shows.
  static float CursorToPeak() {
    Click(Grafik().Command1());
    return DisplayState.Cursor1Freq;
  }

  // The centre frequency of the first "#cf" the unit heard since its log was cleared.
  double SentCenter() const {
    for (const std::string& line : Heard())
      if (line.rfind("#cf", 0) == 0) return std::stod(line.substr(3));
    return -1;
  }
};

class FileLeftUnreadTest : public LiveTracesAfterFileTest, public ::testing::WithParamInterface<Row> {};

TEST_P(FileLeftUnreadTest, PlotCursorsAndCentreShowOnlyWhatWasReadWithItsRange) {
  const Row& row = GetParam();
  StartOnline();
  SaveBandFile(row.fileRows);
  ReadAt(500, 1000);
  EXPECT_NEAR(CursorToPeak(), kStrongestMHz, 0.5);

  LoadBandFile();
  ASSERT_EQ(TraceStore.FileMode, kFileModeStored);
  ASSERT_EQ(TraceStore.TracePoints, row.fileRows);
  ASSERT_NEAR(DisplayState.StartFreq, 400, 0.01);
  ASSERT_NEAR(DisplayState.StopFreq, 500, 0.01);

  PickOne(row.pick);
  EXPECT_EQ(TraceStore.FileMode, kFileModeLive);

  // The next redraw draws no trace: the plot is the one drawn with the sample trace out of view.
  DrawSpectrum();
  const QImage drawn = Plot();
  EXPECT_EQ(DisplayState.PeakLevel, -1000) << "a trace was searched for its peak";
  DisplayState.ViewSample = 0;
  DrawSpectrum();
  const QImage withoutTraces = Plot();
  DisplayState.ViewSample = 1;
  DrawSpectrum();
  EXPECT_TRUE(drawtest::SameBytes(drawn, withoutTraces)) << drawtest::Differing(drawn, withoutTraces)
                                                          << " pixels of a trace drawn against the file's range";

  // No trace, no peak: the cursor goes to the start of the plot, and "CA = CF" tunes there.
  EXPECT_FLOAT_EQ(CursorToPeak(), 400);
  if (LinkState.Online == 0) {
    mdi->ckrm->setChecked(true);  // "RM" ticked
    mdi->ckrm_MouseUp();
  }
  ASSERT_EQ(LinkState.Online, 1);
  const float shown = DisplayState.Cursor1Freq;
  unit->ClearLog();
  Click(Grafik().Command2());  // "CA = CF"
  EXPECT_NEAR(SentCenter(), shown, 0.001);
  EXPECT_NEAR(unit->Settings().centerMHz, 400, 0.001);

  // "CA = CF" read the traces again, with their own range: the peak is the strongest carrier.
  EXPECT_NEAR(CursorToPeak(), kStrongestMHz, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Rows, FileLeftUnreadTest, ::testing::ValuesIn(kRows), NameOf);

// A Read after the file whose trace block never arrives whole: the link goes offline and the plot
// shows the emptied traces (level 0, as after Clear), never the traces read before the file.
TEST_F(LiveTracesAfterFileTest, AFailedReadAfterTheFileShowsNothingReadBefore) {
  StartOnline();
  SaveBandFile(2001);
  ReadAt(500, 1000);
  LoadBandFile();

  unit->GetFaults().truncatedBlocks = 1;
  prompts.ExpectMessageBox(QStringLiteral(" Sample read error (#bm1)"), QStringLiteral("Serial - Error"),
                           platform::MsgBoxResult::Ok);
  mdi->Command2->click();  // "Read"
  QCoreApplication::processEvents();
  ExpectPromptsSatisfied(prompts);
  ASSERT_EQ(LinkState.Online, 0);
  ASSERT_EQ(TraceStore.FileMode, kFileModeLive);

  DrawSpectrum();
  const auto first = TraceStore.SampleTrace.begin() + 1;
  EXPECT_TRUE(std::all_of(first, first + 2001, [](int16_t level) { return level == 0; }));
  EXPECT_EQ(DisplayState.PeakLevel, 0);
  EXPECT_LT(CursorToPeak(), 400.1f);
}
