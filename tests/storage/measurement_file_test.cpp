/*
 * Tests the writing of measurement and EMC result files from the shared trace, analyzer, display,
 * limit and correction records. The fixture opens a main database holding two limit lines and
 * points the measurement path at a file in the test folder. The tests call
 * `CreateMeasurementFile`, `WriteMeasurementFile`, `SaveMeasurementFile`,
 * `WriteEmcFileSettingsAsStored` or `WriteFileGraphRange`, then reopen the file through `Rows` and
 * check the stored columns and rows. A write is expected to close its connections again. A failed
 * write is expected to leave no partial rows, and a failed save to leave the previous file
 * untouched and no extra file behind.
 */
#include <QDir>
#include <QFile>
#include <functional>
#include <optional>
#include <vector>

#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/emc_result_file.h"
#include "storage/limit_line_copy.h"
#include "storage/measurement_file.h"
#include "storage/storage_fixture.h"
#include "support/file_size_limit.h"
#include "support/held_database.h"
#include "support/result_file_header.h"

using platform::FieldDef;
using platform::FieldType;

namespace {

// Limit line 11: 3 points, line 12: 5 points, inserted out of frequency order.
const QString kLimitLines = QStringLiteral(
    "INSERT INTO LimitDef VALUES (11, 300, -40);"
    "INSERT INTO LimitDef VALUES (11, 30, -50);"
    "INSERT INTO LimitDef VALUES (11, 100, -45);"
    "INSERT INTO LimitDef VALUES (12, 1000, -20);"
    "INSERT INTO LimitDef VALUES (12, 30, -30);"
    "INSERT INTO LimitDef VALUES (12, 230, -27);"
    "INSERT INTO LimitDef VALUES (12, 88, -29);"
    "INSERT INTO LimitDef VALUES (12, 500, -25);");
const std::vector<float> kLine1Freqs = {30, 100, 300};
const std::vector<float> kLine2Freqs = {30, 88, 230, 500, 1000};

// Every test starts with default.mdb as the open main database and sweep.mes as the measurement
// path.
class MeasurementFileTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    UseMainDatabase(MakeMainDatabase("default.mdb", kLimitLines));
    file = Path("sweep.mes");
    TraceStore.MeasFilePath = file;
  }

  // All rows of a table of the file, in table order.
  platform::Recordset Rows(const QString& table) {
    // The connection is kept in reader so it stays open while the returned recordset is read. Each
    // call replaces it, which closes the one opened before.
    platform::Recordset rs;
    reader = std::make_unique<platform::Database>();
    EXPECT_TRUE(reader->Open(file, true));
    EXPECT_TRUE(rs.Open(*reader, "select * from " + table));
    return rs;
  }

  QString file;
  std::unique_ptr<platform::Database> reader;
};

// Builds the expected column list for a table made only of Single columns.
QList<FieldDef> Singles(const QStringList& names) {
  QList<FieldDef> fields;
  for (const QString& name : names) fields.append({name, FieldType::Single, 0});
  return fields;
}

// Compares name, type and width column by column, in order, after checking that the counts match.
void ExpectColumns(const QList<FieldDef>& actual, const QList<FieldDef>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name.toStdString());
    EXPECT_EQ(actual[i].name, expected[i].name);
    EXPECT_EQ(actual[i].type, expected[i].type);
    EXPECT_EQ(actual[i].width, expected[i].width);
  }
}

}  // namespace

