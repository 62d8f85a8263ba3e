/*
 * Tests the plot window's buttons and mouse actions against an in-process analyzer emulator
 * reached through the serial layer. Before each test the fixture installs a virtual clock,
 * scripted prompts and a fresh emulator. GoOnline opens the port at the emulator's baud and clears
 * its log, so ReceivedLines and BlockRequests afterwards see only what the action under test sent.
 * Each test sets the records and fires one action by click, mouse release or direct handler call.
 * It then checks the records, the drawn entries and the command lines the unit received.
 */
#include <QCoreApplication>
#include <algorithm>
#include <QMouseEvent>
#include <memory>

#include "core/window_services.h"
#include "display/draw_spectrum.h"
#include "display/plot_actions.h"
#include "display/plot_axes.h"
#include "display_fixture.h"
#include "emulator/analyzer.h"
#include "emulator/emulator_port.h"
#include "link/serial_transport.h"
#include "platform/clock.h"
#include "support/scripted_prompts_fixture.h"
#include "support/wired_unit.h"

using Lines = std::vector<std::string>;

// The plot window with an analyzer emulator on the serial layer and a virtual clock.
class PlotActionsTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    platform::SetClock(&clock_);
    platform::SetPrompts(&prompts_);
    // Resets the window services record so nothing from an earlier test carries over.
    WindowServices = WindowServicesRecord{};
    unit_ = std::make_unique<emulator::Analyzer>();
    emulator::InstallInProcess(*unit_);
    TraceStore.GrafikMin = -250;
    TraceStore.GrafikMax = -20;
  }
  void TearDown() override {
    TearDownWiredUnit(unit_, prompts_);
    DisplayTest::TearDown();
  }
  void GoOnline() {
    // The port opens at the emulator's own baud rate. Online, model and firmware are then set
    // directly here.
    LinkState.BaudRate = unit_->UnitBaud();
    OpenComPort();
    LinkState.Online = 1;
    LinkState.UnitModel = QStringLiteral("7340");
    LinkState.FirmwareVersion = QStringLiteral("1.63");
    // Drops whatever opening the port sent, so later counts cover only the action's commands.
    unit_->ClearLog();
  }
  // A press of any mouse button over a widget, released there.
  static void Release(QWidget* w, Qt::MouseButton button) {
    // Only a release is sent, at the widget's centre, with no press before it and no button held
    // after it.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
  }
  // A log axis from 10 to 100 MHz with cursor 1 in its middle.
  static void LogDecade() {
    // Span 90 is StopFreq minus StartFreq. Cursor1X 500000 is half of the 0 to 1000000 plot width,
    // so on this decade it marks 10^1.5, about 31.623 MHz, which is the centre the
    // centre-to-cursor tests expect.
    AnalyzerSettings.Span = 90;
    DisplayState.StartFreq = 10;
    DisplayState.StopFreq = 100;
    DisplayState.LogAxis = 1;
    DisplayState.LogAxisStart = 10;
    DisplayState.LogAxisStop = 100;
    DisplayState.Cursor1X = 500000;
  }

  platform::VirtualClock clock_;
  platform::ScriptedPrompts prompts_;
  std::unique_ptr<emulator::Analyzer> unit_;
  // Trace blocks requested since the log was last cleared: one per trace read with only
  // the sample trace shown.
  int BlockRequests() const {
    const Lines lines = unit_->ReceivedLines();
    // Counts only lines that are exactly "#bm1".
    return int(std::count(lines.begin(), lines.end(), std::string("#bm1")));
  }
};

