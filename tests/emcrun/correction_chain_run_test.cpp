// A run corrects its levels for every device of the test's measuring chain: the swept levels
// and the candidates' detector values hold the sum of the losses and gains of devices A to E.
#include "emc_run_fixture.h"
#include "support/run_sql.h"

// Five flat components, one per device position, worth 2, 4, 8, -32 (a gain, stored negated)
// and 16 dB: every choice of devices gives its own sum, so a level that holds the sum of all
// five holds each one of them. The values are whole multiples of a trace step (0.4 dB) and of
// the whole-dB peak of a candidate, so the levels written are exact.
TEST_F(EmcRunTest, TheRunCorrectsForEveryDeviceOfTheChain) {
  AddLimitLine(31, {{30, -95}, {230, -95}});
  // Each component flat from 20 to 60 MHz.
  ASSERT_TRUE(RunSql(
      Path("default.mdb"),
      QStringLiteral(
          "INSERT INTO losHead (losnr, losname, lostyp, Distance) VALUES (11, 'A', 1, 0), (12, 'B', 1, 0), "
          "(13, 'C', 1, 0), (14, 'D', 2, 0), (15, 'E', 1, 0);"
          "INSERT INTO losdef (losnr, frequency, level_dbmw) VALUES (11, 20, 2), (11, 60, 2), (12, 20, 4), "
          "(12, 60, 4), (13, 20, 8), (13, 60, 8), (14, 20, -32), (14, 60, -32), (15, 20, 16), (15, 60, 16);"
          "INSERT INTO config (configname, devicea, deviceb, devicec, deviced, devicee) VALUES "
          "('five devices', 11, 12, 13, 14, 15), ('the fifth left out', 11, 12, 13, 14, 0);")));
  struct Case {
    const char* config;
    double correction;  // dB added to every level
  };
  for (const Case& c : {Case{"five devices", 2 + 4 + 8 - 32 + 16}, Case{"the fifth left out", 2 + 4 + 8 - 32}}) {
    SCOPED_TRACE(c.config);
    const TestRow row{.name = QString::fromLatin1(c.config), .peakLimit = 31};
    AddTestRow(row);
    ASSERT_TRUE(
        RunSql(Path("default.mdb"), QStringLiteral("UPDATE test SET config = '%1' WHERE name = '%1'").arg(row.name)));
    const std::vector<ResultRow> rows = RunTestRow(row);
    ASSERT_EQ(rows.size(), 167u);
    // The device's carrier at 35.04 MHz (-60 dBm), swept and measured as a candidate; the noise
    // (-100 dBm) swept.
    const ResultRow* dut = RowAt(rows, 35.04);
    const ResultRow* noise = RowAt(rows, 38.04);
    ASSERT_TRUE(dut && noise);
    EXPECT_NEAR(dut->memory.value_or(0), -60 + c.correction, 0.01);
    EXPECT_NEAR(noise->memory.value_or(0), -100 + c.correction, 0.01);
    EXPECT_EQ(noise->sample, 0);
    EXPECT_EQ(dut->sample, 1);
    EXPECT_EQ(dut->hMaxhold, -60 + c.correction);
    EXPECT_EQ(dut->maxhold, -60 + c.correction);
    Unplug();
  }
}
