// The read requests: which traces, in which order, what the unit hears, and what arrives.
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "core/records/records.h"
#include "core/window_services.h"
#include "link/analyzer_commands.h"
#include "link/trace_reading.h"
#include "trace_fixture.h"

using Lines_t = std::vector<std::string>;

namespace {

// Holds one flag per display view plus the calculation switch. Select copies them unchanged into
// DisplayState and AnalyzerSettings, so each case states exactly which traces it wants.
struct Views {
  uint8_t sample = 0, average = 0, maxHold = 0, b = 0, ab = 0, calc = 0;
};

void Select(const Views& v) {
  DisplayState.ViewSample = v.sample;
  DisplayState.ViewAverage = v.average;
  DisplayState.ViewMaxHold = v.maxHold;
  DisplayState.ViewB = v.b;
  DisplayState.ViewAB = v.ab;
  AnalyzerSettings.CalcOn = v.calc;
}

// The lines before the settings read-back.
Lines_t BeforeReadBack(const Lines_t& lines) {
  // Keeps everything before the first "#es0" line. If "#es0" never appears, find returns end and
  // the whole list is kept.
  return Lines_t(lines.begin(), std::find(lines.begin(), lines.end(), "#es0"));
}

}  // namespace

class TraceReading : public TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    // Counts redraws, so each test can check whether the read ends with a drawing of the spectrum.
    WindowServices.DrawSpectrum = [this] { ++draws; };
    emulator::AnalyzerConfig config;
    // A single carrier gives every trace a peak that the tests can find and measure.
    config.spectrum.carriers.push_back({100.0, -40.0});
    Plug(config);
    GoOnline();
  }
  int draws = 0;
};