// Creating the file replaces an existing one: afterwards it has exactly the three tables and no
// rows, so the old Measurement row is gone.
TEST_F(MeasurementFileTest, CreatesTheThreeEmptyTablesWithTheirColumns) {
  // An old file of the same name is replaced, and the path is used without its filling blanks.
  ASSERT_TRUE(RunSql(file, "CREATE TABLE Measurement (Frequency SINGLE); INSERT INTO Measurement VALUES (1);"));
  // The path field is padded to 200 characters; creation has to use the path without the padding
  // to land on the same file.
  ASSERT_EQ(TraceStore.MeasFilePath.Padded().size(), 200);
  ASSERT_TRUE(CreateMeasurementFile());

  platform::Database db;
  ASSERT_TRUE(db.Open(file));
  EXPECT_EQ(db.TableNames(), (QStringList{"Measurement", "Limitlines", "Settings"}));
  ExpectColumns(db.Columns("Measurement"),
                Singles({"Frequency", "Sample_dBmW", "Average_dBmW", "Maxhold_dBmW", "QPeak_dBmW", "memory_dBmW",
                         "Ambient_H_dBmW", "Ambient_V_dBmW", "H_Average_dBmW", "H_Maxhold_dBmW", "H_QPeak_dBmW",
                         "V_Average_dBmW", "V_Maxhold_dBmW", "V_QPeak_dBmW"}));
  ExpectColumns(db.Columns("Limitlines"), Singles({"avefreq", "Average_dBmW", "maxfreq", "Maxhold_dBmW"}));
  ExpectColumns(db.Columns("Settings"),
                {{"Vernr", FieldType::Short, 0},       {"dat", FieldType::DateTime, 0},
                 {"centerfreq", FieldType::Single, 0}, {"reflevel", FieldType::Single, 0},
                 {"attenuator", FieldType::Single, 0}, {"bandwith", FieldType::Short, 0},
                 {"videofilter", FieldType::Byte, 0},  {"span", FieldType::Short, 0},
                 {"unit", FieldType::Text, 20},        {"correctionon", FieldType::Byte, 0},
                 {"configname", FieldType::Text, 80},  {"readmode", FieldType::Byte, 0},
                 {"viewsample", FieldType::Byte, 0},   {"viewaverage", FieldType::Byte, 0},
                 {"viewmaxhold", FieldType::Byte, 0},  {"viewb", FieldType::Byte, 0},
                 {"viewqpeak", FieldType::Byte, 0},    {"viewlimitmax", FieldType::Byte, 0},
                 {"viewlimitave", FieldType::Byte, 0}, {"averagename", FieldType::Text, 80},
                 {"maxholdname", FieldType::Text, 80}, {"tgon", FieldType::Byte, 0},
                 {"tglevel", FieldType::Single, 0},    {"Mode", FieldType::Byte, 0},
                 {"viewab", FieldType::Byte, 0},       {"lmaxdist", FieldType::Byte, 0},
                 {"lavedist", FieldType::Byte, 0},     {"lmaxlog", FieldType::Boolean, 0},
                 {"lavelog", FieldType::Boolean, 0},   {"configdist", FieldType::Byte, 0},
                 {"grafikmin", FieldType::Short, 0},   {"grafikmax", FieldType::Short, 0},
                 {"note", FieldType::Memo, 0},         {"headline", FieldType::Text, 80},
                 {"Ambient", FieldType::Byte, 0}});
  // Every table, including Settings, starts empty.
  for (const QString& table : db.TableNames()) {
    platform::Recordset rs;
    ASSERT_TRUE(rs.Open(db, table));
    EXPECT_EQ(rs.RecordCount(), 0) << table.toStdString();
  }
}

// A failed create returns false, makes no file, and leaves whatever stood at the path in place.
TEST_F(MeasurementFileTest, CreationFailuresLeaveNothingAndWriteNothing) {
  // A folder that does not exist.
  TraceStore.MeasFilePath = Path("missing/sweep.mes");
  EXPECT_FALSE(CreateMeasurementFile());
  EXPECT_FALSE(QFile::exists(Path("missing/sweep.mes")));

  // Something at the path that cannot be deleted stays as it was.
  ASSERT_TRUE(QDir(dir.path()).mkpath("taken.mes/inside"));
  TraceStore.MeasFilePath = Path("taken.mes");
  EXPECT_FALSE(CreateMeasurementFile());
  EXPECT_TRUE(QDir(Path("taken.mes/inside")).exists());
  // Writing also fails when no file was created.
  EXPECT_FALSE(WriteMeasurementFile());
}

