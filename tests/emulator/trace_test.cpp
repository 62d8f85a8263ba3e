// Trace blocks: layout and sum, levels of carriers, view modes, zero-span blocks, self-stepping
// and the trigger.
#include "line.h"
#include "emulator/spectrum.h"
#include "emulator/trace_block.h"

#include <algorithm>

using emulator::AnalyzerConfig;
using emulator::kBlockLength;
using emulator::kTracePoints;

namespace {

struct Block {
  std::vector<uint8_t> levels;
  std::string text;
  uint32_t sum = 0;
  int last = -1;
};

Block Parse(const std::string& bytes) {
  Block b;
  EXPECT_EQ(bytes.size(), static_cast<size_t>(kBlockLength));
  if (bytes.size() != static_cast<size_t>(kBlockLength)) return b;
  b.levels.assign(bytes.begin(), bytes.begin() + kTracePoints);
  b.text = bytes.substr(kTracePoints, emulator::kBlockTextLength);
  const auto byte = [&](int i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
  b.sum = byte(2044) * 65536 + byte(2045) * 256 + byte(2046);
  b.last = static_cast<int>(byte(2047));
  return b;
}

AnalyzerConfig WithCarrier(double mhz, double dbm, double from = -INFINITY, double until = INFINITY) {
  AnalyzerConfig config;
  config.spectrum.carriers.push_back({mhz, dbm, from, until});
  return config;
}

}  // namespace

class TraceTest : public EmulatorTest {
 protected:
  // Replies come at once; a short collection keeps the unit's time where the test put it.
  static constexpr double kQuick = 0.001;

