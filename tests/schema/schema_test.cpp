// The main database as the build makes it from data/default.sql: tables, column types and
// the starter rows a fresh installation works with.
#include "support/test_paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Row = std::vector<std::string>;  // NULL reads as "<null>"

// Fixture that gives each test its own database file in a temporary directory, built by running
// the whole script, and two readers over it: Query returns every cell as text and Numbers returns
// every cell as a double.
class SchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QFile file(SourcePath("data/default.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Run the script the way the build does: all of it in one transaction.
    const std::string script = "BEGIN;\n" + file.readAll().toStdString() + "\nCOMMIT;";
    const std::string path = dir_.filePath("default.mdb").toStdString();
    ASSERT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases SQLite's buffer, so the assertion below
    // can still print it.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }
  // sqlite3_close accepts a null handle as a no-op, so this is harmless when SetUp failed before
  // the open.
  void TearDown() override { sqlite3_close(db_); }

  // Reads each cell as SQLite's text form. A SQL NULL yields no text pointer and becomes "<null>",
  // so an integer 107 compares as "107". A failed prepare is reported without stopping the test:
  // stmt stays null, the loop is skipped, and an empty result comes back.
  std::vector<Row> Query(const std::string& sql) {
    std::vector<Row> rows;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
      Row row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const auto* text = sqlite3_column_text(stmt, i);
        row.push_back(text ? reinterpret_cast<const char*>(text) : "<null>");
      }
      rows.push_back(row);
    }
    // sqlite3_finalize accepts a null statement, so the failed-prepare path reaches this line
    // safely.
    sqlite3_finalize(stmt);
    return rows;
  }

  // Same walk as Query, but through sqlite3_column_double. SQLite converts each cell, so a NULL
  // reads as 0.0 and cannot be told apart from a stored zero.
  std::vector<std::vector<double>> Numbers(const std::string& sql) {
    std::vector<std::vector<double>> rows;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
      std::vector<double> row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) row.push_back(sqlite3_column_double(stmt, i));
      rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rows;
  }

  // Expects exactly one row. With no row or no column it returns -99999 instead of indexing an
  // empty vector, so the caller's comparison fails visibly.
  double Number(const std::string& sql) {
    const auto rows = Numbers(sql);
    EXPECT_EQ(rows.size(), 1u) << sql;
    return rows.empty() || rows[0].empty() ? -99999 : rows[0][0];
  }

  // Removed together with the database file when the fixture is destroyed; TearDown has already
  // closed db_ by then.
  QTemporaryDir dir_;
  sqlite3* db_ = nullptr;
};

// Every table with its columns in order and their declared types.
const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> kTables = {
    {"version", {{"versionnr", "SINGLE"}}},
    {"qpeak", {{"tauf-30", "SINGLE"}, {"tauf-1000", "SINGLE"}, {"tent-30", "SINGLE"}, {"tent-1000", "SINGLE"}}},
    {"unit", {{"unitname", "TEXT(20)"}, {"unitoffset", "SINGLE"}}},
    {"settings",
     {{"name", "TEXT(81)"},       {"centerfreq", "SINGLE"},   {"reflevel", "SINGLE"},   {"attenuator", "SINGLE"},
      {"bandwith", "SHORT"},      {"videofilter", "BYTE"},    {"span", "SHORT"},        {"unit", "TEXT(20)"},
      {"correctionon", "BYTE"},   {"configname", "TEXT(80)"}, {"readmode", "BYTE"},     {"viewsample", "BYTE"},
      {"viewaverage", "BYTE"},    {"viewmaxhold", "BYTE"},    {"viewb", "BYTE"},        {"viewab", "BYTE"},
      {"viewlimitmax", "BYTE"},   {"viewlimitave", "BYTE"},   {"averagename", "LONG"},  {"maxholdname", "LONG"},
      {"tgon", "BYTE"},           {"tglevel", "SINGLE"},      {"calc", "BYTE"}}},
    {"LimitHead",
     {{"limitnr", "LONG"}, {"limitname", "TEXT(80)"}, {"limunit", "TEXT(20)"}, {"loga", "BOOLEAN"},
      {"Distance", "SINGLE"}, {"Radiated", "BOOLEAN"}, {"Memo", "MEMO"}, {"dat", "TEXT(50)"}, {"tim", "TEXT(50)"}}},
    {"LimitDef", {{"limitnr", "LONG"}, {"frequency", "SINGLE"}, {"level_dbmw", "SINGLE"}}},
    {"losHead",
     {{"losnr", "LONG"}, {"losname", "TEXT(80)"}, {"lostyp", "SHORT"}, {"Distance", "SINGLE"}, {"Memo", "MEMO"},
      {"dat", "TEXT(50)"}, {"tim", "TEXT(50)"}}},
    {"losdef", {{"losnr", "LONG"}, {"frequency", "SINGLE"}, {"level_dbmw", "SINGLE"}}},
    {"MeasureCount", {{"limitnr", "LONG"}, {"losnr", "LONG"}}},
    {"config",
     {{"configname", "TEXT(80)"}, {"devicea", "LONG"}, {"deviceb", "LONG"}, {"devicec", "LONG"},
      {"deviced", "LONG"}, {"devicee", "LONG"}}},
    {"test",
     {{"name", "TEXT(80)"},     {"config", "TEXT(80)"},  {"peak", "LONG"},        {"average", "LONG"},
      {"peakdet", "SHORT"},     {"avdet", "BOOLEAN"},    {"rbw", "SHORT"},        {"ref", "SINGLE"},
      {"unit", "TEXT(20)"},     {"atten", "SINGLE"},     {"horizontal", "BOOLEAN"}, {"vertical", "BOOLEAN"},
      {"mode", "SHORT"},        {"leveldist", "SINGLE"}, {"meastime", "SHORT"},   {"limitbezug", "SHORT"},
      {"startfreq", "SINGLE"},  {"stopfreq", "SINGLE"},  {"ambient", "BOOLEAN"}}},
};

