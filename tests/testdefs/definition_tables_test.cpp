// The tables `test` and `config` of a real main database through their one access point: names
// listed in table order and found literally without regard to case, add, copy, delete and field
// changes each complete or not at all.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/main_database_file.h"
#include "testdefs/config_table.h"
#include "testdefs/test_table.h"

namespace {

// The seeded rows of the test table, in table order.
const QString kStarterSweep = QStringLiteral("CISPR 32 B radiated 10 m sweep + step");
const QString kStarterStep = QStringLiteral("CISPR 32 B radiated 3 m step");
// Holds a quote, which SQL needs doubled, and characters that act as wildcards in LIKE or glob
// patterns; lookups must treat them as plain text.
const QString kOdd = QStringLiteral("it's 100%_[a]*?#");

class DefinitionTablesTest : public ::testing::Test {
 protected:
  // Creates a fresh main database in a temporary folder with one extra test row and one extra
  // config row named kOdd, then opens it. The test row has config NULL, peak 3 and ambient -1; the
  // config row has devicea 2 and deviceb NULL.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("default.mdb");
    QString error;
    ASSERT_TRUE(CreateMainDatabaseFile(
        path,
        QStringLiteral("INSERT INTO test (name, config, peak, ambient) VALUES ('it''s 100%_[a]*?#', NULL, 3, -1);"
                       "INSERT INTO config (configname, devicea, deviceb) VALUES ('it''s 100%_[a]*?#', 2, NULL);"),
        &error))
        << error.toStdString();
    ASSERT_TRUE(db.Open(path));
  }
  // Gives -1 when the query cannot be opened, so a failed query differs from an empty result.
  int Rows(const QString& sql) {
    platform::Recordset rs;
    return rs.Open(db, sql) ? rs.RecordCount() : -1;
  }

  // Declared first, so it is destroyed after db has closed the file inside it.
  QTemporaryDir dir;
  QString path;
  platform::Database db;
};

TEST_F(DefinitionTablesTest, NamesAreListedInTableOrderAndFoundLiterally) {
  // kOdd comes last because it was inserted after the seed rows.
  EXPECT_EQ(TestNames(db), (QStringList{kStarterSweep, kStarterStep, kOdd}));
  EXPECT_EQ(ConfigNames(db), (QStringList{QStringLiteral("Antenna 3 m + cable"), kOdd}));
  const struct {
    QString name;
    bool found;
  } cases[] = {
      {kOdd, true},
      {QStringLiteral("IT'S 100%_[A]*?#"), true},
      {QStringLiteral("it's 100%%[a]*?#"), false},
      {QStringLiteral("it's 1__%_[a]*?#"), false},
      {QStringLiteral("it's 100%_[b]*?#"), false},
      {QStringLiteral("it's*"), false},
      {QStringLiteral(" it's 100%_[a]*?#"), false},  // callers trim where a lookup is trimmed
  };
  // Only a whole name matched without regard to case is found. The doubled %, the _ in place of
  // digits, the [b] and the * all fail, so no character of the name acts as a wildcard. The
  // leading blank shows that no trimming is done here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(ReadTestRow(db, c.name).has_value(), c.found);
    EXPECT_EQ(ReadConfigRow(db, c.name).has_value(), c.found);
  }
}

TEST_F(DefinitionTablesTest, EmptyAndUnreadableFieldsReadAsTheirDefaults) {
  const std::optional<TestRow> row = ReadTestRow(db, kOdd);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->config, QStringLiteral(" "));  // NULL in the row
  EXPECT_EQ(row->peak, 3);
  // The stored -1 reads as true.
  EXPECT_EQ(row->ambient, true);
  const std::optional<ConfigRow> config = ReadConfigRow(db, kOdd);
  ASSERT_TRUE(config);
  // deviceb NULL and the positions never set read as 0.
  EXPECT_EQ(config->devices, (std::array<int32_t, 5>{2, 0, 0, 0, 0}));
}

