// The limit comparison: interpolation of the reference line, its steps and ends, and the
// candidate flags it writes into a result file.
#include <cmath>
#include <limits>

#include "core/records/records.h"
#include "emc/limit_comparison.h"
#include "emc_run_fixture.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/measurement_file.h"

namespace {

// A NaN marks a row whose line level must stay unset; it is tested with std::isnan, because NaN
// never compares equal, not even to itself.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// One row fed to the walk: frequency F in MHz, measured level M, and the flag and line level the
// walk must give for it.
struct Compared {
  float F;
  float M;
  int flag;        // 1, 0, or -1: not compared
  float limit;     // the line at F, or kNone when not computed
};

struct Case {
  const char* name;
  std::vector<definitions::DefinitionPoint> line;
  bool logarithmic;
  std::vector<Compared> rows;  // in ascending frequency, walked in one pass
};

}  // namespace

// Each case builds a fresh walk and feeds its rows in order, since the walk only moves forward
// along the line.
TEST(LimitComparison, WalksTheLineAlongTheRows) {
  // Worked check: linear at 0.3 MHz gives -41 + (0.15/0.35)·(-10) = -45.2857. On the logarithmic
  // axis the fraction is ln 2 / ln(0.5/0.15) ≈ 0.5757, giving -46.757.
  const std::vector<definitions::DefinitionPoint> conducted{{0.15f, -41}, {0.5f, -51}};
  const Case cases[] = {
      {"linear interpolation", conducted, false,
       {{0.3f, -45.28f, 1, -45.2857f}, {0.3f, -45.30f, 0, -45.2857f}}},
      {"logarithmic interpolation", conducted, true,
       {{0.3f, -46.75f, 1, -46.757f}, {0.3f, -46.77f, 0, -46.757f}}},
      {"a row on a point takes its level", {{10, -40}, {20, -50}, {30, -60}}, false,
       {{10, -40, 1, -40}, {20, -50, 1, -50}, {30, -60, 1, -60}}},
      {"M equal to L is a candidate", {{10, -40}, {20, -50}}, false, {{15, -45, 1, -45}}},
      {"below both ends of the segment: no level needed", {{10, -40}, {20, -50}}, false, {{15, -55, 0, kNone}}},
      {"below the first point", {{10, -40}, {20, -50}}, false, {{5, 0, 0, kNone}, {10, -40, 1, -40}}},
      {"vertical step: the point read first", {{10, -40}, {20, -50}, {20, -60}, {30, -60}}, false,
       {{20, -50, 1, -50}, {25, -55, 1, -60}}},
      {"beyond the last point nothing is compared", {{10, -40}, {20, -50}}, false,
       {{20, -50, 1, -50}, {20.5f, 0, -1, kNone}, {21, 0, -1, kNone}}},
      {"points closer than 1 kHz: the first level", {{10, -40}, {10.0005f, -60}, {20, -60}}, false,
       {{10.0002f, -45, 0, -40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LimitLineWalk walk(c.line, c.logarithmic);
    ASSERT_TRUE(walk.Usable());
    for (const Compared& r : c.rows) {
      SCOPED_TRACE(r.F);
      // An empty optional means the row was not compared; value_or(-1) turns it into the -1 the
      // cases expect.
      const std::optional<int> flag = walk.Flag(r.F, r.M);
      EXPECT_EQ(flag.value_or(-1), r.flag);
      if (std::isnan(r.limit)) {
        EXPECT_FALSE(walk.LastLimit().has_value());
      } else {
        ASSERT_TRUE(walk.LastLimit().has_value());
        EXPECT_NEAR(*walk.LastLimit(), r.limit, 0.001);
      }
    }
  }
  // A line needs at least two points to be usable; one point or none is refused.
  EXPECT_FALSE(LimitLineWalk({{10, -40}}, false).Usable());
  EXPECT_FALSE(LimitLineWalk({}, false).Usable());
}

// A result file with the rows' swept levels and a reference line, compared with a margin.
TEST_F(EmcRunTest, ComparisonFlagsTheFileWithTheLevelMargin) {
  // One comparison over a written result file; the line's points come from `points`, the rows are
  // fixed.
  struct Case {
    const char* name;
    float levelDist;
    uint8_t reference;  // 0 the peak line, 1 the average line
    int points;         // of the reference line
    // -1000 marks a row that was left uncompared: the 45 MHz row lies beyond the line's last point
    // at 40 MHz.
    std::vector<double> flags;  // per row: 30, 35, 40, 45 MHz
  };
  // Swept levels -80, -72, -66, -60; peak line -70 from 30 to 40 MHz; average line -80.
  const Case cases[] = {
      {"no margin", 0, 0, 2, {0, 0, 1, -1000}},
      {"a margin of -6 dB flags 6 dB below the line", -6, 0, 2, {0, 1, 1, -1000}},
      {"a positive margin", 5, 0, 2, {0, 0, 0, -1000}},
      {"the average line", 0, 1, 2, {1, 1, 1, -1000}},
      {"a line of one point compares nothing", 0, 0, 1, {-1000, -1000, -1000, -1000}},
  };
  // Worked trace for the peak line at -70: the threshold is line plus margin. With no margin, -66
  // ≥ -70 flags 40 MHz. A margin of -6 gives -76, which also flags -72. A margin of +5 gives -65,
  // which flags nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TraceStore.MeasFilePath = Path("compare.emc");
    ASSERT_TRUE(CreateMeasurementFile());
    {
      platform::Database db;
      ASSERT_TRUE(db.Open(Path("compare.emc")));
      platform::Recordset rs;
      ASSERT_TRUE(rs.Open(db, QStringLiteral("select * from limitlines")));
      for (int k = 0; k < c.points; ++k) {
        ASSERT_TRUE(rs.AddNew());
        // k = 0 and 1 give points at 30 and 40 MHz; with one point only 30 MHz exists.
        ASSERT_TRUE(rs.SetField(QStringLiteral("maxfreq"), 30 + 10 * k));
        ASSERT_TRUE(rs.SetField(QStringLiteral("Maxhold_dBmW"), -70));
        ASSERT_TRUE(rs.SetField(QStringLiteral("avefreq"), 30 + 10 * k));
        ASSERT_TRUE(rs.SetField(QStringLiteral("Average_dBmW"), -80));
        ASSERT_TRUE(rs.Update());
      }
      ASSERT_TRUE(rs.Open(db, QStringLiteral("select * from measurement")));
      const float levels[] = {-80, -72, -66, -60};
      for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(rs.AddNew());
        ASSERT_TRUE(rs.SetField(QStringLiteral("Frequency"), 30 + 5 * k));
        ASSERT_TRUE(rs.SetField(QStringLiteral("memory_dBmW"), levels[k]));
        // The comparison writes its flags into Sample_dBmW. The -1000 preset is what stays on rows
        // it leaves uncompared.
        ASSERT_TRUE(rs.SetField(QStringLiteral("Sample_dBmW"), -1000));
        ASSERT_TRUE(rs.Update());
      }
    }
    TestDefinition.LevelDist = c.levelDist;
    TestDefinition.LimitReference = c.reference;
    EXPECT_TRUE(CompareWithLimitLine());
    std::vector<double> flags;
    // A null sample reads as -1, which no case expects, so a missing flag fails the check.
    for (const ResultRow& r : Rows(QStringLiteral("compare.emc"))) flags.push_back(r.sample.value_or(-1));
    EXPECT_EQ(flags, c.flags);
  }
}
