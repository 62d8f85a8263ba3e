// Raw level bytes to corrected LevelCount values, and the level range of the data.
#include <cmath>
#include <functional>
#include <vector>

#include "core/records/records.h"
#include "link/trace_conversion.h"
#include "link/trace_reading.h"
#include "trace_fixture.h"

namespace {

// Component 20: a flat 1 dB; 21: 3 dB; 22: 1.3 dB; 23: a slope of 0.1 dB per MHz; 24: absurd.
const char* kTables =
    "INSERT INTO losdef (losnr, frequency, level_dbmw) VALUES"
    " (20, 0, 1), (20, 5000, 1), (21, 0, 3), (21, 5000, 3), (22, 0, 1.3), (22, 5000, 1.3),"
    " (23, 0, 0), (23, 4000, 400), (24, 0, 20000), (24, 5000, 20000);";

// Points are 1-based: slots 1 to TracePoints get the byte, while index 0 and anything beyond keep
// their values.
void FillRaw(int raw) {
  for (int i = 1; i <= TraceStore.TracePoints; ++i) TraceStore.RawTrace[i] = int16_t(raw);
}

}  // namespace

class Conversion : public TraceTest {
 protected:
  // Reference level -30 and attenuator 10 put byte 227 at -50 counts at 10 dB/div, and the 0 to
  // 1000 MHz span lies inside every table below.
  void SetUp() override {
    TraceTest::SetUp();
    UseTables(kTables);
    AnalyzerSettings.RefLevel = -30;
    AnalyzerSettings.Attenuator = 10;
    DisplayState.StartFreq = 0;
    DisplayState.StopFreq = 1000;
  }
  void UseDevice(int number) {
    CorrectionSetup.CorrectionOn = 1;
    CorrectionSetup.DeviceA = number;
    OpenDevicePointTables();
  }
};

// At 5 dB/div a byte step is half a count: byte 228 is -49.5 and 226 is -50.5, truncated toward
// zero to -49 and -50.
TEST_F(Conversion, BaseValueTruncatesTowardZero) {
  struct Case {
    int dbPerDiv;
    int raw;
    int expected;
  };
  const std::vector<Case> cases = {
      {10, 227, -50}, {5, 227, -50}, {5, 226, -50}, {5, 228, -49}, {10, 226, -51},
      {10, 228, -49}, {10, 0, -277},  {10, 255, -22}, {5, 0, -163},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dbPerDiv << " dB/div, byte " << c.raw);
    AnalyzerSettings.DbPerDiv = uint8_t(c.dbPerDiv);
    EXPECT_EQ(RawToLevelCount(c.raw), c.expected);
    FillRaw(c.raw);
    ConvertRawTrace();
    EXPECT_EQ(TraceStore.SampleTrace[1], c.expected);
    EXPECT_EQ(TraceStore.SampleTrace[2001], c.expected);
  }
}

