// Runs compared with their reference limit line: a sloped line interpolated by the log flag of
// the line the test compares with, and rows beyond either end of the line, which are never
// candidates and never measured.
#include <algorithm>
#include <string>

#include "emc_run_fixture.h"
#include "support/run_sql.h"

namespace {

// A sweep-and-step test of 30 to 40 MHz at 400 kHz (rows every 0.2 MHz) against limit line 8.
TestRow SweepRow(const char* name) {
  return {.name = QString::fromLatin1(name), .rbw = 0, .start = 30, .stop = 40, .peakLimit = 8};
}

// The frequencies the candidate measurement tuned to: the "#cf" settings from its "#es1" to the
// "#es0" of the run's clean-up.
std::vector<double> TunedCandidates(const std::vector<std::string>& lines) {
  const auto es1 = std::find(lines.rbegin(), lines.rend(), "#es1");
  std::vector<double> tuned;
  for (auto it = es1.base(); it != lines.end() && *it != "#es0"; ++it)
    if (it->size() > 3 && it->rfind("#cf", 0) == 0) tuned.push_back(std::stod(it->substr(3)));
  return tuned;
}

}  // namespace

class ReferenceLineRunTest : public EmcRunTest {
 protected:
  // Runs the test row against a unit with these carriers; its result rows.
  std::vector<ResultRow> Run(const TestRow& row, std::vector<emulator::Carrier> carriers) {
    emulator::AnalyzerConfig config = SiteUnit();
    config.spectrum.carriers = std::move(carriers);
    return RunTestRow(row, std::move(config));
  }
};

// A line falling from -60 dBmW at 30 MHz to -90 dBmW at 40 MHz lies at -76.08 dBmW at 35 MHz on
// the logarithmic frequency axis and at -75 dBmW on the linear one: the swept -75.6 dBmW there
// reach it only when the line is logarithmic. The test's peak line and its average line hold the
// same points; the flag of the one it compares with decides, whatever the other's says.
TEST_F(ReferenceLineRunTest, TheReferenceLineIsInterpolatedByItsOwnLogFlag) {
  AddLimitLine(8, {{30, -60}, {40, -90}});
  AddLimitLine(9, {{30, -60}, {40, -90}});
  struct Case {
    const char* name;
    int reference;  // limitbezug: 0 the peak line (8), 1 the average line (9)
    bool peakLog, averageLog;
    bool candidate;  // the row of 35 MHz
  };
  const Case cases[] = {
      {"logarithmic peak line", 0, true, false, true},
      {"linear peak line", 0, false, true, false},
      {"logarithmic average line", 1, false, true, true},
      {"linear average line", 1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TestRow row = SweepRow(c.name);
    AddTestRow(row);
    ASSERT_TRUE(RunSql(Path("default.mdb"),
                       QStringLiteral("UPDATE test SET average = 9, limitbezug = %1 WHERE name = '%2';"
                                      "UPDATE LimitHead SET loga = %3 WHERE limitnr = 8;"
                                      "UPDATE LimitHead SET loga = %4 WHERE limitnr = 9;")
                           .arg(c.reference)
                           .arg(row.name)
                           .arg(c.peakLog ? -1 : 0)
                           .arg(c.averageLog ? -1 : 0)));
    const std::vector<ResultRow> rows = Run(row, {{.freqMHz = 35, .levelDbm = -75.6}});
    ASSERT_EQ(rows.size(), 51u);
    const ResultRow* at35 = RowAt(rows, 35);
    ASSERT_NE(at35, nullptr);
    EXPECT_NEAR(at35->memory.value_or(0), -75.6, 0.01);
    EXPECT_EQ(at35->sample, c.candidate ? 1 : 0);
    if (c.candidate) {
      EXPECT_EQ(at35->hMaxhold, -76);  // measured as the candidate, a peak in whole dB
      EXPECT_EQ(TunedCandidates(Lines()), std::vector<double>{35});
    } else {
      EXPECT_EQ(at35->maxhold, -1000);
      EXPECT_TRUE(TunedCandidates(Lines()).empty());
    }
    for (const ResultRow& r : rows) {
      if (r.frequency != at35->frequency) {
        EXPECT_EQ(r.sample, 0) << r.frequency;
      }
    }
    Unplug();
  }
}

// A line that ends before the test's stop, or starts after its start: the rows beyond its last
// point are not compared (their flag stays -1000), those below its first are no candidates, and
// neither is measured, although a carrier there stands far above the line's level. A carrier
// within the line is measured as usual.
TEST_F(ReferenceLineRunTest, RowsBeyondTheEndsOfTheLineAreNeverCandidates) {
  struct Case {
    const char* name;
    float from, to;  // the line, at -77 dBmW
    double inside, outside;  // carriers at -60 dBm
  };
  const Case cases[] = {
      {"a line ending at 34 MHz", 30, 34, 33, 37},
      {"a line starting at 32 MHz", 32, 40, 35, 31},
  };
  int nr = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddLimitLine(++nr, {{c.from, -77}, {c.to, -77}});
    TestRow row = SweepRow(c.name);
    row.peakLimit = nr;
    AddTestRow(row);
    const std::vector<ResultRow> rows =
        Run(row, {{.freqMHz = c.inside, .levelDbm = -60}, {.freqMHz = c.outside, .levelDbm = -60}});
    ASSERT_EQ(rows.size(), 51u);
    const ResultRow* inside = RowAt(rows, c.inside);
    const ResultRow* outside = RowAt(rows, c.outside);
    ASSERT_TRUE(inside && outside);
    EXPECT_EQ(inside->sample, 1);
    EXPECT_EQ(inside->hMaxhold, -60);
    EXPECT_NEAR(outside->memory.value_or(0), -60, 0.01);  // swept like any other row
    for (const ResultRow& r : rows) {
      SCOPED_TRACE(r.frequency);
      if (r.frequency > c.to + 1e-4) {
        EXPECT_EQ(r.sample, -1000);
      } else if (r.frequency < c.from - 1e-4) {
        EXPECT_EQ(r.sample, 0);
      }
      if (r.sample != 1) {
        EXPECT_EQ(r.maxhold, -1000);
        EXPECT_FALSE(r.hMaxhold.has_value());
      }
    }
    const std::vector<double> tuned = TunedCandidates(Lines());
    ASSERT_FALSE(tuned.empty());
    for (const double f : tuned) {
      EXPECT_GE(f, c.from);
      EXPECT_LE(f, c.to);
    }
    Unplug();
  }
}
