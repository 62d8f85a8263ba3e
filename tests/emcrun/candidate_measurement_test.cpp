// The candidate measurement over the emulator: each candidate tuned to 0.01 MHz, one block
// measured and set aside before the first candidate, then one block per candidate, each written
// into the row it was measured for.
#include <QString>

#include "core/records/records.h"
#include "emc/limit_comparison.h"
#include "emc_run_fixture.h"
#include "link/unit_connection.h"
#include "platform/db/database.h"
#include "storage/measurement_file.h"

namespace {

// What the unit served from the last "#es1" on: tuning and frequency queries, measurement
// starts and block requests, each block with the frequency it reported.
std::vector<std::string> TuningAndBlocks(const std::vector<emulator::ServedCommand>& served) {
  size_t from = 0;
  for (size_t i = 0; i < served.size(); ++i)
    if (served[i].command == "#es1") from = i + 1;
  std::vector<std::string> out;
  for (size_t i = from; i < served.size(); ++i) {
    const std::string& c = served[i].command;
    if (c.rfind("#cf", 0) != 0 && c.rfind("#ss", 0) != 0 && c != "#bm1") continue;
    std::string line = c;
    if (served[i].blockMHz) line += " -> " + QString::number(*served[i].blockMHz, 'f', 3).toStdString();
    out.push_back(line);
  }
  return out;
}

}  // namespace

TEST_F(EmcRunTest, CandidatesAreTunedToTenKilohertzAfterASettlingBlock) {
  struct Case {
    int firmware;
    std::vector<std::string> served;
  };
  const Case cases[] = {
      // Firmware 1.04 reads the frequency back and asks for each block after "RD".
      {104,
       {"#cf0030.130", "#cf", "#ss1", "#bm1 -> 30.130", "#ss1", "#bm1 -> 30.130", "#cf0035.040", "#cf", "#ss1",
        "#bm1 -> 35.040"}},
      {163, {"#cf0030.130", "#ss1 -> 30.130", "#ss1 -> 30.130", "#cf0035.040", "#ss1 -> 35.040"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firmware);
    Plug(SiteUnit(c.firmware));
    StartEmcMode();
    Pick(RowName(kEmcModeSweepAndStep, true, false, false));
    const QString file = QStringLiteral("candidates%1.emc").arg(c.firmware);
    TraceStore.MeasFilePath = Path(file);
    ASSERT_TRUE(CreateMeasurementFile());
    {
      platform::Database db;
      ASSERT_TRUE(db.Open(Path(file)));
      // Candidates at 30.127 and 35.04 MHz around a row that is none.
      for (const auto& [mhz, flag] : {std::pair{30.127f, 1}, std::pair{30.5f, 0}, std::pair{35.04f, 1}})
        ASSERT_TRUE(db.Execute(QStringLiteral("insert into measurement (Frequency, Sample_dBmW, memory_dBmW, "
                                              "Maxhold_dBmW, Average_dBmW, QPeak_dBmW) values (?, ?, -50, -1000, "
                                              "-1000, -1000)"),
                               {mhz, flag}));
    }
    EmcRunState.HorizontalPass = -1;  // measured in the horizontal position
    ConnectUnit();
    ASSERT_EQ(LinkState.Online, 1);
    unit->ClearLog();
    EXPECT_TRUE(MeasureCandidates());
    EXPECT_EQ(TuningAndBlocks(unit->Served()), c.served);
    // Each candidate's values in its own row: the noise at 30.13 MHz, the carrier at 35.04 MHz.
    const std::vector<ResultRow> rows = Rows(file);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_LT(rows[0].hMaxhold.value_or(0), -90);
    EXPECT_GT(rows[0].hMaxhold.value_or(-1000), -1000);
    EXPECT_EQ(rows[1].maxhold, -1000);
    EXPECT_FALSE(rows[1].hMaxhold.has_value());
    EXPECT_EQ(rows[2].hMaxhold, -60);
    Unplug();
  }
}
