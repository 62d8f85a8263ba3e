// Stepped runs over the emulator: one row per step, the second polarisation, Stop, a failing
// link, the firmware and baud rates that read the blocks differently, a unit that stops moving on,
// and the level range of both passes.
#include <QPushButton>
#include <QComboBox>
#include <cmath>

#include "core/records/records.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "emc_run_fixture.h"

namespace {

// A steady carrier at 30.5 MHz: every firmware sees the same levels whenever it measures.
emulator::AnalyzerConfig SteadyUnit(int firmware, int baud) {
  emulator::AnalyzerConfig config;
  config.firmware = firmware;
  config.baud = baud;
  config.spectrum.carriers.push_back({.freqMHz = 30.5, .levelDbm = -60});
  return config;
}

// The rows' frequencies to 1 kHz.
std::vector<double> Frequencies(const std::vector<ResultRow>& rows) {
  std::vector<double> f;
  for (const ResultRow& r : rows) f.push_back(std::round(r.frequency * 1000) / 1000);
  return f;
}

}  // namespace

TEST_F(EmcRunTest, SteppedRunStoresOneRowPerStepForEachPolarisation) {
  Plug(SteadyUnit(163, 19200));
  StartEmcMode();
  const QString name = QStringLiteral("stepped 30-31 HV");
  Pick(name);
  ExpectRunPrompts(Row(name));
  bool disabledDuringRun = false;
  RunToEnd([&](int tick) {
    disabledDuringRun = disabledDuringRun || !Window().Command1->isEnabled();
    if (tick == 5) {
      // A window writing the test record mid-run (an editor's repaint) changes nothing of the run.
      TestDefinition.VerticalEnabled = 0;
      TestDefinition.AverageOn = 0;
    }
  });
  const std::vector<ResultRow> rows = Rows();
  ASSERT_EQ(rows.size(), 101u);
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(rows[k].frequency, 30.0 + 0.01 * k, 1e-4);
    ASSERT_TRUE(rows[k].hMaxhold && rows[k].vMaxhold && rows[k].maxhold);
    EXPECT_TRUE(rows[k].hAverage && rows[k].vAverage);
    EXPECT_EQ(*rows[k].maxhold, std::max(*rows[k].hMaxhold, *rows[k].vMaxhold));
    EXPECT_FALSE(rows[k].sample.has_value());  // a stepped file has no candidate flag
  }
  EXPECT_EQ(rows[50].hMaxhold, -60);  // 30.50 MHz, on the carrier
  EXPECT_TRUE(disabledDuringRun);
  // Every 50 steps the run window tells the time per step.
  EXPECT_TRUE(Window().windowTitle().startsWith(QStringLiteral("Time per Step : "))) << Window().windowTitle().toStdString();
  EXPECT_TRUE(Window().windowTitle().endsWith(QStringLiteral("s")));
  // The run has ended: the link kept, the unit back in its sweep, Start and the list enabled.
  EXPECT_FALSE(EmcRunActive());
  EXPECT_EQ(LinkState.Online, 1);
  EXPECT_EQ(unit->Settings().spanMHz, 1000);
  EXPECT_TRUE(Window().Command1->isEnabled());
  EXPECT_TRUE(Window().DBCombo1->isEnabled());
  // The file's level range covers both passes.
  EXPECT_LT(FileNumber(QStringLiteral("select grafikmin from settings")).value_or(1000), -200);
}

TEST_F(EmcRunTest, FirmwareAndBaudRateGiveIdenticalSteppedRows) {
  struct Case {
    int firmware;
    int baud;
  };
  const Case cases[] = {{104, 19200}, {105, 19200}, {110, 19200}, {147, 19200},
                        {104, 38400}, {105, 38400}, {110, 38400}, {147, 38400}};
  std::vector<double> reference;
  std::vector<std::optional<double>> referencePeaks;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firmware) + " at " + std::to_string(c.baud));
    Plug(SteadyUnit(c.firmware, c.baud));
    StartEmcMode();
    const QString name = QStringLiteral("stepped 30-30.3 H");
    Pick(name);
    const QString file = QStringLiteral("fw%1-%2.emc").arg(c.firmware).arg(c.baud);
    ExpectRunPrompts(Row(name), file);
    RunToEnd();
    const std::vector<ResultRow> rows = Rows(file);
    std::vector<std::optional<double>> peaks;
    for (const ResultRow& r : rows) peaks.push_back(r.hMaxhold);
    if (reference.empty()) {
      reference = Frequencies(rows);
      referencePeaks = peaks;
      EXPECT_EQ(reference.size(), 31u);
    } else {
      EXPECT_EQ(Frequencies(rows), reference);
      EXPECT_EQ(peaks, referencePeaks);
    }
    Unplug();
  }
}