TEST_F(DefinitionTablesTest, AddingTakesTheTrimmedNameOnceAndTheTableDefaults) {
  // A blank name trims to empty and is refused before any insert.
  EXPECT_EQ(AddTest(db, QStringLiteral("   ")), AddRowOutcome::EmptyName);
  EXPECT_EQ(AddTest(db, QStringLiteral("  New test  ")), AddRowOutcome::Added);
  // Compared without regard to case against the stored, trimmed New test.
  EXPECT_EQ(AddTest(db, QStringLiteral("NEW TEST")), AddRowOutcome::Exists);
  EXPECT_EQ(AddTest(db, kOdd.toUpper()), AddRowOutcome::Exists);
  EXPECT_EQ(AddConfig(db, QStringLiteral(" Chain ")), AddRowOutcome::Added);
  EXPECT_EQ(AddConfig(db, QStringLiteral("chain")), AddRowOutcome::Exists);
  // Exactly one row carries the trimmed name.
  EXPECT_EQ(Rows(QStringLiteral("select * from test where name = 'New test'")), 1);

  // Every field of the new row holds the default a TestRow starts with.
  const std::optional<TestRow> added = ReadTestRow(db, QStringLiteral("new test"));
  ASSERT_TRUE(added);
  platform::Recordset raw;
  ASSERT_TRUE(raw.Open(db, QStringLiteral("select * from test where name = 'New test'")));
  // No copied field of the added row is left NULL.
  for (const QString& field : TestTableLayout().copiedFields)
    EXPECT_FALSE(raw.Field(field).isNull()) << field.toStdString();
  const TestRow defaults;
  EXPECT_EQ(added->config, defaults.config);
  EXPECT_EQ(added->unit, defaults.unit);
  EXPECT_EQ(added->rbw, defaults.rbw);
  EXPECT_EQ(added->ref, defaults.ref);
  EXPECT_EQ(added->atten, defaults.atten);
  EXPECT_EQ(added->horizontal, defaults.horizontal);
  EXPECT_EQ(added->meastime, defaults.meastime);
  EXPECT_EQ(added->startfreq, defaults.startfreq);
  EXPECT_EQ(added->stopfreq, defaults.stopfreq);
  EXPECT_EQ(added->ambient, false);
  // An added config holds five zeros.
  EXPECT_EQ(ReadConfigRow(db, QStringLiteral("Chain"))->devices, (std::array<int32_t, 5>{}));
}

TEST_F(DefinitionTablesTest, CopyWritesTheSeventeenFieldsAndKeepsNameAndAmbient) {
  // The copy covers seventeen fields; only some of them are named below.
  ASSERT_EQ(TestTableLayout().copiedFields.size(), 17);
  ASSERT_TRUE(CopyTest(db, kOdd, kStarterStep));
  const TestRow copied = *ReadTestRow(db, kStarterStep);
  EXPECT_EQ(copied.name, kStarterStep);
  EXPECT_EQ(copied.peak, 3);
  EXPECT_EQ(copied.config, QStringLiteral(" "));  // the source's empty value was copied as empty
  // Two configs are now NULL: kOdd's own and the copy's.
  EXPECT_EQ(Rows(QStringLiteral("select * from test where config is null")), 2);
  EXPECT_EQ(copied.ambient, false);  // the destination's own
  const TestRow source = *ReadTestRow(db, kOdd);
  EXPECT_EQ(copied.rbw, source.rbw);
  EXPECT_EQ(copied.ref, source.ref);
  EXPECT_EQ(copied.stopfreq, source.stopfreq);
  EXPECT_EQ(copied.mode, source.mode);

  // A missing source or destination changes nothing.
  EXPECT_FALSE(CopyTest(db, QStringLiteral("nothing"), kStarterSweep));
  EXPECT_FALSE(CopyTest(db, kStarterSweep, QStringLiteral("nothing")));
  // The seeded sweep keeps its peak 1 after both refused copies.
  EXPECT_EQ(ReadTestRow(db, kStarterSweep)->peak, 1);

  // The source is found in another case. kOdd's devices become the chain's 1 and 2 followed by
  // zeros, while the table keeps two rows.
  ASSERT_TRUE(CopyConfig(db, QStringLiteral("antenna 3 m + cable"), kOdd));
  EXPECT_EQ(ReadConfigRow(db, kOdd)->devices, (std::array<int32_t, 5>{1, 2, 0, 0, 0}));
  EXPECT_EQ(ConfigNames(db).size(), 2);
}