// One Measurement row is written per trace point. Frequencies are spread evenly from start to
// stop, and levels are the trace values divided by 2.5. For example -187 gives -74.8, and row 0
// reads element 1.
TEST_F(MeasurementFileTest, WritesOneRowPerPointOfTheLiveTraces) {
  DisplayState.StartFreq = 0;
  DisplayState.StopFreq = 1000;
  // Trace elements start at index 1, so row k holds element k + 1.
  for (int i = 1; i <= 2001; ++i) {
    TraceStore.SampleTrace[i] = int16_t(-i % 250);
    TraceStore.AverageTrace[i] = int16_t(i % 100);
    TraceStore.MaxHoldTrace[i] = int16_t(-187);
  }
  TraceStore.SampleTrace[1] = -187;
  ASSERT_TRUE(CreateMeasurementFile());
  // After the write, the file connection, its recordset and the scratch recordset are all closed.
  ASSERT_TRUE(WriteMeasurementFile());
  EXPECT_FALSE(DatabaseState.MeasFileDb);
  EXPECT_FALSE(DatabaseState.MeasFileRs);
  EXPECT_FALSE(DatabaseState.ScratchRs);

  platform::Recordset rows = Rows("measurement");
  // TracePoints is left as the fixture sets it, and this test expects 2001 rows.
  ASSERT_EQ(rows.RecordCount(), 2001);
  for (int row = 0; row < 2001; ++row) {
    SCOPED_TRACE(row);
    const int i = row + 1;
    // 2001 points from 0 to 1000 give a step of 1000 / 2000 = 0.5.
    ASSERT_EQ(rows.Value(row, "Frequency").toFloat(), float(row * 0.5));
    ASSERT_EQ(rows.Value(row, "Sample_dBmW").toFloat(), float(TraceStore.SampleTrace[i] / 2.5));
    ASSERT_EQ(rows.Value(row, "Average_dBmW").toFloat(), float(TraceStore.AverageTrace[i] / 2.5));
    ASSERT_EQ(rows.Value(row, "Maxhold_dBmW").toFloat(), -74.8f);
    // memory_dBmW and QPeak_dBmW are stored as 0, while the ambient and H/V columns stay empty.
    ASSERT_EQ(rows.Value(row, "memory_dBmW").toFloat(), 0.0f);
    ASSERT_TRUE(rows.Value(row, "memory_dBmW").isValid());
    ASSERT_EQ(rows.Value(row, "QPeak_dBmW").toFloat(), 0.0f);
    for (const char* empty : {"Ambient_H_dBmW", "Ambient_V_dBmW", "H_Average_dBmW", "H_Maxhold_dBmW", "H_QPeak_dBmW",
                              "V_Average_dBmW", "V_Maxhold_dBmW", "V_QPeak_dBmW"})
      ASSERT_FALSE(rows.Value(row, empty).isValid()) << empty;
  }
  EXPECT_EQ(rows.Value(0, "Sample_dBmW").toFloat(), -74.8f);
  EXPECT_EQ(rows.Value(2000, "Frequency").toFloat(), 1000.0f);
}

// Covers edge point counts: a single point sits at the start frequency, and zero or negative
// counts write no rows. Past trace element 2048 a row is still written, but without a Sample
// level.
TEST_F(MeasurementFileTest, PointCountsAtTheEdges) {
  struct Case {
    int points;
    float start, stop;
    std::vector<float> frequencies;  // of the first rows
    int rowsWithLevels;
  };
  // The last case has 2050 points over 0 to 2049, a 1-unit step. Rows 2048 and 2049 would need
  // elements 2049 and 2050, so they have no level.
  const std::vector<Case> cases = {
      {1, 100, 200, {100}, 1},        // one point stands at the start frequency
      {2, 100, 200, {100, 200}, 2},
      {0, 0, 1000, {}, 0},
      {-5, 0, 1000, {}, 0},
      {2050, 0, 2049, {0, 1, 2}, 2048},  // no trace element past 2048
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    TraceStore.TracePoints = c.points;
    DisplayState.StartFreq = c.start;
    DisplayState.StopFreq = c.stop;
    // -25 divided by 2.5 gives -10 in every row that has a level.
    TraceStore.SampleTrace.fill(-25);
    ASSERT_TRUE(CreateMeasurementFile());
    ASSERT_TRUE(WriteMeasurementFile());
    platform::Recordset rows = Rows("measurement");
    ASSERT_EQ(rows.RecordCount(), std::max(c.points, 0));
    for (size_t k = 0; k < c.frequencies.size(); ++k) EXPECT_EQ(rows.Value(int(k), "Frequency").toFloat(), c.frequencies[k]);
    int withLevels = 0;
    for (int row = 0; row < rows.RecordCount(); ++row) {
      if (rows.Value(row, "Sample_dBmW").isValid()) ++withLevels;
      EXPECT_EQ(rows.Value(row, "QPeak_dBmW").toFloat(), 0.0f);
    }
    EXPECT_EQ(withLevels, c.rowsWithLevels);
    // With more than one point, the last row lands exactly on the stop frequency.
    if (c.points > 1) {
      EXPECT_EQ(rows.Value(rows.RecordCount() - 1, "Frequency").toFloat(), c.stop);
    }
    EXPECT_EQ(Rows("settings").RecordCount(), 1);
  }
}