// The expectations work out at 2.5 counts per dB on the base of -50: 1 dB gives -47.5 and 3 dB
// -42.5, rounded to the even -48 and -42, and 1.3 dB gives -46.75, hence -47.
TEST_F(Conversion, CorrectedValueRoundsHalvesToEven) {
  struct Case {
    const char* name;
    int device;
    int expected;
    std::function<void()> setup = [] {};
  };
  // Case 24's 20000 dB is 50000 counts above the base, beyond int16_t, and comes out at 32767.
  const std::vector<Case> cases = {
      {"1 dB", 20, -48},
      {"3 dB", 21, -42},
      {"1.3 dB", 22, -47},
      {"correction off", 21, -50, [] { CorrectionSetup.CorrectionOn = 0; }},
      {"A-B gets no loss/gain", 21, -50, [] { CorrectionCache.TraceSlot = 2; }},
      {"3 m antenna against a 10 m limit", 0, -76,
       [] {
         // The distance term, about 10.46 dB, is taken off: -50 less 26.14 counts gives -76.
         CorrectionSetup.ConfigDist = 3;
         LimitSelection.MaxLimitDist = 10;
       }},
      {"A-B still gets the distance term", 21, -76,
       [] {
         // Slot 2 drops the loss/gain device but keeps the distance term, so device 21's 3 dB has
         // no effect.
         CorrectionCache.TraceSlot = 2;
         CorrectionSetup.ConfigDist = 3;
         LimitSelection.MaxLimitDist = 10;
       }},
      {"distance and loss together", 21, -69,
       [] {
         // 3 dB less the distance term is -7.46 dB, or -18.64 counts, so -68.64 rounds to -69.
         CorrectionSetup.ConfigDist = 3;
         LimitSelection.MaxLimitDist = 10;
       }},
      {"equal distances", 0, -50, [] { CorrectionSetup.ConfigDist = LimitSelection.MaxLimitDist = 10; }},
      {"no antenna distance", 0, -50, [] { LimitSelection.MaxLimitDist = 10; }},
      {"no limit distance", 0, -50, [] { CorrectionSetup.ConfigDist = 3; }},
      {"distance without correction", 0, -50,
       [] {
         CorrectionSetup.ConfigDist = 3;
         LimitSelection.MaxLimitDist = 10;
         CorrectionSetup.CorrectionOn = 0;
       }},
      {"beyond the level type", 24, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from default setup, no limit distance and slot 0, so a distance, slot or
    // switch set by one case never carries into the next.
    CorrectionSetup = CorrectionSetupRecord{};
    LimitSelection.MaxLimitDist = 0;
    CorrectionCache.TraceSlot = 0;
    UseDevice(c.device);
    c.setup();
    FillRaw(227);
    ConvertRawTrace();
    // RawTrace is checked because it holds the converted values whatever the slot, while slot 2
    // sends the trace itself to MemoryTrace.
    EXPECT_EQ(TraceStore.RawTrace[1], c.expected);
    EXPECT_EQ(TraceStore.RawTrace[1000], c.expected);
  }
}

TEST_F(Conversion, DistanceTermAndLastCorrection) {
  CorrectionSetup.CorrectionOn = 1;
  CorrectionSetup.ConfigDist = 3;
  LimitSelection.MaxLimitDist = 10;
  // 10.457575 is 20·log10(10/3), for a 3 m antenna against a 10 m limit.
  EXPECT_NEAR(DistanceTerm(), 10.457575f, 1e-5);
  UseDevice(21);
  FillRaw(227);
  ConvertRawTrace();
  // The last point's correction less the distance term.
  EXPECT_FLOAT_EQ(CorrectionCache.LossCorrection, 3.0f - DistanceTerm());
}

// With 2001 points over 0 to 2001 MHz the spacing is 1 MHz and point 1 sits at 1 MHz, not at the
// start: 0.1 dB is 0.25 counts, and -49.75 rounds to -50.
TEST_F(Conversion, PointFrequenciesStartOneSpacingAboveStart) {
  // 0.1 dB per MHz, and point i at i MHz.
  UseDevice(23);
  DisplayState.StartFreq = 0;
  DisplayState.StopFreq = 2001;
  FillRaw(227);
  ConvertRawTrace();
  EXPECT_EQ(TraceStore.SampleTrace[1], -50);    // -49.75
  EXPECT_EQ(TraceStore.SampleTrace[4], -49);    // -49
  EXPECT_EQ(TraceStore.SampleTrace[6], -48);    // -48.5
  EXPECT_EQ(TraceStore.SampleTrace[2001], 450); // 450.25

  // Zero span: every point at the same frequency.
  DisplayState.StartFreq = DisplayState.StopFreq = 100;
  FillRaw(227);
  ConvertRawTrace();
  EXPECT_EQ(TraceStore.SampleTrace[1], -25);
  EXPECT_EQ(TraceStore.SampleTrace[2001], -25);
}

TEST_F(Conversion, DestinationBySlot) {
  struct Case {
    uint8_t slot;
    TraceArray TraceStoreRecord::*trace;
    QDateTime TraceStoreRecord::*time;
  };
  const std::vector<Case> cases = {
      {0, &TraceStoreRecord::SampleTrace, &TraceStoreRecord::SampleTime},
      {3, &TraceStoreRecord::AverageTrace, &TraceStoreRecord::AverageTime},
      {4, &TraceStoreRecord::MaxHoldTrace, &TraceStoreRecord::MaxHoldTime},
      {1, &TraceStoreRecord::MemoryTrace, &TraceStoreRecord::MemoryTime},
      {2, &TraceStoreRecord::MemoryTrace, &TraceStoreRecord::MemoryTime},
  };
  int raw = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.slot));
    clock.Advance(60);
    CorrectionCache.TraceSlot = c.slot;
    TraceStore.SampleTrace[2002] = 77;
    FillRaw(++raw);
    ConvertRawTrace();
    EXPECT_EQ((TraceStore.*c.trace)[1], raw - 277);
    EXPECT_EQ((TraceStore.*c.trace)[2001], raw - 277);
    EXPECT_EQ((TraceStore.*c.trace)[0], 0);
    EXPECT_EQ(TraceStore.SampleTrace[2002], 77);
    EXPECT_EQ(TraceStore.*c.time, clock.Now());
  }
}

TEST_F(Conversion, LevelRangeWidensAndNeverNarrows) {
  // With RefLevel -30 and Attenuator 10 at 10 dB/div a byte gives byte - 277 counts.
  const auto trace = [](int low, int high) {
    // i % 7 runs 0 to 6, so the counts span exactly low to high; the 277 offset undoes the byte -
    // 277 conversion.
    for (int i = 1; i <= 2001; ++i) TraceStore.RawTrace[i] = int16_t(277 + low + (high - low) * (i % 7) / 6);
    ConvertRawTrace();
    return std::pair<int, int>(TraceStore.GrafikMin, TraceStore.GrafikMax);
  };
  EXPECT_EQ(trace(-120, -40), std::pair(-130, -30));
  // -125 lies inside -130..-30, so nothing moves; a level past a bound moves it to 10 beyond that
  // level, as -131 gives -141 and -29 gives -19.
  EXPECT_EQ(trace(-125, -45), std::pair(-130, -30));
  EXPECT_EQ(trace(-131, -45), std::pair(-141, -30));
  EXPECT_EQ(trace(-100, -30), std::pair(-141, -30));
  EXPECT_EQ(trace(-100, -29), std::pair(-141, -19));
  // A new high of -19 gives -9, which is within 10 of -19: kept.
  EXPECT_EQ(trace(-100, -19), std::pair(-141, -19));
  EXPECT_EQ(trace(-100, -18), std::pair(-141, -8));

  TraceStore.GrafikMin = 1000;
  TraceStore.GrafikMax = -1000;
  EXPECT_EQ(trace(-50, -50), std::pair(-60, 40));
}
