// The stored points of sweep-and-step runs: where the last segment stops, the key of each stored
// point, and a later pass finding the rows of the first when the limit pull-back moved the
// schedule off the grid.
#include <QCoreApplication>
#include <QTimer>
#include <cmath>

#include "core/records/records.h"
#include "emc/sweep_step_pass.h"
#include "emc_run_fixture.h"
#include "support/run_sql.h"

namespace {

// The rows' frequencies as stored (32-bit floats).
std::vector<float> StoredFrequencies(const std::vector<ResultRow>& rows) {
  std::vector<float> f;
  for (const ResultRow& r : rows) f.push_back(static_cast<float>(r.frequency));
  return f;
}

// Every row holds the ambient level of the pass that added it and the signal level of the pass
// that had to find it again.
void ExpectEveryRowFound(const std::vector<ResultRow>& rows) {
  EXPECT_EQ(SweepRowsMissing(), 0);
  for (const ResultRow& r : rows) {
    SCOPED_TRACE(r.frequency);
    EXPECT_GT(r.ambientH.value_or(-1000), -1000);
    EXPECT_GT(r.memory.value_or(-1000), -1000);
  }
}

}  // namespace

class SweepScheduleTest : public EmcRunTest {
 protected:
  // Runs the test row (added to the main database) against the site unit; its result rows.
  std::vector<ResultRow> Run(const TestRow& row) {
    AddTestRow(row);
    Plug(SiteUnit());
    StartEmcMode();
    Pick(row.name);
    ExpectRunPrompts(row);
    RunToEnd();
    return Rows();
  }
};

// 30 to 32 MHz is one segment of 30 to 35 MHz: the first stored point above 32 MHz is the last.
TEST_F(SweepScheduleTest, TheLastSegmentStopsAtTheTestsStop) {
  const std::vector<ResultRow> rows =
      Run({.name = QStringLiteral("sweep 30-32 120k"), .rbw = 1, .start = 30, .stop = 32});
  ASSERT_EQ(rows.size(), 35u);
  for (size_t k = 0; k < rows.size(); ++k) EXPECT_NEAR(rows[k].frequency, 30.0 + 0.06 * k, 1e-4) << k;
  EXPECT_EQ(static_cast<float>(rows.back().frequency), 32.04f);
}

// The schedule counts every limit point that holds a frequency, with a level or without; only the
// comparison leaves the points without a level out. A line whose first point (30.5 MHz) has no
// level pulls the schedule back to 30.5 MHz all the same; the comparison starts at 31 MHz.
TEST_F(SweepScheduleTest, ALimitPointWithoutALevelPullsTheScheduleBack) {
  AddLimitLine(7, {{30.5f, -77}, {31, -77}, {230, -77}});
  ASSERT_TRUE(RunSql(Path("default.mdb"), "UPDATE LimitDef SET level_dbmw = NULL WHERE limitnr = 7 AND frequency = 30.5"));
  const std::vector<ResultRow> rows =
      Run({.name = QStringLiteral("sweep 30-32 120k line 7"), .rbw = 1, .start = 30, .stop = 32, .peakLimit = 7});
  EXPECT_NE(RowAt(rows, 30.48), nullptr);
  EXPECT_NE(RowAt(rows, 30.50), nullptr);
  EXPECT_EQ(RowAt(rows, 30.54), nullptr);
  EXPECT_NE(RowAt(rows, 30.56), nullptr);
  for (const ResultRow& r : rows) {
    if (r.frequency < 31) {
      EXPECT_EQ(r.sample, 0) << r.frequency;  // below the first point with a level
    }
  }
}

// Another program empties every level of the result file's limit line once the header is written:
// the line has rows but no point to compare with. The pass stores its 35 rows all the same (30 to
// 32 MHz at 120 kHz) and flags none of them.
TEST_F(SweepScheduleTest, ALimitLineWithoutLevelsKeepsTheSchedule) {
  const TestRow row{.name = QStringLiteral("sweep 30-32 120k"), .rbw = 1, .start = 30, .stop = 32};
  AddTestRow(row);
  Plug(SiteUnit());
  StartEmcMode();
  Pick(row.name);
  prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path("run.emc"));
  prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"), QStringLiteral("EMC - Sweep + Step"),
                           platform::MsgBoxResult::Ok, [this] {
                             QTimer::singleShot(0, qApp, [this] {
                               ASSERT_TRUE(RunSql(Path("run.emc"), "UPDATE limitlines SET maxhold_dbmw = NULL"));
                             });
                           });
  RunToEnd();
  EXPECT_EQ(FileNumber(QStringLiteral("select count(*) from limitlines where maxfreq is not null")), 4);
  EXPECT_EQ(FileNumber(QStringLiteral("select count(*) from limitlines where maxhold_dbmw is not null")), 0);
  const std::vector<ResultRow> rows = Rows();
  ASSERT_EQ(rows.size(), 35u);
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_NEAR(rows[k].frequency, 30.0 + 0.06 * k, 1e-4) << k;
    EXPECT_EQ(rows[k].sample, -1000) << k;  // not compared
  }
}