TEST_F(EmcRunTest, StopDuringTheFirstSteppedPassEndsTheRun) {
  Plug(SteadyUnit(163, 19200));
  StartEmcMode();
  const QString name = QStringLiteral("stepped 30-31 HV");
  Pick(name);
  prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path("run.emc"));
  prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"), QStringLiteral("EMC - Stepped"),
                           platform::MsgBoxResult::Ok);
  bool startDisabledAfterStop = true;
  RunToEnd([&](int tick) {
    if (tick == 10) Window().Command2_MouseUp();
    if (tick > 10) startDisabledAfterStop = startDisabledAfterStop && !Window().Command1->isEnabled();
  });
  EXPECT_TRUE(startDisabledAfterStop);  // Stop does not give Start back before the run has ended
  EXPECT_EQ(Rows().size(), 10u);        // no vertical prompt, no second pass
  EXPECT_FALSE(EmcRunActive());
  EXPECT_EQ(LinkState.Online, 1);
  EXPECT_EQ(unit->Settings().spanMHz, 1000);
}

TEST_F(EmcRunTest, BadChecksumsMidRun) {
  struct Case {
    const char* name;
    int badChecksums;
    int repeats;
    bool fails;
  };
  const Case cases[] = {{"two bad blocks, each sent again", 2, 2, false}, {"a third bad block", 3, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plug(SteadyUnit(163, 38400));
    StartEmcMode();
    const QString name = QStringLiteral("stepped 30-30.3 H");
    Pick(name);
    const QString file = QStringLiteral("%1.emc").arg(c.badChecksums);
    ExpectRunPrompts(Row(name), file);
    if (c.fails) prompts.ExpectMessageBox(QStringLiteral("checksum"), QStringLiteral("Serial - Error"), platform::MsgBoxResult::Ok);
    RunToEnd([&](int tick) {
      if (tick == 10) {
        unit->GetFaults().badChecksums = c.badChecksums;
        unit->GetFaults().repeatZeroSpanBlocks = c.repeats;
      }
    });
    // The block already on its way when the faults strike is sound: 11 rows, then the error.
    EXPECT_EQ(Rows(file).size(), c.fails ? 11u : 31u);
    if (c.fails) {
      // The link's report names both sums, which this test does not compute.
      ASSERT_EQ(prompts.failures().size(), 1);
      EXPECT_TRUE(prompts.failures()[0].contains(QStringLiteral(" Sample read checksum error"))) << prompts.failures()[0].toStdString();
    } else {
      EXPECT_TRUE(prompts.failures().isEmpty());
    }
    EXPECT_FALSE(EmcRunActive());
    EXPECT_EQ(LinkState.Online, c.fails ? 0 : 1);
    // The rows so far keep their level range.
    EXPECT_NE(FileNumber(QStringLiteral("select grafikmax from settings"), file).value_or(0), 0);
    prompts.Clear();
    Unplug();
  }
}

// The unit can go no higher than 1050 MHz: a step beyond it (measured at 1050 MHz again) ends the
// pass, whether the program tunes each step or the unit steps by itself.
TEST_F(EmcRunTest, SteppedPassEndsAtTheUnitsHighestFrequency) {
  for (int firmware : {104, 105, 163}) {
    SCOPED_TRACE(firmware);
    Plug(SteadyUnit(firmware, 19200));
    StartEmcMode();
    const QString name = QStringLiteral("stepped to the top");
    Pick(name);
    const QString file = QStringLiteral("top%1.emc").arg(firmware);
    ExpectRunPrompts(Row(name), file);
    int ticks = 0;
    RunToEnd([&](int tick) {
      ticks = tick;
      if (tick > 50) Window().Command2_MouseUp();  // a pass that does not end by itself
    });
    EXPECT_LT(ticks, 10);
    EXPECT_EQ(Frequencies(Rows(file)), (std::vector<double>{1049.5, 1049.62, 1049.74, 1049.86, 1049.98}));
    Unplug();
  }
}

// Each start lies a little below its 32-bit float (1049.8 is held as 1049.80004883), so the
// accumulated step frequency ends a little above 1050 MHz; taken as the 32-bit frequency the unit
// is tuned to, that last step is 1050 MHz, the unit measures it, and its row is written.
TEST_F(EmcRunTest, ASteppedRunWritesItsLastStepAtTheUnitsTop) {
  struct Case {
    double start;  // as typed
    int rbw;       // 0: 400 kHz, 1: 120 kHz, 2: 9 kHz
    double step;
  };
  const Case cases[] = {{1049.8, 2, 0.01}, {1049.9, 2, 0.01}, {1049.76, 1, 0.12}, {1048.4, 0, 0.4}};
  std::vector<TestRow> rows;
  for (const Case& c : cases) {
    ASSERT_GT(static_cast<double>(static_cast<float>(c.start)), c.start);
    rows.push_back({.name = QStringLiteral("stepped %1-1050 rbw %2").arg(c.start).arg(c.rbw), .mode = kEmcModeStepped, .rbw = c.rbw,
                    .start = static_cast<float>(c.start), .stop = 1050});
    AddTestRow(rows.back());
  }
  for (int firmware : {104, 105, 164}) {  // read back / tuned by the program / steps by itself
    for (size_t k = 0; k < rows.size(); ++k) {
      const TestRow& row = rows[k];
      SCOPED_TRACE(row.name.toStdString() + " on firmware " + std::to_string(firmware));
      Plug(SteadyUnit(firmware, 19200));
      StartEmcMode();
      Pick(row.name);
      const QString file = QStringLiteral("top%1-%2.emc").arg(firmware).arg(k);
      ExpectRunPrompts(row, file);
      RunToEnd([&](int tick) {
        if (tick > 200) Window().Command2_MouseUp();  // a pass that does not end by itself
      });
      const std::vector<double> f = Frequencies(Rows(file));
      EXPECT_EQ(f.size(), static_cast<size_t>(std::lround((1050 - cases[k].start) / cases[k].step)) + 1);
      EXPECT_EQ(f.empty() ? 0.0 : f.back(), 1050.0);
      EXPECT_FALSE(EmcRunActive());
      Unplug();
    }
  }
}

// From the fourth block on the unit reports 30.02 MHz with every block, as a unit that no longer
// moves on does: the block that does not report a higher frequency than the last ends the pass
// (and is not evaluated), well below the stop frequency and the unit's highest.
TEST_F(EmcRunTest, ASteppedPassEndsWhenTheReportedFrequencyStopsAdvancing) {
  for (int firmware : {105, 163}) {  // the program tunes each step / the unit steps by itself
    SCOPED_TRACE(firmware);
    emulator::AnalyzerConfig config;
    config.firmware = firmware;
    config.spectrum.carriers.push_back({.freqMHz = 30.5, .levelDbm = -60});
    Plug(config);
    StartEmcMode();
    const QString name = QStringLiteral("stepped 30-30.3 H");
    Pick(name);
    const QString file = QStringLiteral("stuck%1.emc").arg(firmware);
    ExpectRunPrompts(Row(name), file);
    int ticks = 0;
    RunToEnd([&](int tick) {
      ticks = tick;
      // The measurement this tick starts (the fourth block) and all after it report 30.02 MHz.
      if (tick == 2) unit->GetFaults().blockCenterText = "0030.020";
      if (tick > 50) Window().Command2_MouseUp();  // a pass that does not end by itself
    });
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(Frequencies(Rows(file)), (std::vector<double>{30.0, 30.01, 30.02}));
    EXPECT_FALSE(EmcRunActive());
    EXPECT_EQ(LinkState.Online, 1);
    Unplug();
  }
}

// The horizontal pass sees the carrier at -30 dBm, the vertical one at -70 dBm: the file's level
// range (LevelCount, 2.5 per dB) still reaches up to -30 dBm after the vertical pass.
TEST_F(EmcRunTest, TheSecondSteppedPassKeepsTheLevelRangeOfTheFirst) {
  const TestRow row{.name = QStringLiteral("stepped 30-30.3 HV"), .mode = kEmcModeStepped, .vertical = true, .rbw = 2,
                    .stop = 30.3f};
  AddTestRow(row);
  emulator::AnalyzerConfig config;
  config.spectrum.carriers.push_back({.freqMHz = 30.1, .levelDbm = -30, .verticalDb = -40});
  Plug(config);
  StartEmcMode();
  Pick(row.name);
  ExpectRunPrompts(row);
  RunToEnd();
  const std::vector<ResultRow> rows = Rows();
  const ResultRow* carrier = RowAt(rows, 30.1);
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->hMaxhold, -30);
  EXPECT_EQ(carrier->vMaxhold, -70);
  EXPECT_GE(FileNumber(QStringLiteral("select grafikmax from settings")).value_or(-1000), -75);
  EXPECT_LE(FileNumber(QStringLiteral("select grafikmin from settings")).value_or(1000), -75);
}