  void Set(const std::string& command) {
    ASSERT_EQ(Send(command + "\r", kQuick), command + "\rRD\r");
  }
  Block Request(int view) {
    Set("#vm" + std::to_string(view));
    const std::string got = Send("#bm1\r", kQuick);
    EXPECT_EQ(got.substr(0, 5), "#bm1\r");
    return Parse(got.substr(std::min<size_t>(5, got.size())));
  }
};

TEST_F(TraceTest, BlockCarriesLevelsTextWithCentreFrequencyAndTheirSum) {
  Start(WithCarrier(123.5, -30));
  Set("#cf0123.500");
  Set("#sp10");
  const Block b = Request(0);
  ASSERT_EQ(b.levels.size(), static_cast<size_t>(kTracePoints));
  EXPECT_EQ(b.sum, emulator::LevelSum(b.levels));
  EXPECT_GT(b.sum, 2001u * 2u);
  EXPECT_EQ(b.text.size(), 43u);
  EXPECT_EQ(b.text.substr(17, 8), "0123.500");  // characters 18 to 25
  EXPECT_EQ(b.last, 13);
}

TEST_F(TraceTest, SumIsTwentyFourBitsMostSignificantFirst) {
  const std::vector<uint8_t> full(kTracePoints, 255);
  const std::string block = emulator::BuildTraceBlock(full, 1050, "", "");
  ASSERT_EQ(block.size(), static_cast<size_t>(kBlockLength));
  EXPECT_EQ(static_cast<uint8_t>(block[2044]), 7);
  EXPECT_EQ(static_cast<uint8_t>(block[2045]), 201);
  EXPECT_EQ(static_cast<uint8_t>(block[2046]), 47);
  EXPECT_EQ(block.substr(2001 + 17, 8), "1050.000");
}

TEST_F(TraceTest, CarrierAppearsAtTheRawByteOfItsLevel) {
  struct Case { const char* db; const char* rl; const char* at; double dbm; int raw; };
  const Case cases[] = {
      {"10", "-20.0", "10", -40, 152},  // 227 + (-40 - (-10)) * 2.5
      {"5", "-20.0", "10", -40, 77},    // one step is 0.2 dB
      {"10", "-30.0", "10", -20, 227},  // on the reference line
      {"5", "-30.0", "10", -21, 222},
      {"10", "-30.0", "0", -20, 252},
      {"10", "-30.0", "0", -10, 255},   // above the screen: clamped
      {"10", "-20.0", "30", -95, 0},    // below the screen: clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.db) + " dB/div, rl " + c.rl + ", at " + c.at);
    AnalyzerConfig config = WithCarrier(300, c.dbm);
    config.spectrum.carriers.push_back({302.5, c.dbm});
    config.spectrum.noiseFloorDbm = -100;
    emulator::Analyzer& unit = Start(config);
    Set("#cf0300.000");
    Set("#sp10");
    Set(std::string("#db") + c.db);
    Set(std::string("#rl") + (c.rl[0] == '-' ? "" : "+") + c.rl);
    Set(std::string("#at") + c.at);
    const Block b = Request(0);
    ASSERT_EQ(b.levels.size(), static_cast<size_t>(kTracePoints));
    EXPECT_EQ(b.levels[1000], c.raw);  // the centre point
    EXPECT_EQ(b.levels[1500], c.raw);  // 300 - 5 + 1500 * 10 / 2000 = 302.5 MHz
    EXPECT_EQ(b.levels[200], unit.RawFor(-100));
  }
}

TEST_F(TraceTest, CarrierIsSeenThroughTheResolutionFilter) {
  Start(WithCarrier(300, -40));
  Set("#cf0300.000");
  Set("#sp10");  // 0.005 MHz per point
  const Block wide = Request(0);
  ASSERT_EQ(wide.levels.size(), static_cast<size_t>(kTracePoints));
  // Half the 400 kHz bandwidth away the carrier is 3 dB down: 152 - 7.5.
  EXPECT_EQ(wide.levels[1040], 144);
  EXPECT_EQ(wide.levels[960], 144);
  Set("#bw9");
  const Block narrow = Request(0);
  EXPECT_EQ(narrow.levels[1000], 152);
  EXPECT_EQ(narrow.levels[1002], 115);  // 10 kHz off: 14.9 dB down
  EXPECT_EQ(narrow.levels[1010], 2);    // 50 kHz off: the noise floor
}

TEST_F(TraceTest, MemoryViewsAverageAndMaxHold) {
  // A burst during four sweeps (0.2 s to 0.4 s) at the centre point.
  Start(WithCarrier(500, -30, 0.19, 0.39));
  Set("#dm1");
  clock_.Advance(1.0);
  const Block sample = Request(0);
  const Block maxHold = Request(4);
  const Block average = Request(3);
  EXPECT_EQ(sample.levels[1000], 2);
  EXPECT_EQ(maxHold.levels[1000], 177);
  EXPECT_GT(average.levels[1000], 20);
  EXPECT_LT(average.levels[1000], 60);
  EXPECT_EQ(maxHold.levels[10], 2);

  Set("#dm0");  // stopped: max hold keeps the burst
  clock_.Advance(1.0);
  EXPECT_EQ(Request(4).levels[1000], 177);
  Set("#dm1");  // restarted: only what comes from now on
  EXPECT_EQ(Request(4).levels[1000], 2);

  EXPECT_EQ(Request(1).levels, std::vector<uint8_t>(kTracePoints, 0));  // memory B empty
  Set("#sa");
  EXPECT_EQ(Request(1).levels, sample.levels);
  EXPECT_EQ(Request(2).levels, std::vector<uint8_t>(kTracePoints, 227));  // A-B of equal traces
}

TEST_F(TraceTest, ZeroSpanBlockDeliveryDependsOnFirmwareAndRate) {
  struct Case { int firmware; int baud; bool blockUnasked; bool readyAfterBlock; };
  const Case cases[] = {
      {104, 19200, false, false}, {105, 19200, true, false},  {146, 19200, true, false},
      {147, 19200, true, true},   {146, 38400, true, true},   {105, 115200, true, true},
      {146, 9600, true, false},   {170, 9600, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("firmware " + std::to_string(c.firmware) + " at " + std::to_string(c.baud));
    AnalyzerConfig config = WithCarrier(250, -40);
    config.firmware = c.firmware;
    config.baud = c.baud;
    config.sweepSeconds = 0.2;
    Start(config, c.baud);
    Set("#cf0250.000");
    Set("#sp0");
    port_->Write("#ss1\r");
    EXPECT_EQ(Collect(*port_, 0.1), "#ss1\r");  // the measurement is still running
    const std::string rest = Collect(*port_, 1.0);
    std::string block;
    if (c.blockUnasked) {
      ASSERT_GE(rest.size(), static_cast<size_t>(kBlockLength));
      block = rest.substr(0, kBlockLength);
      EXPECT_EQ(rest.substr(kBlockLength), c.readyAfterBlock ? "RD\r" : "");
    } else {
      EXPECT_EQ(rest, "RD\r");
      const std::string served = Send("#bm1\r");
      ASSERT_EQ(served.substr(0, 5), "#bm1\r");
      block = served.substr(5);
    }
    const Block b = Parse(block);
    EXPECT_EQ(b.levels, std::vector<uint8_t>(kTracePoints, 152));
    EXPECT_EQ(b.text.substr(17, 8), "0250.000");
    EXPECT_EQ(b.sum, emulator::LevelSum(b.levels));
  }
}

TEST_F(TraceTest, SelfSteppingMovesOnAfterEachMeasurementAboveFirmware109) {
  // The first "#ss2" after "#cf" measures without stepping; each later one measures at the
  // current frequency and then steps, so the second block is still the tuned frequency.
  struct Case { int firmware; const char* ss; const char* third; double after; };
  const Case cases[] = {
      {110, "#ss2\r", "0100.120", 100.24},
      {109, "#ss2\r", "0100.000", 100.0},
      {170, "#ss1\r", "0100.000", 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firmware) + " " + c.ss);
    AnalyzerConfig config = WithCarrier(100.12, -40);
    config.firmware = c.firmware;
    emulator::Analyzer& unit = Start(config);
    Set("#cf0100.000");
    Set("#sp0");
    Set("#bw120");
    const size_t ready = c.firmware > 146 ? 3 : 0;
    std::vector<std::string> texts;
    Block last;
    for (int n = 0; n < 3; ++n) {
      const std::string got = Send(c.ss);
      ASSERT_EQ(got.size(), 5u + kBlockLength + ready);
      last = Parse(got.substr(5, kBlockLength));
      texts.push_back(last.text.substr(17, 8));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"0100.000", "0100.000", c.third}));
    if (c.after != 100.0) {
      EXPECT_EQ(last.levels[500], 152);  // tuned onto the carrier
    }
    EXPECT_NEAR(unit.Settings().centerMHz, c.after, 1e-9);
    // Tuning again disarms the step: the next "#ss2" measures where it was tuned.
    Set("#cf0200.000");
    EXPECT_EQ(Parse(Send(c.ss).substr(5, kBlockLength)).text.substr(17, 8), "0200.000");
  }
}

