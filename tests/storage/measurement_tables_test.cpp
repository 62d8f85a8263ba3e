// A file's limit line as the plot, the printed page and the EMC comparison read it: the rows of
// one line in ascending frequency, rows of one frequency in the order written, a row without a
// level kept for the sweep schedule and left out of the points that are drawn and compared.
#include <optional>
#include <ostream>
#include <vector>

#include "platform/db/database.h"
#include "storage/measurement_file.h"
#include "storage/measurement_tables.h"
#include "storage/storage_fixture.h"

namespace {

struct Row {
  std::optional<float> frequency;
  std::optional<float> level;
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  row.frequency ? out << *row.frequency : out << "none";
  out << ": ";
  return row.level ? out << *row.level : out << "none";
}

class FileLimitLineTest : public StorageTest {
 protected:
  std::optional<std::vector<Row>> Read(const QString& path, LimitLineKind line) {
    platform::Database file;
    EXPECT_TRUE(file.Open(path, true));
    const std::optional<std::vector<LimitLineRow>> rows = ReadFileLimitLine(file, line);
    if (!rows) return std::nullopt;
    std::vector<Row> read;
    for (const LimitLineRow& row : *rows) read.push_back({row.frequency, row.level});
    return read;
  }
};

TEST_F(FileLimitLineTest, EachLineInFrequencyOrderWithTheRowsThatHoldNoLevel) {
  const QString path = Path("run.emc");
  ASSERT_TRUE(CreateMeasurementFileAt(path));
  // The max-hold line was written out of order, with two points at 200 MHz; 'high' is no level.
  ASSERT_TRUE(RunSql(path, "INSERT INTO Limitlines (avefreq, Average_dBmW, maxfreq, Maxhold_dBmW) VALUES "
                           "(30, -50, 200, -60), (100, NULL, 100, -40), (NULL, NULL, 200, -70), "
                           "(300, -40, 150, 'high');"));

  const std::vector<Row> peak{{100, -40}, {150, std::nullopt}, {200, -60}, {200, -70}};
  EXPECT_EQ(Read(path, LimitLineKind::Peak), peak);
  const std::vector<Row> average{{30, -50}, {100, std::nullopt}, {300, -40}};
  EXPECT_EQ(Read(path, LimitLineKind::Average), average);

  platform::Database file;
  ASSERT_TRUE(file.Open(path, true));
  const std::vector<definitions::DefinitionPoint> points =
      PointsOfRowsWithLevel(*ReadFileLimitLine(file, LimitLineKind::Peak));
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1].frequency, 200);
  EXPECT_EQ(points[1].level, -60);
  EXPECT_EQ(points[2].level, -70);
}

TEST_F(FileLimitLineTest, AValueIsANumberTheFloatRangeHoldsAlsoWhenStoredAsText) {
  // Another program's file whose columns keep text as written.
  const QString path = Path("foreign.mes");
  ASSERT_TRUE(RunSql(path, "CREATE TABLE Limitlines (avefreq TEXT, Average_dBmW TEXT, maxfreq TEXT, "
                           "Maxhold_dBmW TEXT);"
                           "INSERT INTO Limitlines (maxfreq, Maxhold_dBmW) VALUES "
                           "('50', '-45.5'), ('60', 'x'), ('1e39', '-40'), ('nan', '-40'), ('-', '-40');"));
  const std::vector<Row> peak{{50, -45.5f}, {60, std::nullopt}};
  EXPECT_EQ(Read(path, LimitLineKind::Peak), peak);
}

TEST_F(FileLimitLineTest, ATableWithoutTheLinesColumnsCannotBeRead) {
  const QString path = Path("short.mes");
  ASSERT_TRUE(RunSql(path, "CREATE TABLE Limitlines (maxfreq SINGLE, avefreq SINGLE, Average_dBmW SINGLE);"
                           "INSERT INTO Limitlines VALUES (100, 100, -40);"));
  EXPECT_EQ(Read(path, LimitLineKind::Peak), std::nullopt);
  EXPECT_EQ(Read(path, LimitLineKind::Average), (std::vector<Row>{{100, -40}}));
}

}  // namespace