// A test from 25.001 MHz at 400 kHz stores 25.001, 25.201, ... and 30.001 in its first segment;
// the limit line from 30.1 MHz then pulls the schedule back from 30.201 to 30.1, and the second
// segment's first stored point is the sweep point of 30.101 MHz, not the scheduled 30.1. The
// ambient pass adds the rows; the signal pass after it must find every one of them.
TEST_F(SweepScheduleTest, ALaterPassFindsTheRowsAfterAnOffGridPullBack) {
  AddLimitLine(7, {{30.1f, -77}, {230, -77}});
  const std::vector<ResultRow> rows = Run({.name = QStringLiteral("sweep 25.001-40 400k ambient"), .ambient = true,
                                           .rbw = 0, .start = 25.001f, .peakLimit = 7});
  ExpectEveryRowFound(rows);
  ASSERT_EQ(rows.size(), 76u);
  const std::vector<float> f = StoredFrequencies(rows);
  EXPECT_EQ(f[0], 25.001f);
  EXPECT_EQ(f[1], 25.201f);
  EXPECT_EQ(f[25], 30.001f);
  EXPECT_EQ(f[26], 30.101f);  // pulled back to the first sweep point at or above 30.1 MHz
  EXPECT_EQ(f[27], 30.301f);
  EXPECT_EQ(f.back(), 39.901f);  // the last segment ends at 40.001 MHz, below the next point
  // The carrier at 35.04 MHz lies between the rows of 34.901 and 35.101 MHz: both are candidates.
  const ResultRow* below = RowAt(rows, 34.901);
  const ResultRow* above = RowAt(rows, 35.101);
  ASSERT_TRUE(below && above);
  EXPECT_EQ(below->sample, 1);
  EXPECT_EQ(above->sample, 1);
  for (const ResultRow& r : rows) {
    if (r.sample == 1) {
      EXPECT_GT(r.maxhold.value_or(-1000), -1000) << r.frequency;
    }
    if (r.frequency < 30.1) {
      EXPECT_EQ(r.sample, 0) << r.frequency;  // below the limit line
    }
  }
}

// A sweep point is keyed by its frequency rounded to three decimals as it prints, halves away
// from zero: from 25.0015 MHz the first point is the float 25.0015f, which prints as 25.0015 and
// is stored as 25.002 MHz (widened to double it reads 25.00149917..., which would give 25.001).
// The points that follow 0.2 MHz later print as 25.2015 and 25.401499; the later signal pass
// finds every row by the same keys.
TEST_F(SweepScheduleTest, ASweepPointIsKeyedByItsFrequencyAsItPrints) {
  const std::vector<ResultRow> rows =
      Run({.name = QStringLiteral("sweep 25.0015-40 400k ambient"), .ambient = true, .rbw = 0, .start = 25.0015f});
  ExpectEveryRowFound(rows);
  ASSERT_GE(rows.size(), 6u);
  const std::vector<float> f = StoredFrequencies(rows);
  EXPECT_EQ(std::vector<float>(f.begin(), f.begin() + 6),
            (std::vector<float>{25.002f, 25.202f, 25.401f, 25.602f, 25.801f, 26.002f}));
}

// The schedule pulled back to a limit line from 30.0015 MHz: the float 30.0015f prints as
// 30.0015 and is keyed 30.002, so the second segment's first stored point is the first at or
// above 30.002 MHz. Keyed as the float widened to double (30.00149917...), it would be 30.001,
// and the first point of the second segment, 30.001 MHz again, would be stored a second time.
TEST_F(SweepScheduleTest, TheNextPointToStoreIsKeyedByItsFrequencyAsItPrints) {
  AddLimitLine(7, {{30.0015f, -77}, {230, -77}});
  const std::vector<ResultRow> rows = Run({.name = QStringLiteral("sweep 25.001-40 400k ambient, line from 30.0015"),
                                           .ambient = true, .rbw = 0, .start = 25.001f, .peakLimit = 7});
  ExpectEveryRowFound(rows);
  const std::vector<float> f = StoredFrequencies(rows);
  ASSERT_EQ(f.size(), 76u);
  for (size_t k = 1; k < f.size(); ++k) EXPECT_LT(f[k - 1], f[k]) << k;  // each frequency once
  EXPECT_EQ(f[25], 30.001f);  // the first segment's last point
  EXPECT_EQ(f[26], 30.004f);
  EXPECT_EQ(f[27], 30.203f);
}