TEST_F(TraceTest, BlockFaults) {
  emulator::Analyzer& unit = Start();
  unit.GetFaults().badChecksums = 1;
  const Block bad = Request(0);
  EXPECT_EQ(bad.sum, emulator::LevelSum(bad.levels) + 1);
  const Block good = Request(0);
  EXPECT_EQ(good.sum, emulator::LevelSum(good.levels));

  unit.GetFaults().truncatedBlocks = 1;
  unit.GetFaults().truncateAfterBytes = 1000;
  Set("#vm0");
  EXPECT_EQ(Send("#bm1\r", 4.0).size(), 5u + 1000u);
}

TEST_F(TraceTest, RepeatedZeroSpanBlocksFollowARejectedOne) {
  AnalyzerConfig config;
  config.firmware = 170;
  emulator::Analyzer& unit = Start(config);
  Set("#sp0");
  unit.GetFaults().badChecksums = 2;
  unit.GetFaults().repeatZeroSpanBlocks = 2;
  const std::string got = Send("#ss1\r");
  const size_t each = kBlockLength + 3;
  ASSERT_EQ(got.size(), 5 + 3 * each);
  for (int n = 0; n < 3; ++n) {
    const Block b = Parse(got.substr(5 + n * each, kBlockLength));
    EXPECT_EQ(b.sum, emulator::LevelSum(b.levels) + (n < 2 ? 1 : 0)) << n;
    EXPECT_EQ(got.substr(5 + n * each + kBlockLength, 3), "RD\r") << n;
  }
}

TEST_F(TraceTest, TriggerAnswersRdAtTheEndOfTheFirstSweepAboveItsLevel) {
  AnalyzerConfig config = WithCarrier(500, -20, 2.0);
  config.firmware = 164;
  emulator::Analyzer& unit = Start(config);
  Set("#tr-35.0");  // -35 dB behind 10 dB of attenuation: -25 dBm at the input
  EXPECT_TRUE(unit.TriggerArmed());
  EXPECT_EQ(Collect(*port_, 1.5), "");
  ASSERT_TRUE(port_->WaitForData(10.0));
  EXPECT_NEAR(unit.SecondsSincePowerOn(), 2.05, 1e-6);  // the sweep that starts at 2.0 s
  EXPECT_EQ(Collect(*port_, 0.1), "RD\r");
  EXPECT_FALSE(unit.TriggerArmed());
  EXPECT_EQ(unit.MemoryB()[1000], unit.RawFor(-20));   // the triggering sweep went to memory B

  Set("#tr-05.0");  // +5 dBm: never reached
  EXPECT_EQ(Collect(*port_, 10.0), "");
  Set("#tr0");
  EXPECT_FALSE(unit.TriggerArmed());
}