TEST_F(DefinitionTablesTest, DeletingRemovesOnlyTheLiteralName) {
  // % and * are plain names here, and no row has them, so nothing is deleted.
  EXPECT_FALSE(DeleteTest(db, QStringLiteral("%")));
  EXPECT_FALSE(DeleteConfig(db, QStringLiteral("*")));
  EXPECT_EQ(TestNames(db).size(), 3);
  // Upper case still deletes kOdd, because the comparison ignores case.
  EXPECT_TRUE(DeleteTest(db, kOdd.toUpper()));
  EXPECT_TRUE(DeleteConfig(db, kOdd));
  EXPECT_EQ(TestNames(db), (QStringList{kStarterSweep, kStarterStep}));
  EXPECT_EQ(ConfigNames(db), (QStringList{QStringLiteral("Antenna 3 m + cable")}));
}

TEST_F(DefinitionTablesTest, FieldChangesAreStoredWholeOrNotAtAll) {
  // Several fields change in one call; the unit text holds a character outside ASCII.
  EXPECT_TRUE(SetTestFields(db, kOdd, {{QStringLiteral("rbw"), 2}, {QStringLiteral("unit"), QStringLiteral("dBµV")}}));
  EXPECT_EQ(ReadTestRow(db, kOdd)->rbw, 2);
  // Each refused set starts with a valid rbw 0 change and ends with one bad value. rbw staying 2
  // shows that the valid part was not stored either.
  const struct {
    const char* why;
    QList<QPair<QString, QVariant>> values;
  } refused[] = {
      {"no such field", {{QStringLiteral("rbw"), 0}, {QStringLiteral("bogus"), 1}}},
      {"unit longer than 20", {{QStringLiteral("rbw"), 0}, {QStringLiteral("unit"), QString(21, u'x')}}},
      {"meastime beyond 16 bits", {{QStringLiteral("rbw"), 0}, {QStringLiteral("meastime"), 40000}}},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.why);
    EXPECT_FALSE(SetTestFields(db, kOdd, r.values));
    EXPECT_EQ(ReadTestRow(db, kOdd)->rbw, 2);
    EXPECT_EQ(ReadTestRow(db, kOdd)->unit, QStringLiteral("dBµV"));
  }
  // A row that does not exist is refused.
  EXPECT_FALSE(SetTestFields(db, QStringLiteral("nothing"), {{QStringLiteral("rbw"), 0}}));
  EXPECT_TRUE(SetConfigDevices(db, kOdd, {5, 4, 3, 2, 1}));
  EXPECT_EQ(ReadConfigRow(db, kOdd)->devices, (std::array<int32_t, 5>{5, 4, 3, 2, 1}));
}

TEST_F(DefinitionTablesTest, AReadOnlyDatabaseRefusesEveryChange) {
  platform::Database readOnly;
  // Opened read-only on the same file, while db stays writable.
  ASSERT_TRUE(readOnly.Open(path, true));
  EXPECT_EQ(AddTest(readOnly, QStringLiteral("New")), AddRowOutcome::Failed);
  EXPECT_FALSE(CopyTest(readOnly, kOdd, kStarterStep));
  EXPECT_FALSE(DeleteTest(readOnly, kOdd));
  EXPECT_FALSE(SetConfigDevices(readOnly, kOdd, {}));
  // Read back through the writable handle: three tests remain and the step test's peak is still
  // its seeded 2.
  EXPECT_EQ(TestNames(db).size(), 3);
  EXPECT_EQ(ReadTestRow(db, kStarterStep)->peak, 2);
}

}  // namespace