// The number of tables in sqlite_master must match kTables. Then each table's columns must appear
// in declaration order with the declared type text exactly as written. An ASSERT on the column
// count returns from the whole test, so the tables after a mismatch are not checked.
TEST_F(SchemaTest, EveryTableHasItsColumnsWithTheirTypes) {
  const auto tables = Query("select name from sqlite_master where type = 'table' order by name");
  EXPECT_EQ(tables.size(), kTables.size());
  for (const auto& [table, columns] : kTables) {
    SCOPED_TRACE(table);
    // The table name is pasted into the SQL text; every name comes from kTables.
    const auto info = Query("select name, type from pragma_table_info('" + table + "')");
    ASSERT_EQ(info.size(), columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
      EXPECT_EQ(info[i][0], columns[i].first);
      EXPECT_EQ(info[i][1], columns[i].second) << columns[i].first;
    }
  }
}

TEST_F(SchemaTest, SingleColumnsHoldExact32BitFloats) {
  // A frequency looked up as a 32-bit float must equal the stored value exactly.
  for (const auto& [table, columns] : kTables) {
    for (const auto& [column, type] : columns) {
      if (type != "SINGLE") continue;
      // Both names are double-quoted, because columns such as tauf-30 contain a hyphen and would
      // otherwise parse as a subtraction.
      for (const auto& row : Numbers("select \"" + column + "\" from \"" + table + "\"")) {
        EXPECT_EQ(row[0], static_cast<double>(static_cast<float>(row[0]))) << table << "." << column;
      }
    }
  }
}

TEST_F(SchemaTest, ReadOnlyTablesHoldVersionQuasiPeakConstantsAndUnits) {
  // The comparison is made after narrowing to float, so a stored 1.1 and a stored float(1.1) both
  // pass.
  EXPECT_EQ(static_cast<float>(Number("select max(versionnr) from version")), 1.1f);
  EXPECT_EQ(Numbers("select \"tauf-30\", \"tauf-1000\", \"tent-30\", \"tent-1000\" from qpeak"),
            (std::vector<std::vector<double>>{{1, 1, 160, 550}}));
  // Ordering by offset makes the expected list deterministic: dBmW at 0 comes first, dBµV at 107
  // second.
  EXPECT_EQ(Query("select unitname, unitoffset from unit order by unitoffset"),
            (std::vector<Row>{{"dBmW", "0"}, {"dBµV", "107"}}));
}