TEST_F(PlotActionsTest, ClearTracesEmptiesTheLiveTracesAndRedrawsAtOnce) {
  // Every index is filled with -77, including 0 and those past 2001, so the extent of the clear
  // can be seen.
  for (TraceArray* a : {&TraceStore.SampleTrace, &TraceStore.AverageTrace, &TraceStore.MaxHoldTrace,
                        &TraceStore.MemoryTrace})
    a->fill(-77);
  TraceStore.TracePoints = 500;
  TraceStore.FileMode = kFileModeStored;
  TraceStore.MeasFilePath = "/nonexistent/file.mes";
  DisplayState.PeakPos = 300;
  DisplayState.PeakLevel = -50;
  DisplayState.ViewSample = 0;  // no shown trace raises the peak again
  DisplayState.RedrawRequest = 0;
  ClearTraces();
  for (const TraceArray* a : {&TraceStore.SampleTrace, &TraceStore.AverageTrace, &TraceStore.MaxHoldTrace,
                              &TraceStore.MemoryTrace}) {
    EXPECT_EQ((*a)[0], -77);
    EXPECT_EQ((*a)[2002], -77);
    EXPECT_EQ((*a)[2048], -77);
    // Only indices 1 to 2001 must be cleared. ASSERT stops at the first wrong index and prints it.
    for (int k = 1; k <= 2001; ++k) ASSERT_EQ((*a)[size_t(k)], 0) << k;
  }
  EXPECT_EQ(TraceStore.TracePoints, 2001);
  // After the clear, the level range is inverted (min 1000 above max -1000), and the peak is back
  // at position 0 with level -1000.
  EXPECT_EQ(TraceStore.GrafikMin, 1000);
  EXPECT_EQ(TraceStore.GrafikMax, -1000);
  EXPECT_EQ(DisplayState.PeakPos, 0);
  EXPECT_EQ(DisplayState.PeakLevel, -1000);
  EXPECT_EQ(TraceStore.FileMode, kFileModeLive);
  // Redrawn before returning, as live traces: the buttons are back.
  EXPECT_EQ(plot_->Of(platform::DrawKind::Clear).size(), 1u);
  EXPECT_TRUE(Grafik().Command1()->isEnabled());
  EXPECT_EQ(DisplayState.Drawing, 0);
  EXPECT_EQ(DisplayState.RedrawRequest, 0);
}

TEST_F(PlotActionsTest, CursorToPeakOnEachAxis) {
  struct Case {
    int16_t span;
    uint8_t log;
    float peakPos;
    int32_t x;  // for a log axis: the truncated log position of a peak other than 0
  } const cases[] = {
      {1000, 0, 250, 250000},
      {90, 1, 31.6227766f, 0},
      {90, 1, 0, 0},
      {0, 0, 1234.7f, 1234},
  };
  // The cases work out as follows. Linear 0 to 1000 MHz with peak 250 gives a quarter of the
  // width, 250000. Span 0 keeps the peak position truncated, so 1234.7 gives 1234. On the log
  // decade, a peak of 31.6227766 expects its truncated LogPosition, and a peak of 0 expects 0.
  for (const Case& c : cases) {
    if (c.log) {
      LogDecade();
    } else {
      DisplayState.LogAxis = 0;
      DisplayState.StartFreq = 0;
      DisplayState.StopFreq = 1000;
    }
    AnalyzerSettings.Span = c.span;
    DisplayState.PeakPos = c.peakPos;
    DisplayState.PeakLevel = -60;
    // 777 is a value no case expects, so a cursor left unchanged fails the check.
    DisplayState.Cursor1X = 777;
    Grafik().Command1_MouseUp();
    const int32_t expected =
        c.log && c.peakPos != 0 ? static_cast<int32_t>(std::trunc(*LogPosition(c.peakPos))) : c.x;
    EXPECT_EQ(DisplayState.Cursor1X, expected) << c.peakPos;
    EXPECT_EQ(DisplayState.Cursor1Y, -60);
  }
  // The unit is never taken online here, and moving the cursor sends it nothing.
  EXPECT_TRUE(unit_->Received().empty());
}

TEST_F(PlotActionsTest, CursorToThePeakOfADrawnZeroSpanTraceOnAnyButton) {
  AnalyzerSettings.Span = 0;
  DisplayState.StartFreq = DisplayState.StopFreq = 150;
  DisplayState.ViewSample = 1;
  TraceStore.TracePoints = 1000;
  TraceStore.SampleTrace.fill(-200);
  // Among 1000 points, only index 700 is raised. The cursor lands at 699000, so with 1000 units
  // per point index 700 sits 699 points from the left edge. The level of -40 counts reads "-16.0",
  // at 2.5 counts per dB.
  TraceStore.SampleTrace[700] = -40;
  DrawSpectrum();
  // A right-button release is used to show the action does not depend on the left button.
  Release(Grafik().Command1(), Qt::RightButton);
  EXPECT_EQ(DisplayState.Cursor1X, 699000);
  EXPECT_EQ(DisplayState.Cursor1Y, -40);
  EXPECT_EQ(Grafik().Label("leva")->text(), QStringLiteral("-16.0"));
}

