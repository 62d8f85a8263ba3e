// The limit comparison on result files as other programs may leave them: a limit point without
// a level is no point, and a file that cannot be read is told from one without candidates; the
// copy of the test's limit line into the result file.
#include <QFile>

#include "core/records/records.h"
#include "emc/limit_comparison.h"
#include "emc_run_fixture.h"
#include "platform/db/database.h"
#include "storage/measurement_file.h"
#include "support/held_database.h"
#include "support/run_sql.h"
#include "support/scripted_prompts_fixture.h"
#include "support/step_value.h"

namespace {

// A new result file at `path` with the given Limitlines and Measurement rows (SQL VALUES lists).
void MakeResultFile(const QString& path, const char* limitRows, const char* measuredRows) {
  TraceStore.MeasFilePath = path;
  ASSERT_TRUE(CreateMeasurementFile());
  platform::Database db;
  ASSERT_TRUE(db.Open(path));
  ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO limitlines (maxfreq, maxhold_dbmw) VALUES ") +
                         QString::fromLatin1(limitRows)));
  ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO measurement (frequency, memory_dBmW, sample_dBmW) VALUES ") +
                         QString::fromLatin1(measuredRows)));
}

}  // namespace

TEST_F(EmcRunTest, LimitPointsWithoutALevelAreNoPointsOfTheComparison) {
  TestDefinition.LimitReference = 0;
  TestDefinition.LevelDist = 0;
  LimitSelection.MaxLimitLog = 0;
  // The line lies at -70 dBmW from 30 to 40 MHz; the points at 33 and 36 MHz hold no level.
  // Rows at -50 dBmW are above the line everywhere; rows at -80 below it.
  const struct {
    const char* name;
    const char* level;  // of the points at 33 and 36 MHz
  } cases[] = {{"empty level", "NULL"}, {"infinite level", "9e999"}, {"level as text", "'high'"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = Path(QStringLiteral("levels.emc"));
    const QByteArray limits = QStringLiteral("(30, -70), (33, %1), (36, %1), (40, -70)").arg(QString::fromLatin1(c.level)).toLatin1();
    MakeResultFile(file, limits.constData(),
                   "(30, -50, -1000), (33, -50, -1000), (34.5, -50, -1000), (36, -80, -1000), (40, -50, -1000)");
    EXPECT_EQ(StepValue(CompareWithLimitLine()), 4);
    std::vector<double> flags;
    for (const ResultRow& r : Rows(QStringLiteral("levels.emc"))) flags.push_back(r.sample.value_or(-1));
    EXPECT_EQ(flags, (std::vector<double>{1, 1, 1, 0, 1}));
  }
}

TEST_F(EmcRunTest, AComparisonThatCannotReadItsFileSaysSo) {
  TestDefinition.LimitReference = 0;
  const QString file = Path(QStringLiteral("compare.emc"));
  MakeResultFile(file, "(30, -70), (40, -70)", "(30, -50, -1000), (35, -80, -1000)");
  EXPECT_EQ(StepValue(CompareWithLimitLine()), 1);
  {
    // Another program holds the file in a write transaction: no flag can be stored.
    HeldDatabase held(file);
    ASSERT_TRUE(held.Holding());
    const ShortBusyTimeout quick;
    EXPECT_FALSE(CompareWithLimitLine());
  }
  {
    platform::Database other;
    ASSERT_TRUE(other.Open(file));
    ASSERT_TRUE(other.Execute(QStringLiteral("DROP TABLE measurement")));
  }
  EXPECT_FALSE(CompareWithLimitLine());
  ASSERT_TRUE(QFile::remove(file));
  EXPECT_FALSE(CompareWithLimitLine());
  // A line of one point compares nothing: no failure, no candidate.
  MakeResultFile(file, "(30, -70)", "(30, -50, -1000)");
  EXPECT_EQ(StepValue(CompareWithLimitLine()), 0);
}

// A point of the test's limit line whose level a result file cannot hold (text, infinite) is
// left out of the file's copy, as the comparison leaves it out; the run goes on and measures its
// candidates. A point without a level is copied as it is: the schedule counts it.
TEST_F(EmcRunTest, ALimitPointTheResultFileCannotHoldIsLeftOutOfItsCopy) {
  AddLimitLine(7, {{30, -77}, {33, 0}, {230, -77}});
  const TestRow row{.name = QStringLiteral("sweep 30-40 line 7"), .peakLimit = 7};
  AddTestRow(row);
  const struct {
    const char* name;
    const char* level;  // of the point at 33 MHz
    int limitRows;      // of the result file
  } cases[] = {{"level as text", "'high'", 2}, {"infinite level", "9e999", 2}, {"empty level", "NULL", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RunSql(Path("default.mdb"), QStringLiteral("UPDATE LimitDef SET level_dbmw = %1 WHERE limitnr = 7 "
                                                           "AND frequency = 33").arg(QString::fromLatin1(c.level))));
    Plug(SiteUnit());
    StartEmcMode();
    Pick(row.name);
    ExpectRunPrompts(row);
    RunToEnd();
    ExpectPromptsSatisfied(prompts);  // no "Result not stored"
    prompts.Clear();
    EXPECT_EQ(FileNumber(QStringLiteral("select count(*) from limitlines")), c.limitRows);
    EXPECT_EQ(FileNumber(QStringLiteral("select count(*) from limitlines where maxhold_dbmw is not null")), 2);
    const std::vector<ResultRow> rows = Rows();
    EXPECT_GT(rows.size(), 150u);
    int measured = 0;
    for (const ResultRow& r : rows)
      if (r.sample == 1 && r.maxhold.value_or(-1000) > -1000) ++measured;
    EXPECT_GT(measured, 0);
    Unplug();
  }
}