// Row k holds the k-th point of the average line and the k-th point of the max-hold line, each
// sorted by frequency. When the lines differ in length, the shorter one's columns are empty in the
// extra rows.
TEST_F(MeasurementFileTest, LimitLinesArePairedRowByRow) {
  struct Case {
    int average, max;
    std::vector<float> averageFreqs, maxFreqs;
  };
  const std::vector<Case> cases = {
      {11, 12, kLine1Freqs, kLine2Freqs}, {12, 11, kLine2Freqs, kLine1Freqs}, {0, 12, {}, kLine2Freqs},
      {11, 11, kLine1Freqs, kLine1Freqs}, {0, 0, {}, {}},                     {77, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.average << "/" << c.max);
    LimitSelection.AverageLimitNr = c.average;
    LimitSelection.MaxLimitNr = c.max;
    ASSERT_TRUE(CreateMeasurementFile());
    ASSERT_TRUE(WriteMeasurementFile());
    platform::Recordset rows = Rows("limitlines");
    // The row count is that of the longer line: 3 and 5 points give 5 rows.
    const size_t expected = std::max(c.averageFreqs.size(), c.maxFreqs.size());
    ASSERT_EQ(size_t(rows.RecordCount()), expected);
    for (size_t k = 0; k < expected; ++k) {
      const int row = int(k);
      if (k < c.averageFreqs.size()) {
        EXPECT_EQ(rows.Value(row, "avefreq").toFloat(), c.averageFreqs[k]);
        EXPECT_TRUE(rows.Value(row, "Average_dBmW").isValid());
      } else {
        EXPECT_FALSE(rows.Value(row, "avefreq").isValid());
        EXPECT_FALSE(rows.Value(row, "Average_dBmW").isValid());
      }
      if (k < c.maxFreqs.size()) {
        EXPECT_EQ(rows.Value(row, "maxfreq").toFloat(), c.maxFreqs[k]);
        EXPECT_TRUE(rows.Value(row, "Maxhold_dBmW").isValid());
      } else {
        EXPECT_FALSE(rows.Value(row, "maxfreq").isValid());
        EXPECT_FALSE(rows.Value(row, "Maxhold_dBmW").isValid());
      }
    }
  }
  // Levels travel with their points.
  LimitSelection.AverageLimitNr = 11;
  LimitSelection.MaxLimitNr = 12;
  ASSERT_TRUE(CreateMeasurementFile());
  ASSERT_TRUE(WriteMeasurementFile());
  platform::Recordset rows = Rows("limitlines");
  // Row 2 holds the third average point (300, -40) and row 1 the second max-hold point (88, -29),
  // so levels follow the sorted frequencies.
  EXPECT_EQ(rows.Value(2, "Average_dBmW").toFloat(), -40.0f);
  EXPECT_EQ(rows.Value(1, "Maxhold_dBmW").toFloat(), -29.0f);
}

