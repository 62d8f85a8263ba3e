// Stepped passes over the emulator: a pass ends when the frequency the unit reports stops moving
// on, and the second pass keeps the level range of the first.
#include <QPushButton>
#include <cmath>

#include "core/records/records.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "emc_run_fixture.h"

namespace {

std::vector<double> Frequencies(const std::vector<ResultRow>& rows) {
  std::vector<double> f;
  for (const ResultRow& r : rows) f.push_back(std::round(r.frequency * 1000) / 1000);
  return f;
}

}  // namespace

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
      // The block measured in this tick is the fourth: blocks from here on report 30.02 MHz.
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
  const TestRow row{.name = QStringLiteral("stepped 30-30.3 HV"), .mode = 1, .vertical = true, .rbw = 2,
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
