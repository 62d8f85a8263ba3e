/*
 * Checks that RowReader, which steps forward through the rows of one query, reads each field as
 * Recordset does, both as a QVariant and as an optional double. The fixture fills a typed Points
 * table with values that don't match the declared types, plus nulls and -0.0. A reader must be
 * opened, then moved with Next before Field has a row to read. Once past the end, it stays there
 * until Close.
 */
#include "db/db_fixture.h"
#include "platform/db/row_reader.h"

#include <QDateTime>
#include <cmath>

using platform::FieldType;
using platform::Recordset;
using platform::RowReader;

namespace {

class RowReaderTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Six columns; the fourth value is a size, 20 for the text column and 0 for the others.
    MakeTable({{"Frequency", FieldType::Single, 0},
               {"level", FieldType::Double, 0},
               {"nr", FieldType::Long, 0},
               {"name", FieldType::Text, 20},
               {"dat", FieldType::DateTime, 0},
               {"free", FieldType::Other, 0}},
              "Points");
    // Values written as other programs may have written them, past the type checks.
    const QVariantList rows[] = {
        {0.1, 0.1, 7, "a", "2024-05-06T07:08:09", QVariant()},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 3},
        {"12.5", 2, 1.5, 42, "not a date", QByteArray("\x01\x02", 2)},
        {qint64(1) << 40, -0.0, qint64(1) << 40, "", QVariant(), 2.5},
    };
    // A failed insert ends SetUp, so no test runs on a partial table.
    for (const QVariantList& row : rows)
      ASSERT_TRUE(db_.Execute("insert into points values (?, ?, ?, ?, ?, ?)", row)) << db_.LastError().toStdString();
  }
};

}  // namespace

// Every field reads as a recordset over the same query reads it, as a value and as a number.
TEST_F(RowReaderTest, ReadsEachFieldAsARecordsetDoes) {
  // The computed column twice has no table type, so its definition reads as Other.
  const QString sql = "select frequency, level, nr, name, dat, free, nr * 2 as twice from points order by rowid";
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, sql)) << rs.LastError().toStdString();
  RowReader reader;
  ASSERT_TRUE(reader.Open(db_, sql)) << reader.LastError().toStdString();
  EXPECT_EQ(reader.FieldNames(), rs.FieldNames());
  // Before the first Next there is no row, so Field gives an invalid QVariant.
  EXPECT_FALSE(reader.HasRow());
  EXPECT_FALSE(reader.Field(0).isValid());
  int rows = 0;
  while (reader.Next()) {
    ASSERT_FALSE(rs.Eof());
    for (int c = 0; c < rs.FieldNames().size(); ++c) {
      EXPECT_EQ(reader.Field(c), rs.Field(c)) << rows << "/" << c;
      const std::optional<double> expected = rs.FieldNumber(c);
      const std::optional<double> number = reader.FieldNumber(c);
      ASSERT_EQ(number.has_value(), expected.has_value()) << rows << "/" << c;
      if (number) {
        EXPECT_EQ(*number, *expected) << rows << "/" << c;
        // Needed because -0.0 equals 0.0; row 3's level holds -0.0, and only the sign bit tells
        // them apart.
        EXPECT_EQ(std::signbit(*number), std::signbit(*expected)) << rows << "/" << c;
      }
    }
    if (rows == 0) {
      // 0.1 is stored in a Single column, so it reads back as about 0.10000000149, not the double
      // 0.1.
      EXPECT_EQ(reader.FieldNumber(0), double(0.1f));  // a SINGLE gives its float32 value
    }
    rs.MoveNext();
    ++rows;
  }
  // Four rows, as SetUp inserted.
  EXPECT_EQ(rows, 4);
  EXPECT_TRUE(reader.LastError().isEmpty());
  EXPECT_EQ(reader.FieldDefinition(0).type, FieldType::Single);
  EXPECT_EQ(reader.FieldDefinition(6).type, FieldType::Other);
}

TEST_F(RowReaderTest, StaysAtTheEndAndFindsNamesWithoutCase) {
  RowReader reader;
  // The bound 7 matches only the first row, so one Next succeeds.
  ASSERT_TRUE(reader.Open(db_, "select nr, FREQUENCY from points where nr = ?", {7}));
  EXPECT_EQ(reader.FieldIndex("frequency"), 1);
  EXPECT_EQ(reader.FieldIndex("Nr"), 0);
  EXPECT_EQ(reader.FieldIndex("level"), -1);
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.FieldNumber(0), 7.0);
  // Index 2 is past the two selected columns, so there is no number.
  EXPECT_FALSE(reader.FieldNumber(2));
  EXPECT_FALSE(reader.Field(-1).isValid());
  // A query stepped past its end would start over: the reader must not.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(reader.Next());
    EXPECT_FALSE(reader.HasRow());
    EXPECT_FALSE(reader.FieldNumber(0));
  }
  reader.Close();
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_FALSE(reader.Next());
}

TEST_F(RowReaderTest, RefusesWhatIsNotOneQueryAndAClosedDatabase) {
  const std::pair<const char*, QVariantList> refused[] = {
      {"delete from points", {}},
      {"select * from points; select * from points", {}},
      {"select * from nowhere", {}},
      {"select * from points where nr = ?", {}},
      {"", {}},
  };
  // In order: not a select, two statements, an unknown table, an unbound parameter and empty text.
  for (const auto& [sql, values] : refused) {
    RowReader reader;
    EXPECT_FALSE(reader.Open(db_, sql, values)) << sql;
    EXPECT_FALSE(reader.LastError().isEmpty()) << sql;
    EXPECT_FALSE(reader.IsOpen()) << sql;
    EXPECT_FALSE(reader.Next()) << sql;
  }
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "points"));
  // Shows the refused delete never ran.
  EXPECT_EQ(rs.RecordCount(), 4);  // nothing was deleted

  RowReader reader;
  ASSERT_TRUE(reader.Open(db_, "select * from points"));
  ASSERT_TRUE(reader.Next());
  // Closing the database under an open reader makes Next fail and set an error, and makes a new
  // Open fail.
  db_.Close();
  EXPECT_FALSE(reader.Next());
  EXPECT_FALSE(reader.LastError().isEmpty());
  EXPECT_FALSE(reader.Open(db_, "select * from points"));
}