// The single Settings row copies the current records. Numbers are rounded to the column type, and
// texts are padded to their column widths.
TEST_F(MeasurementFileTest, SettingsRowHoldsTheCurrentSettings) {
  AnalyzerSettings.CenterFreq = 433.92f;
  AnalyzerSettings.RefLevel = -20;
  AnalyzerSettings.Attenuator = 20;
  AnalyzerSettings.RbwKHz = 120;
  AnalyzerSettings.VideoFilter = 1;
  AnalyzerSettings.Span = 50;
  AnalyzerSettings.ReadMode = 3;
  AnalyzerSettings.TrackGenOn = 1;
  AnalyzerSettings.TrackGenLevel = -12.5f;
  CorrectionSetup.UnitName = "dBµV";
  CorrectionSetup.CorrectionOn = 1;
  CorrectionSetup.ConfigName = "Antenna 'A' [3m]";
  CorrectionSetup.ConfigDist = 2.5f;  // halves to even
  DisplayState.ViewAverage = 1;
  DisplayState.ViewB = 1;
  DisplayState.ViewAB = 1;
  DisplayState.ViewLimitAve = 1;
  LimitSelection.AverageLimitName = "EN 55022 B avg";
  LimitSelection.MaxLimitName = "EN 55022 B qp";
  LimitSelection.MaxLimitDist = 3;
  LimitSelection.AverageLimitDist = 300;  // no room in a byte
  LimitSelection.MaxLimitLog = -1;
  TraceStore.GrafikMin = -250;
  TraceStore.GrafikMax = 1000;
  TraceStore.Notes = "first line\r\nsecond line";
  TraceStore.Headline = "Lab 2";
  clock.Advance(3600);
  ASSERT_TRUE(CreateMeasurementFile());
  ASSERT_TRUE(WriteMeasurementFile());

  platform::Recordset row = Rows("settings");
  ASSERT_EQ(row.RecordCount(), 1);
  // Vernr 100 marks a measurement file. viewsample is 1 though the test never sets it.
  const std::vector<std::pair<const char*, QVariant>> expected = {
      {"Vernr", 100},         {"centerfreq", 433.92f}, {"reflevel", -20.0f},   {"attenuator", 20.0f},
      {"bandwith", 120},      {"videofilter", 1},      {"span", 50},           {"correctionon", 1},
      {"readmode", 3},        {"viewsample", 1},       {"viewaverage", 1},     {"viewmaxhold", 0},
      {"viewb", 1},           {"viewqpeak", 0},        {"viewlimitmax", 0},    {"viewlimitave", 1},
      {"tgon", 1},            {"tglevel", -12.5f},     {"Mode", kMeasModeAnalyzer},            {"viewab", 1},
      {"lmaxdist", 3},        {"lmaxlog", -1},         {"lavelog", 0},         {"configdist", 2},
      {"grafikmin", -250},    {"grafikmax", 1000},
  };
  for (const auto& [column, value] : expected)
    EXPECT_EQ(row.Field(column).toDouble(), value.toDouble()) << column;
  EXPECT_EQ(row.Field("dat").toDateTime(), clock.Now());
  // unit is padded to 20 characters: 4 characters of text plus 16 blanks.
  EXPECT_EQ(row.Field("unit").toString(), "dBµV" + QString(16, u' '));
  EXPECT_EQ(row.Field("configname").toString(), CorrectionSetup.ConfigName.Padded());
  EXPECT_EQ(row.Field("averagename").toString(), LimitSelection.AverageLimitName.Padded());
  EXPECT_EQ(row.Field("maxholdname").toString(), LimitSelection.MaxLimitName.Padded());
  EXPECT_EQ(row.Field("note").toString(), TraceStore.Notes.Padded());
  // The note is padded to 800 characters, including its line break.
  EXPECT_EQ(row.Field("note").toString().size(), 800);
  EXPECT_EQ(row.Field("headline").toString(), "Lab 2" + QString(75, u' '));
  // AverageLimitDist 300 does not fit a byte, so lavedist is left empty. Ambient is not written
  // for a measurement file.
  EXPECT_FALSE(row.Field("lavedist").isValid());
  EXPECT_FALSE(row.Field("Ambient").isValid());
}

// The write is one unit: a failure partway through removes the rows already added.
TEST_F(MeasurementFileTest, FailedWriteLeavesNoRows) {
  // Without a created file the write fails and does not create one.
  EXPECT_FALSE(WriteMeasurementFile());  // no file
  EXPECT_FALSE(QFile::exists(file));

  // A file without a Settings table: the measurement rows already added are rolled back.
  ASSERT_TRUE(CreateMeasurementFile());
  // Dropping Settings makes the last step of the write fail, after the measurement and limit rows
  // were added.
  ASSERT_TRUE(RunSql(file, "DROP TABLE Settings;"));
  LimitSelection.MaxLimitNr = 12;
  EXPECT_FALSE(WriteMeasurementFile());
  EXPECT_EQ(Rows("measurement").RecordCount(), 0);
  EXPECT_EQ(Rows("limitlines").RecordCount(), 0);

}