TEST_F(PlotActionsTest, CenterToCursorTunesTheUnitAndReadsAgain) {
  LogDecade();
  // With CalcOn set, the tune is followed by "#dm1", a calculation restart.
  AnalyzerSettings.CalcOn = 1;
  GoOnline();
  Grafik().Command2()->click();
  EXPECT_NEAR(AnalyzerSettings.CenterFreq, 31.623, 0.001);
  EXPECT_NEAR(unit_->Settings().centerMHz, 31.623, 0.0005);
  const Lines lines = unit_->ReceivedLines();
  ASSERT_GE(lines.size(), 4u);
  // Tuned, calculation restarted, then every setting read again.
  EXPECT_EQ((Lines{lines[0], lines[1], lines[3]}), (Lines{"#cf0031.623", "#dm1", "#es0"}));
  EXPECT_EQ(BlockRequests(), 1);
  EXPECT_EQ(LinkState.Online, 1);

  // Zero span tunes to the frequency shown.
  AnalyzerSettings.Span = 0;
  DisplayState.StartFreq = 150;
  AnalyzerSettings.CalcOn = 0;
  unit_->ClearLog();
  Grafik().Command2_Click();
  EXPECT_EQ(unit_->ReceivedLines().front(), "#cf0150.000");
  EXPECT_EQ(BlockRequests(), 1);
}

TEST_F(PlotActionsTest, DoubleCenterIsClampedAndOfflineOnlyChangesTheRecord) {
  // 600 doubled would be 1200, but the centre ends at 1050, both in the record and in the unit.
  AnalyzerSettings.CenterFreq = 600;
  GoOnline();
  Grafik().Command3()->click();
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 1050);
  EXPECT_EQ(unit_->ReceivedLines().front(), "#cf1050.000");
  EXPECT_DOUBLE_EQ(unit_->Settings().centerMHz, 1050);
  EXPECT_EQ(BlockRequests(), 1);

  // Offline, the doubling of 300 to 600 and the log-decade centring change only the record.
  // Nothing is sent, and CalcOn triggers no command.
  LinkState.Online = 0;
  unit_->ClearLog();
  AnalyzerSettings.CenterFreq = 300;
  AnalyzerSettings.CalcOn = 1;
  Grafik().Command3_Click();
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 600);
  LogDecade();
  Grafik().Command2_Click();
  EXPECT_NEAR(AnalyzerSettings.CenterFreq, 31.623, 0.001);
  EXPECT_TRUE(unit_->Received().empty());
  EXPECT_EQ(BlockRequests(), 0);
}

TEST_F(PlotActionsTest, DoubleClickReadsInNormalModeAndOnlyAsksForARedrawInEmcModes) {
  // Sends a left double-click straight to the plot picture at point 10,10.
  auto doubleClick = [] {
    QWidget* plot = Grafik().Picture1();
    const QPointF at(10, 10);
    QMouseEvent click(QEvent::MouseButtonDblClick, at, plot->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &click);
  };
  // In sweep-and-step mode a double-click only sets RedrawRequest, and the unit stays offline and
  // silent.
  TraceStore.MeasMode = kMeasModeSweepAndStep;
  doubleClick();
  EXPECT_EQ(DisplayState.RedrawRequest, 1);
  EXPECT_TRUE(unit_->Received().empty());
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(BlockRequests(), 0);

  // In analyzer mode, once online, a double-click reads again: "#es0" first, then one trace block.
  TraceStore.MeasMode = kMeasModeAnalyzer;
  GoOnline();
  doubleClick();
  const Lines lines = unit_->ReceivedLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "#es0");
  EXPECT_EQ(BlockRequests(), 1);
}