TEST(SpectrumModelTest, NoiseFloorVariesByUpToItsJitterAndRepeatsPerSweep) {
  emulator::SpectrumModel model;
  model.noiseFloorDbm = -85;
  model.noiseJitterDb = 3;
  double low = 0, high = -200;
  int changes = 0;
  for (int point = 0; point < emulator::kTracePoints; ++point) {
    const double level = model.LevelAt(500, 1000, 0, point, 1);
    ASSERT_GE(level, -88.0);
    ASSERT_LE(level, -82.0);
    low = std::min(low, level);
    high = std::max(high, level);
    if (point > 0 && level != model.LevelAt(500, 1000, 0, point - 1, 1)) ++changes;
    ASSERT_EQ(level, model.LevelAt(500, 1000, 0, point, 1));  // the same point of the same sweep
  }
  EXPECT_LT(low, -87.5);
  EXPECT_GT(high, -82.5);
  EXPECT_GT(changes, emulator::kTracePoints * 9 / 10);
  EXPECT_NE(model.LevelAt(500, 1000, 0, 7, 1), model.LevelAt(500, 1000, 0, 7, 2));
  EXPECT_FALSE(model.IsSteady());
}

TEST_F(TraceTest, TriggerWaitsForTheEndOfACommandComingIn) {
  AnalyzerConfig config = WithCarrier(500, -20, 1.0);
  config.firmware = 164;
  emulator::Analyzer& unit = Start(config);
  Set("#tr-35.0");
  // Half a command is on the line when the carrier comes up: nothing until its end.
  EXPECT_EQ(Send("#vm", 2.0), "#vm");
  EXPECT_TRUE(unit.TriggerArmed());
  EXPECT_EQ(Send("1\r", kQuick), "1\rRD\rRD\r");  // the command's reply, then the trigger's
  EXPECT_FALSE(unit.TriggerArmed());
  EXPECT_EQ(unit.MemoryB()[1000], unit.RawFor(-20));
}

TEST_F(TraceTest, AScriptedTriggerFiresOnlyWhenArmed) {
  AnalyzerConfig config;
  config.firmware = 164;
  emulator::Analyzer& unit = Start(config);
  unit.FireTrigger();  // not armed: nothing
  Set("#tr-35.0");
  EXPECT_EQ(Collect(*port_, 1.0), "");
  unit.FireTrigger();
  EXPECT_EQ(Collect(*port_, kQuick), "RD\r");
  EXPECT_FALSE(unit.TriggerArmed());
  Set("#tr-35.0");
  EXPECT_EQ(Collect(*port_, 1.0), "");  // the earlier scripted event is spent
}

// The log of served commands: each command carried out, in order, with the frequency of the
// block it sent; a command not carried out is not in it.
TEST_F(TraceTest, ServedCommandsTellTheBlocksAndTheirFrequencies) {
  using Served = std::vector<std::pair<std::string, double>>;  // block frequency, 0 for none
  struct Case {
    int firmware;
    Served served;
  };
  const Case cases[] = {
      // Old firmware answers "#ss1" with "RD" and serves the measured block on "#bm1".
      {104, {{"#cf0100.000", 0}, {"#sp0", 0}, {"#ss1", 0}, {"#bm1", 100}, {"#cf0200.000", 0}, {"#ss1", 0},
             {"#bm1", 200}}},
      {163, {{"#cf0100.000", 0}, {"#sp0", 0}, {"#ss1", 100}, {"#cf0200.000", 0}, {"#ss1", 200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firmware);
    AnalyzerConfig config;
    config.firmware = c.firmware;
    emulator::Analyzer& unit = Start(config);
    Set("#cf0100.000");
    Set("#sp0");
    for (const char* tune : {"", "#cf0200.000"}) {
      if (*tune) Set(tune);
      Send("#ss1\r", 0.2);
      if (c.firmware <= 104) Send("#bm1\r", kQuick);
    }
    unit.GetFaults().silentCommands = 1;
    Send("#ss1\r", kQuick);
    Served served;
    for (const emulator::ServedCommand& s : unit.Served()) served.push_back({s.command, s.blockMHz.value_or(0)});
    EXPECT_EQ(served, c.served);
    unit.ClearLog();
    EXPECT_TRUE(unit.Served().empty());
  }
}