TEST_F(TraceReading, ReadsTheSelectedViewsInOrder) {
  struct Case {
    const char* name;
    Views views;
    std::vector<int> traceSlots;
  };
  // Each traceSlots list is the expected order of "#vm" slots. Sample is 0, B is 1, A-B is 2,
  // average is 3 and max hold is 4. Average and max hold are read only while the calculation is
  // on. A flag other than 1 does not select a view: {.sample = 2, .b = 1} reads only slot 1. With
  // every view and the calculation on, the order is 0, 3, 4, 1, 2.
  const std::vector<Case> cases = {
      {"sample only", {.sample = 1}, {0}},
      {"every view, calculation on", {1, 1, 1, 1, 1, 1}, {0, 3, 4, 1, 2}},
      {"every view, calculation off", {1, 1, 1, 1, 1, 0}, {0, 1, 2}},
      {"average without calculation", {.average = 1}, {}},
      {"max hold with calculation", {.maxHold = 1, .calc = 1}, {4}},
      {"memories", {.b = 1, .ab = 1}, {1, 2}},
      {"a flag other than 1", {.sample = 2, .b = 1}, {1}},
      {"nothing selected", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GoOnline();
    draws = 0;
    Select(c.views);
    // Read mode 3 must come back as the final "#vm3" line, after all the traces.
    AnalyzerSettings.ReadMode = 3;
    // These are stale values that the read must replace. Afterwards the file mode is live, there
    // are 2001 trace points and the peak level is -1000.
    TraceStore.FileMode = kFileModeStored;
    TraceStore.TracePoints = 5;
    DisplayState.PeakLevel = 12;
    ReadSelectedTraces();
    Lines_t expected;
    for (int slot : c.traceSlots) {
      // Each trace costs four lines: the view select, "#rl", "#at" and the block request "#bm1".
      expected.insert(expected.end(), {"#vm" + std::to_string(slot), "#rl", "#at", "#bm1"});
    }
    expected.push_back("#vm3");  // the user's read mode again
    EXPECT_EQ(BeforeReadBack(Lines()), expected);
    EXPECT_GT(Lines().size(), expected.size());  // the settings were read back
    // Even with nothing selected, the read draws once and leaves the busy flag cleared.
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(LinkState.Busy, 0);
    EXPECT_EQ(TraceStore.FileMode, kFileModeLive);
    EXPECT_EQ(TraceStore.TracePoints, 2001);
    EXPECT_EQ(DisplayState.PeakLevel, -1000);
  }
}

TEST_F(TraceReading, MemoryTraceEndsWithAMinusB) {
  // B is saved before the carrier moves, so memory B and A-B differ in their bytes.
  SaveAToB();  // memory B holds the carrier at 100 MHz
  unit->Config().spectrum.carriers = {{300.0, -50.0}};
  const std::vector<uint8_t> memoryB = unit->TraceBytes(1);
  const std::vector<uint8_t> aMinusB = unit->TraceBytes(2);
  ASSERT_NE(memoryB, aMinusB);
  for (Views views : {Views{.b = 1}, Views{.b = 1, .ab = 1}}) {
    Select(views);
    ReadSelectedTraces();
    const std::vector<uint8_t>& expected = views.ab ? aMinusB : memoryB;
    // Stored levels are the unit byte minus 252, at 1-based indices. With both B and A-B selected,
    // A-B is read last and overwrites MemoryTrace.
    for (int i = 1; i <= 2001; ++i) ASSERT_EQ(TraceStore.MemoryTrace[i], expected[i - 1] - 252) << i;
    // The sample view was not selected, so SampleTrace is left at zero.
    EXPECT_EQ(TraceStore.SampleTrace[601], 0);
  }
}

TEST_F(TraceReading, CarrierArrivesAtItsCorrectedLevel) {
  // The starter library: component 1 (an antenna, 9.5 dB at 100 MHz) and 2 (a cable, 1 dB).
  UseTables({});
  struct Case {
    const char* name;
    bool corrected;
    double expectedDb;
  };
  // The corrected case expects -40 + 9.5 + 1.0 = -29.5 dB.
  for (const Case& c : {Case{"uncorrected", false, -40.0}, Case{"antenna and cable", true, -40.0 + 9.5 + 1.0}}) {
    SCOPED_TRACE(c.name);
    CorrectionSetup.CorrectionOn = c.corrected;
    CorrectionSetup.DeviceA = 1;
    CorrectionSetup.DeviceB = 2;
    Select({.sample = 1});
    // Min and max start inverted, so the read must rewrite them; GrafikMax then ends 10 above the
    // peak.
    TraceStore.GrafikMin = 1000;
    TraceStore.GrafikMax = -1000;
    ReadSelectedTraces();
    const auto first = TraceStore.SampleTrace.begin() + 1;
    const auto peak = std::max_element(first, first + 2001);
    // Point i lies at i x 1000 / 2001 MHz for the correction, the carrier at the unit's point 200.
    EXPECT_EQ(peak - TraceStore.SampleTrace.begin(), 201);
    // Levels count 2.5 per dB. A peak of -74 would give -29.6 dB, within 0.4 of -29.5.
    EXPECT_NEAR(*peak / 2.5, c.expectedDb, 0.4);
    EXPECT_EQ(TraceStore.GrafikMax, *peak + 10);
    EXPECT_FLOAT_EQ(DisplayState.StartFreq, 0);
    EXPECT_FLOAT_EQ(DisplayState.StopFreq, 1000);
  }
}

TEST_F(TraceReading, FailureOnTheFirstTraceStopsTheOthers) {
  Select({.sample = 1, .b = 1, .ab = 1});
  // The first block arrives cut short.
  unit->GetFaults().truncatedBlocks = 1;
  ExpectSerialError(QStringLiteral(" Sample read error (#bm1)"));
  ReadSelectedTraces();
  // Only the first trace's four lines are sent. There is no "#vm" restore and no settings
  // read-back.
  EXPECT_EQ(Lines(), (Lines_t{"#vm0", "#rl", "#at", "#bm1"}));
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(LinkState.Busy, 0);
  // The failure takes the link offline.
  EXPECT_EQ(LinkState.Online, 0);
  // The next request clears the latch but, offline, reads nothing.
  ReadSelectedTraces();
  // Still four lines: the second request sends nothing.
  EXPECT_EQ(Lines().size(), 4u);
  EXPECT_EQ(draws, 1);
}

TEST_F(TraceReading, EmcModeNeitherRestoresNorRedraws) {
  Select({.sample = 1});
  // In stepped measurement the read sends the trace lines but no final "#vm". It keeps the stored
  // file mode and does not draw.
  TraceStore.MeasMode = kMeasModeStepped;
  TraceStore.FileMode = kFileModeStored;
  ReadSelectedTraces();
  EXPECT_EQ(Lines(), (Lines_t{"#vm0", "#rl", "#at", "#bm1"}));
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(TraceStore.FileMode, kFileModeStored);
  EXPECT_EQ(LinkState.Busy, 0);
}

TEST_F(TraceReading, OfflineOrPortClosedDoesNothing) {
  // When portOpen is true the link is marked offline with the port left open. When it is false,
  // Online stays 1 but the port is closed.
  for (bool portOpen : {true, false}) {
    SCOPED_TRACE(portOpen);
    GoOnline();
    if (portOpen) LinkState.Online = 0;
    else LinkState.Comm1->Close();
    TraceStore.TracePoints = 5;
    DisplayState.PeakLevel = 12;
    ReadSelectedTraces();
    ReadSweepSegment();
    ReadStepData();
    // None of the three read entry points writes to the unit. None of them touches the trace or
    // display state, the redraw counter or the busy flag.
    EXPECT_TRUE(unit->Received().empty());
    EXPECT_EQ(TraceStore.TracePoints, 5);
    EXPECT_EQ(DisplayState.PeakLevel, 12);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(LinkState.Busy, 0);
  }
}

TEST_F(TraceReading, SweepSegmentReadsTheCallersSlot) {
  // Slot 4 sends the data to MaxHoldTrace. No "#vm" is sent, because the caller chose the slot.
  CorrectionCache.TraceSlot = 4;
  AnalyzerSettings.CenterFreq = 102.5f;
  AnalyzerSettings.Span = 5;
  TraceStore.MeasMode = kMeasModeSweepAndStep;
  TraceStore.FileMode = kFileModeStored;
  ReadSweepSegment();
  EXPECT_EQ(Lines(), (Lines_t{"#rl", "#at", "#bm1"}));
  // The range runs from the centre minus half the span to the centre plus half the span: 102.5 -
  // 2.5 = 100 and 102.5 + 2.5 = 105.
  EXPECT_FLOAT_EQ(DisplayState.StartFreq, 100);
  EXPECT_FLOAT_EQ(DisplayState.StopFreq, 105);
  EXPECT_NE(TraceStore.MaxHoldTrace[201], 0);
  EXPECT_EQ(TraceStore.SampleTrace[201], 0);
  EXPECT_EQ(TraceStore.FileMode, kFileModeStored);
  // A segment read leaves the busy flag on, the file mode unchanged and the drawing to its caller.
  EXPECT_EQ(LinkState.Busy, 1);
  EXPECT_EQ(draws, 0);
}

TEST_F(TraceReading, SecondReadAtAnEventPointIsRefused) {
  Select({.sample = 1});
  int handlerRuns = 0;
  // A timer tick that arrives while the read lets window events run.
  QTimer::singleShot(0, [&] {
    ++handlerRuns;
    ReadSelectedTraces();
    ReadStepData();
  });
  ReadSelectedTraces();
  EXPECT_EQ(handlerRuns, 1);
  // Only the outer read's lines appear, so both nested requests sent nothing.
  EXPECT_EQ(BeforeReadBack(Lines()), (Lines_t{"#vm0", "#rl", "#at", "#bm1", "#vm0"}));
  EXPECT_EQ(draws, 1);
  // The refused nested read does not take the link offline.
  EXPECT_EQ(LinkState.Online, 1);
}