// A selected limit line that cannot be read: a measurement file is saved whole without its rows
// and the save gives the reason; a result file's header is not written, since the run compares
// against those rows.
TEST_F(MeasurementFileTest, ALimitLineThatCannotBeReadIsLeftOutOfASaveAndFailsAResultHeader) {
  TraceStore.TracePoints = 5;
  LimitSelection.AverageLimitNr = 11;
  LimitSelection.MaxLimitNr = 12;
  QString notRead = QStringLiteral("left from before");
  // On success the reason string is cleared, here from "left from before" to empty.
  ASSERT_TRUE(SaveMeasurementFile(file, &notRead));
  EXPECT_EQ(notRead, QString());
  ASSERT_EQ(Rows("limitlines").RecordCount(), 5);
  // Closes the test's own connection to the file before the next save replaces it.
  reader.reset();
  std::optional<HeldDatabase> held;
  // Shortens the wait for a locked database. The main database is reopened below so that its
  // connection waits just as briefly.
  const ShortBusyTimeout quick;
  UseMainDatabase(Path("default.mdb"));  // waits as briefly for a lock
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    std::function<bool(const QString&)> isReason;
  };
  // Three ways the limit points cannot be read: the main database is locked, it is not open, or
  // its LimitDef table is gone. Each case has a check that the returned reason names it.
  const std::vector<Case> cases = {
      {"the main database held by another program", [&] { held.emplace(Path("default.mdb")); },
       [](const QString& reason) { return platform::IsBusyError(reason); }},
      {"no main database", [] { DatabaseState.MainDb.reset(); },
       [](const QString& reason) { return reason == QStringLiteral("The main database is not open"); }},
      {"limitdef unreadable",
       [&] {
         ASSERT_TRUE(RunSql(Path("default.mdb"), "DROP TABLE LimitDef;"));
         UseMainDatabase(Path("default.mdb"));
       },
       [](const QString& reason) { return reason.contains(QStringLiteral("no such table")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case breaks the main database anew on top of the earlier cases. The file is still saved
    // whole, with 7 measurement rows and 1 settings row but no limit rows.
    c.breakIt();
    TraceStore.TracePoints = 7;
    notRead.clear();
    EXPECT_TRUE(SaveMeasurementFile(file, &notRead));
    EXPECT_TRUE(c.isReason(notRead)) << notRead.toStdString();
    EXPECT_EQ(Rows("measurement").RecordCount(), 7);
    EXPECT_EQ(Rows("settings").RecordCount(), 1);
    EXPECT_EQ(Rows("limitlines").RecordCount(), 0);
    // Releases the file and, in the first case, the lock before the next case.
    reader.reset();
    held.reset();
  }
}

// A limitdef point is copied as the file's Single columns hold it: a point whose frequency or
// level they cannot hold is left out, an empty frequency or level is copied empty in its row.
// Row k holds the k-th point copied. The EMC comparison counts only the points that hold both.
TEST_F(MeasurementFileTest, LimitPointsAreCopiedAsTheFileCanHoldThem) {
  ASSERT_TRUE(RunSql(Path("default.mdb"),
                     "INSERT INTO LimitDef VALUES (13, 10, -60); INSERT INTO LimitDef VALUES (13, 20, 'high');"
                     "INSERT INTO LimitDef VALUES (13, 25, 9e999); INSERT INTO LimitDef VALUES (13, 40, NULL);"
                     "INSERT INTO LimitDef VALUES (13, 50, 1e300); INSERT INTO LimitDef VALUES (13, 60, -50);"
                     "INSERT INTO LimitDef VALUES (14, NULL, -60); INSERT INTO LimitDef VALUES (14, 20, NULL);"
                     "INSERT INTO LimitDef VALUES (14, 30, -50);"));
  struct Cell {
    int row;
    const char* column;
    std::optional<double> value;  // nothing: empty
  };
  struct Case {
    const char* name;
    int32_t average;
    int32_t maxHold;
    std::vector<Cell> cells;
  };
  const Case cases[] = {
      {"values the columns cannot hold",
       13,
       11,
       {{0, "avefreq", 10},
        {0, "Average_dBmW", -60},
        {1, "avefreq", 40},
        {1, "Average_dBmW", std::nullopt},
        {2, "avefreq", 60},
        {2, "Maxhold_dBmW", -40}}},
      {"an empty frequency",
       0,
       14,
       {{0, "maxfreq", std::nullopt},
        {0, "Maxhold_dBmW", -60},
        {1, "maxfreq", 20},
        {1, "Maxhold_dBmW", std::nullopt},
        {2, "maxfreq", 30},
        {2, "Maxhold_dBmW", -50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LimitSelection.AverageLimitNr = c.average;
    LimitSelection.MaxLimitNr = c.maxHold;
    ASSERT_TRUE(SaveMeasurementFile(file));
    platform::Recordset rows = Rows("limitlines");
    ASSERT_EQ(rows.RecordCount(), 3);
    for (const Cell& cell : c.cells) {
      const QVariant stored = rows.Value(cell.row, cell.column);
      if (cell.value)
        EXPECT_EQ(stored.toDouble(), *cell.value) << cell.row << " " << cell.column;
      else
        EXPECT_TRUE(stored.isNull()) << cell.row << " " << cell.column;
    }
  }

  EXPECT_EQ(CountLimitPointsWithLevel(14), 1);
  EXPECT_EQ(CountLimitPointsWithLevel(11), 3);
  EXPECT_EQ(CountLimitPointsWithLevel(0), 0);
  DatabaseState.MainDb.reset();
  EXPECT_EQ(CountLimitPointsWithLevel(11), std::nullopt);
}

// EMC result files: the header row and the level range.

TEST_F(MeasurementFileTest, ResultFileHeader) {
  // EmcMode 5 is not one of the named EMC modes, and the file is still written with the
  // sweep-and-step measurement mode.
  struct Case {
    uint8_t emcMode;
    int mode;
  };
  for (const Case& c : std::vector<Case>{{kEmcModeStepped, kMeasModeStepped}, {kEmcModeSweepAndStep, kMeasModeSweepAndStep}, {5, kMeasModeSweepAndStep}}) {
    SCOPED_TRACE(int(c.emcMode));
    ResetRecords();
    UseMainDatabase(Path("default.mdb"));
    TraceStore.MeasFilePath = Path("run.emc");
    file = Path("run.emc");
    TestDefinition.TestName = "Test 1";
    TestDefinition.EmcMode = c.emcMode;
    TestDefinition.PeakOn = 1;
    TestDefinition.QuasiPeakOn = 1;
    TestDefinition.AverageOn = 0;
    TestDefinition.AmbientEnabled = 1;
    AnalyzerSettings.CenterFreq = 500;
    AnalyzerSettings.Span = 100;
    AnalyzerSettings.VideoFilter = 1;
    AnalyzerSettings.TrackGenLevel = -10;
    DisplayState.StartFreq = 30;
    LimitSelection.AverageLimitNr = 12;
    LimitSelection.MaxLimitNr = 11;
    LimitSelection.MaxLimitDist = 10;
    TraceStore.GrafikMin = 1000;
    TraceStore.GrafikMax = -1000;
    ASSERT_TRUE(CreateMeasurementFile());
    // The EMC header differs from a measurement file's Settings row: Vernr 101, the mode taken
    // from the test definition, and the test name in configname and headline.
    EXPECT_TRUE(WriteEmcFileSettingsAsStored());
    EXPECT_FALSE(DatabaseState.MeasFileDb);

    platform::Recordset row = Rows("settings");
    ASSERT_EQ(row.RecordCount(), 1);
    EXPECT_EQ(row.Field("Vernr").toInt(), 101);
    EXPECT_EQ(row.Field("Mode").toInt(), c.mode);
    // centerfreq holds the start frequency 30, not the CenterFreq 500 set above.
    EXPECT_EQ(row.Field("centerfreq").toFloat(), 30.0f);
    // configname is padded to 80 characters while headline holds the test name unpadded.
    EXPECT_EQ(row.Field("configname").toString(), "Test 1" + QString(74, u' '));
    EXPECT_EQ(row.Field("headline").toString(), "Test 1");
    EXPECT_EQ(row.Field("dat").toDateTime(), clock.Now());
    // These columns are stored as 0 even where the records set span 100, video filter 1, track
    // level -10 and the graph range 1000 / -1000.
    for (const char* zero : {"videofilter", "span", "readmode", "viewsample", "viewab", "tgon", "tglevel", "grafikmin",
                             "grafikmax", "viewaverage"})
      EXPECT_EQ(row.Field(zero).toDouble(), 0.0) << zero;
    EXPECT_EQ(row.Field("viewmaxhold").toInt(), 1);
    EXPECT_EQ(row.Field("viewqpeak").toInt(), 1);
    EXPECT_EQ(row.Field("Ambient").toInt(), 1);
    EXPECT_EQ(row.Field("lmaxdist").toInt(), 10);
    EXPECT_EQ(row.Field("note").toString().size(), 800);
    EXPECT_EQ(Rows("limitlines").RecordCount(), 5);
  }
}

// WriteFileGraphRange changes only grafikmin and grafikmax of the first Settings row. It needs
// both the file and that row.
TEST_F(MeasurementFileTest, ResultFileLevelRange) {
  TraceStore.MeasFilePath = Path("run.emc");
  file = Path("run.emc");
  // The failed call creates no file.
  EXPECT_FALSE(WriteFileGraphRange());  // no file
  EXPECT_FALSE(QFile::exists(file));

  ASSERT_TRUE(CreateMeasurementFile());
  EXPECT_FALSE(WriteFileGraphRange());  // no Settings row

  ASSERT_TRUE(WriteEmcFileSettingsAsStored());
  // Adds a second Settings row that the range update must leave untouched.
  ASSERT_TRUE(RunSql(file, "INSERT INTO Settings (Vernr, grafikmin, grafikmax) VALUES (101, 7, 8);"));
  TraceStore.GrafikMin = -120;
  TraceStore.GrafikMax = 35;
  EXPECT_TRUE(WriteFileGraphRange());
  EXPECT_FALSE(DatabaseState.MeasFileDb);
  platform::Recordset rows = Rows("settings");
  ASSERT_EQ(rows.RecordCount(), 2);
  // Row 0 takes the new range, while row 1 keeps 7 and 8.
  EXPECT_EQ(rows.Value(0, "grafikmin").toInt(), -120);
  EXPECT_EQ(rows.Value(0, "grafikmax").toInt(), 35);
  EXPECT_EQ(rows.Value(1, "grafikmin").toInt(), 7);
  EXPECT_EQ(rows.Value(1, "grafikmax").toInt(), 8);
}

// Saving over an existing measurement.

TEST_F(MeasurementFileTest, SaveReplacesTheOldFileOnlyWhenTheNewOneIsComplete) {
  // A save writes the new file completely before it replaces the old one, and it leaves no other
  // file in the folder, hidden ones included.
  TraceStore.TracePoints = 2001;
  TraceStore.SampleTrace.fill(-100);
  ASSERT_TRUE(SaveMeasurementFile(file));
  const QByteArray old = [&] {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // The old file is large enough that rewriting it cannot fit within the 16 KiB limit below.
  ASSERT_GT(old.size(), 40000);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"default.mdb", "sweep.mes"}));

  // The disk fills up while the new file is written: the old measurement stays whole.
  TraceStore.SampleTrace.fill(-50);
  {
    // While this object lives, file writes stop at 16 KiB, so the save fails partway through.
    FileSizeLimit full(16 * 1024);
    EXPECT_FALSE(SaveMeasurementFile(file));
  }
  QFile after(file);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  // The old file is byte for byte the same, and its first level is still -100 / 2.5 = -40.
  EXPECT_TRUE(after.readAll() == old) << "the old file changed";
  EXPECT_EQ(Rows("measurement").Value(0, "Sample_dBmW").toFloat(), -40.0f);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"default.mdb", "sweep.mes"}));

  // With room again the new measurement replaces the old one, and no temporary file is left.
  ASSERT_TRUE(SaveMeasurementFile(file));
  // The new level -50 / 2.5 = -20 confirms that the replacement happened.
  EXPECT_EQ(Rows("measurement").Value(0, "Sample_dBmW").toFloat(), -20.0f);
  EXPECT_EQ(Rows("settings").RecordCount(), 1);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"default.mdb", "sweep.mes"}));
}

// When the target cannot be replaced or its folder does not exist, the save fails and leaves only
// the entries that were there before.
TEST_F(MeasurementFileTest, SaveThatCannotReplaceLeavesNothingBehind) {
  // A folder in the way of the file, and a folder that does not exist.
  ASSERT_TRUE(QDir(dir.path()).mkpath("taken.mes/inside"));
  for (const QString& name : {QStringLiteral("taken.mes"), QStringLiteral("missing/sweep.mes")}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(SaveMeasurementFile(Path(name)));
    // No new entry appears, and the folder in the way keeps its content.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"default.mdb", "taken.mes"}));
    EXPECT_TRUE(QDir(Path("taken.mes/inside")).exists());
  }
}