// Each line is listed in dBµV and must be stored 107 lower, in dBmW. The head row must carry the
// log flag and the distance. Frequencies like 230.001f are float literals so that they equal the
// float-exact values the SINGLE test demands.
TEST_F(SchemaTest, LimitLinesAreStoredInDbmW) {
  struct Line {
    std::string name;
    bool log;
    double distance;
    std::vector<std::pair<double, double>> points;  // MHz, dBµV or dBµV/m
  };
  const std::vector<Line> lines = {
      {"CISPR 32 B radiated QP 10 m", false, 10, {{30, 30}, {230, 30}, {230.001f, 37}, {1000, 37}}},
      {"CISPR 32 B radiated QP 3 m", false, 3, {{30, 40}, {230, 40}, {230.001f, 47}, {1000, 47}}},
      {"CISPR 32 B conducted QP", true, 0, {{0.15f, 66}, {0.5, 56}, {5, 56}, {5.001f, 60}, {30, 60}}},
      {"CISPR 32 B conducted AV", true, 0, {{0.15f, 56}, {0.5, 46}, {5, 46}, {5.001f, 50}, {30, 50}}},
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(line.name);
    // The line name is matched exactly; a missing or duplicated head row stops this line's checks
    // through the ASSERT below.
    const auto head = Numbers("select limitnr, loga, Distance from LimitHead where limitname = '" + line.name + "'");
    ASSERT_EQ(head.size(), 1u);
    // A BOOLEAN true is stored as -1 and false as 0.
    EXPECT_EQ(head[0][1], line.log ? -1 : 0);
    EXPECT_EQ(head[0][2], line.distance);
    const auto points = Numbers("select frequency, level_dbmw from LimitDef where limitnr = " +
                                std::to_string(static_cast<long>(head[0][0])) + " order by frequency");
    ASSERT_EQ(points.size(), line.points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(points[i][0], line.points[i].first);
      // For example, the conducted QP start 66 dBµV must be stored as 66 - 107 = -41 dBmW.
      EXPECT_EQ(points[i][1], line.points[i].second - 107);
    }
  }
}

TEST_F(SchemaTest, NumbersReferencesAndCountersAgree) {
  // Counters equal the highest numbers given out; no definition has number 0 or a duplicate.
  EXPECT_EQ(Numbers("select limitnr, losnr from MeasureCount"),
            (std::vector<std::vector<double>>{{Number("select max(limitnr) from LimitHead"),
                                               Number("select max(losnr) from losHead")}}));
  // Numbers are positive and unique within LimitHead and within losHead; each check counts the
  // violations and expects 0.
  EXPECT_EQ(Number("select count(*) from LimitHead where limitnr < 1"), 0);
  EXPECT_EQ(Number("select count(*) from losHead where losnr < 1"), 0);
  EXPECT_EQ(Number("select count(*) - count(distinct limitnr) from LimitHead"), 0);
  EXPECT_EQ(Number("select count(*) - count(distinct losnr) from losHead"), 0);
  // Every point belongs to a definition, and no definition has two points at one frequency.
  EXPECT_EQ(Number("select count(*) from LimitDef where limitnr not in (select limitnr from LimitHead)"), 0);
  EXPECT_EQ(Number("select count(*) from losdef where losnr not in (select losnr from losHead)"), 0);
  // Groups the points by definition and frequency and counts the groups that have more than one
  // row.
  EXPECT_EQ(Number("select count(*) from (select 1 from LimitDef group by limitnr, frequency having count(*) > 1)"), 0);
  EXPECT_EQ(Number("select count(*) from (select 1 from losdef group by losnr, frequency having count(*) > 1)"), 0);

  // The chain: an antenna with its distance in position A, loss or gain components after it.
  EXPECT_EQ(Numbers("select h.lostyp, h.Distance from config c join losHead h on h.losnr = c.devicea"),
            (std::vector<std::vector<double>>{{0, 3}}));
  // In slots B to E, a reference of 1 or more must name a losHead row whose lostyp is above 0. A
  // slot holding 0 is ignored because of the >= 1 filter.
  for (const char* device : {"deviceb", "devicec", "deviced", "devicee"}) {
    EXPECT_EQ(Number(std::string("select count(*) from config c where c.") + device + " >= 1 and not exists " +
                     "(select 1 from losHead h where h.losnr = c." + device + " and h.lostyp > 0)"),
              0)
        << device;
  }

  // One test per run mode, each referring to rows that exist.
  EXPECT_EQ(Numbers("select mode from test order by mode"), (std::vector<std::vector<double>>{{0}, {1}}));
  // Counts the tests whose config or unit has no matching row, whose peak limit is missing, or
  // whose nonzero average limit is missing. An average of 0 means no average line and is not
  // looked up.
  EXPECT_EQ(Number("select count(*) from test t where "
                   "not exists (select 1 from config c where c.configname = t.config) or "
                   "not exists (select 1 from unit u where u.unitname = t.unit) or "
                   "not exists (select 1 from LimitHead l where l.limitnr = t.peak) or "
                   "(t.average <> 0 and not exists (select 1 from LimitHead l where l.limitnr = t.average))"),
            0);
}

}  // namespace
