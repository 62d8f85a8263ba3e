/*
 * Exercises the database handle and its recordsets against a fresh file that the DbTest fixture
 * creates and opens in db_ for each test. The tests cover opening and creating files, finding
 * tables and columns without regard to case, and how listings report failures through LastError.
 * They also cover statements with bound values, value checks, transactions, the content version,
 * calls on a closed handle and read-only opens. Where a test needs a file the fixture did not
 * make, or a second connection to test.db, it uses its own Database object.
 */
#include "db/db_fixture.h"

#include <functional>

#include <QFile>

#include "support/held_database.h"

using platform::Database;
using platform::FieldDef;
using platform::FieldType;
using platform::Recordset;
using platform::Transaction;

namespace {

// Three columns, one each of text (width 20), single and long, for tests that need a table t but
// no particular columns.
QList<FieldDef> SomeFields() {
  return {{"Name", FieldType::Text, 20}, {"Level", FieldType::Single, 0}, {"Nr", FieldType::Long, 0}};
}

// Returns the row count of the table opened as a recordset, or -1 when it cannot be opened, so a
// failed open is not mistaken for an empty table.
int CountRows(Database& db, const QString& table) {
  Recordset rs;
  if (!rs.Open(db, table)) return -1;
  return rs.RecordCount();
}

}  // namespace

// Open only attaches to an existing database file: a missing path, a text file, a zero-length file
// and a folder are each refused, and the missing file must not appear afterwards.
TEST_F(DbTest, OpenNeverCreatesAndRefusesForeignFiles) {
  Database other;
  EXPECT_FALSE(other.Open(Path("missing.mdb")));
  EXPECT_FALSE(other.IsOpen());
  EXPECT_FALSE(QFile::exists(Path("missing.mdb")));
  // A failed open leaves a reason in LastError.
  EXPECT_FALSE(other.LastError().isEmpty());

  QFile text(Path("notes.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("This is not a database file, just some words that are long enough.\n");
  text.close();
  EXPECT_FALSE(other.Open(Path("notes.txt")));
  EXPECT_FALSE(other.IsOpen());

  QFile empty(Path("empty.mdb"));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  EXPECT_FALSE(other.Open(Path("empty.mdb")));
  EXPECT_FALSE(other.Open(dir_.path()));  // a folder
}

// Create refuses any path that already exists, including the fixture's own file and a text file
// whose content must survive the attempt, and refuses a path in a folder that does not exist.
TEST_F(DbTest, CreateRefusesExistingFilesAndMakesAnOpenableDatabase) {
  Database other;
  EXPECT_FALSE(other.Create(Path("test.db")));  // made by the fixture
  QFile text(Path("notes.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("keep me");
  text.close();
  EXPECT_FALSE(other.Create(Path("notes.txt")));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  EXPECT_EQ(text.readAll(), "keep me");
  EXPECT_FALSE(other.Create(Path("no/such/folder/x.mes")));

  // A new database without tables is still a database file.
  ASSERT_TRUE(other.Create(Path("new.mes")));
  // Closing and reopening shows that Create wrote a file Open accepts, although it holds no table;
  // a zero-length file is refused above.
  other.Close();
  EXPECT_TRUE(other.Open(Path("new.mes"))) << other.LastError().toStdString();
  EXPECT_TRUE(other.TableNames().isEmpty());
}

TEST_F(DbTest, TablesAndColumnsAreFoundWithoutRegardToCase) {
  MakeTable({{"Frequency", FieldType::Single, 0},
             {"memory_dBmW", FieldType::Single, 0},
             {"unit", FieldType::Text, 20},
             {"tauf-30", FieldType::Double, 0},
             {"note", FieldType::Memo, 0}},
            "Measurement");
  EXPECT_TRUE(db_.TableExists("measurement"));
  EXPECT_TRUE(db_.TableExists("MEASUREMENT"));
  EXPECT_FALSE(db_.TableExists("measure"));
  EXPECT_EQ(db_.TableNames(), QStringList{"Measurement"});
  // ColumnNames keeps the declared order and the spelling used at creation, whatever the case of
  // the table name asked for.
  EXPECT_EQ(db_.ColumnNames("MeAsUrEmEnT"), (QStringList{"Frequency", "memory_dBmW", "unit", "tauf-30", "note"}));
  const auto columns = db_.Columns("measurement");
  ASSERT_EQ(columns.size(), 5);
  // Index 2 is unit, declared TEXT(20); its width survives the round trip through the schema.
  EXPECT_EQ(columns[2].type, FieldType::Text);
  EXPECT_EQ(columns[2].width, 20);
  EXPECT_EQ(columns[3].type, FieldType::Double);
  EXPECT_EQ(columns[4].type, FieldType::Memo);

  // Any spelling of a column reaches the same column.
  ASSERT_TRUE(db_.Execute("INSERT INTO measurement (FREQUENCY, Memory_dBmW, \"TAUF-30\") VALUES (?, ?, ?)",
                          {1.5f, -20.0f, 1.0}));
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "select * from MEASUREMENT"));
  // Field lookups on the recordset ignore case: memory_dbmw and Memory_dBmW reach the same column.
  EXPECT_EQ(rs.Field("memory_dbmw").toFloat(), -20.0f);
  EXPECT_EQ(rs.Field("Memory_dBmW").toFloat(), -20.0f);
  // tauf-30 contains a hyphen, so the INSERT above has to quote it, while Field takes the bare
  // name.
  EXPECT_EQ(rs.Field("tauf-30").toDouble(), 1.0);
  EXPECT_TRUE(rs.HasField("FREQUENCY"));
  EXPECT_FALSE(rs.HasField("Freq"));
}

// A listing that cannot be read to its end gives the database's reason, never a short list nor
// "No table".
TEST_F(DbTest, ListingsThatCannotBeReadSayWhy) {
  MakeTable(SomeFields());
  // A table of a module this program lacks, as another program may leave one: it is listed,
  // but its columns cannot be.
  ASSERT_TRUE(db_.Execute("PRAGMA writable_schema = ON"));
  // Writing straight into sqlite_master registers a virtual table whose module is not available;
  // the close and reopen below make the handle read the altered schema.
  ASSERT_TRUE(db_.Execute("INSERT INTO sqlite_master VALUES ('table', 'v', 'v', 0, "
                          "'CREATE VIRTUAL TABLE v USING elsewhere(x)')"));
  db_.Close();
  const ShortBusyTimeout quick;
  ASSERT_TRUE(db_.Open(Path("test.db")));
  // The unusable table still appears in the listing; only reading its columns fails.
  EXPECT_EQ(db_.TableNames(), (QStringList{"t", "v"}));
  EXPECT_TRUE(db_.Columns("v").isEmpty());
  // The failing Columns call leaves the database's own message in LastError, and the next
  // successful listing, ColumnNames of t, clears it.
  EXPECT_EQ(db_.LastError(), "no such module: elsewhere");
  EXPECT_EQ(db_.ColumnNames("t").size(), 3);
  EXPECT_TRUE(db_.LastError().isEmpty());

  // Held by another program after it was opened.
  HeldDatabase held(Path("test.db"));
  // While the file is held, each listing below must come back empty and report a busy error rather
  // than a partial result.
  ASSERT_TRUE(held.Holding());
  // Each entry pairs a listing's name with a check that it listed nothing; for TableExists that
  // means returning false.
  const std::pair<const char*, std::function<bool()>> listings[] = {
      {"TableNames", [&] { return db_.TableNames().isEmpty(); }},
      {"TableExists", [&] { return !db_.TableExists("t"); }},
      {"Columns", [&] { return db_.Columns("t").isEmpty(); }},
      {"ColumnNames", [&] { return db_.ColumnNames("T").isEmpty(); }},
  };
  for (const auto& [name, listsNothing] : listings) {
    EXPECT_TRUE(listsNothing()) << name;
    EXPECT_TRUE(platform::IsBusyError(db_.LastError())) << name << ": " << db_.LastError().toStdString();
  }
  // Once the hold is released, the same handle lists normally again without being reopened.
  held.Release();
  EXPECT_TRUE(db_.TableExists("t"));
}

TEST_F(DbTest, ExecuteBindsValuesAndRunsOneStatement) {
  MakeTable(SomeFields());
  // Text with a quote, a statement separator and a comment marker; bound as a value, it is stored
  // as it is and the table survives.
  const QString tricky = QStringLiteral("x'); DROP TABLE t; --");
  ASSERT_TRUE(db_.Execute("INSERT INTO t (Name, Nr) VALUES (?, ?)", {tricky, 7}));
  EXPECT_EQ(db_.ChangedRows(), 1);
  EXPECT_TRUE(db_.TableExists("t"));
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "select * from t where Name = ?", {tricky}));
  EXPECT_EQ(rs.RecordCount(), 1);

  // Execute refuses text that holds two statements, and the DROP takes no effect.
  EXPECT_FALSE(db_.Execute("DELETE FROM t; DROP TABLE t"));
  EXPECT_TRUE(db_.TableExists("t"));
  // A placeholder without a bound value fails instead of binding null.
  EXPECT_FALSE(db_.Execute("INSERT INTO t (Name) VALUES (?)", {}));  // a value missing
  EXPECT_FALSE(db_.Execute("INSERT INTO nowhere VALUES (1)"));
  EXPECT_TRUE(db_.LastError().contains("nowhere"));
  EXPECT_TRUE(db_.Execute("DELETE FROM t WHERE Nr = ?", {7}));
  // A successful Execute clears the previous error.
  EXPECT_TRUE(db_.LastError().isEmpty());
  EXPECT_EQ(CountRows(db_, "t"), 0);
}

// CheckValue applies a column's type rules without a recordset and finds table and column
// regardless of case: 3.4 becomes 3 in a byte column, 300 is beyond a byte's 0..255 and named in
// the error, six characters exceed width 5, and an unknown column or table is refused.
TEST_F(DbTest, CheckValueHelpsWritersThatUseExecute) {
  MakeTable({{"dist", FieldType::Byte, 0}, {"name", FieldType::Text, 5}});
  QVariant stored;
  QString error;
  EXPECT_TRUE(db_.CheckValue("T", "DIST", 3.4f, &stored, &error));
  EXPECT_EQ(stored.toInt(), 3);
  EXPECT_FALSE(db_.CheckValue("t", "dist", 300, &stored, &error));
  EXPECT_TRUE(error.contains("dist"));
  EXPECT_FALSE(db_.CheckValue("t", "name", "abcdef", &stored, &error));
  EXPECT_FALSE(db_.CheckValue("t", "nothing", 1, &stored, &error));
  EXPECT_FALSE(db_.CheckValue("nothing", "dist", 1, &stored, &error));
}

// A Transaction left without Commit rolls back everything done through the handle in its scope,
// recordset writes and Execute alike.
TEST_F(DbTest, RollbackLeavesNothingAndCommitKeepsAll) {
  MakeTable(SomeFields());
  {
    Transaction transaction(db_);
    ASSERT_TRUE(transaction.Active());
    EXPECT_TRUE(db_.InTransaction());
    Recordset rs;
    ASSERT_TRUE(rs.Open(db_, "t"));
    for (int i = 0; i < 10; ++i) {
      ASSERT_TRUE(rs.AddNew());
      ASSERT_TRUE(rs.SetField("Nr", i));
      ASSERT_TRUE(rs.Update());
    }
    ASSERT_TRUE(db_.Execute("INSERT INTO t (Nr) VALUES (99)"));
  }  // not committed
  EXPECT_FALSE(db_.InTransaction());
  EXPECT_EQ(CountRows(db_, "t"), 0);

  // The explicit BeginTransaction and Rollback pair discards the insert just as the guard does.
  ASSERT_TRUE(db_.BeginTransaction());
  ASSERT_TRUE(db_.Execute("INSERT INTO t (Nr) VALUES (1)"));
  ASSERT_TRUE(db_.Rollback());
  EXPECT_EQ(CountRows(db_, "t"), 0);

  {
    Transaction transaction(db_);
    ASSERT_TRUE(db_.Execute("INSERT INTO t (Nr) VALUES (1)"));
    // After Commit the guard is inactive, so leaving its scope undoes nothing.
    EXPECT_TRUE(transaction.Commit());
    EXPECT_FALSE(transaction.Active());
  }
  EXPECT_EQ(CountRows(db_, "t"), 1);
  // Commit with no transaction under way is refused.
  EXPECT_FALSE(db_.Commit());  // none under way
}

// ContentVersion must change whenever a step changes the file, whichever connection writes it, and
// stay equal for reads and for an update that touches no row.
TEST_F(DbTest, ContentVersionMovesWithEveryChangeOfTheFile) {
  MakeTable(SomeFields());
  Database other;
  ASSERT_TRUE(other.Open(Path("test.db")));
  struct Step {
    const char* name;
    std::function<bool()> act;
    bool changes;
  };
  const Step steps[] = {
      {"a read", [&] { return CountRows(db_, "t") == 0; }, false},
      {"an insert through this handle", [&] { return db_.Execute("INSERT INTO t (Nr) VALUES (1)"); }, true},
      {"an update that finds no row", [&] { return db_.Execute("UPDATE t SET Nr = 2 WHERE Nr = 5"); }, false},
      {"a recordset update", [&] {
         Recordset rs;
         return rs.Open(db_, "t") && rs.Edit() && rs.SetField("Nr", 3) && rs.Update();
       }, true},
      {"a commit by another connection", [&] { return other.Execute("DELETE FROM t"); }, true},
      {"a read by another connection", [&] { return CountRows(other, "t") == 0; }, false},
      {"the same file opened again", [&] { return db_.Open(Path("test.db")); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const Database::Version before = db_.ContentVersion();
    ASSERT_TRUE(step.act());
    // Equal versions must mean the step changed nothing; unequal versions, that it changed
    // something.
    EXPECT_EQ(db_.ContentVersion() == before, !step.changes);
  }
  db_.Close();
  // A closed handle's version is unequal even to itself, so any comparison against it reports a
  // change.
  EXPECT_FALSE(db_.ContentVersion() == db_.ContentVersion());  // closed: matches nothing
}

// After Close, and on a handle never opened, every call returns failure or an empty result, and a
// second Close is harmless.
TEST_F(DbTest, EveryCallOnAClosedHandleFailsCleanly) {
  MakeTable(SomeFields());
  Recordset rs;
  ASSERT_TRUE(db_.Execute("INSERT INTO t (Nr) VALUES (1)"));
  ASSERT_TRUE(rs.Open(db_, "t"));
  db_.Close();
  db_.Close();

  Database never;
  for (Database* db : {&db_, &never}) {
    EXPECT_FALSE(db->IsOpen());
    EXPECT_FALSE(db->Execute("SELECT 1"));
    EXPECT_FALSE(db->LastError().isEmpty());
    EXPECT_FALSE(db->CreateTable("u", SomeFields()));
    EXPECT_FALSE(db->TableExists("t"));
    EXPECT_TRUE(db->TableNames().isEmpty());
    EXPECT_TRUE(db->ColumnNames("t").isEmpty());
    EXPECT_FALSE(db->CheckValue("t", "Nr", 1));
    EXPECT_FALSE(db->BeginTransaction());
    EXPECT_FALSE(db->Commit());
    EXPECT_FALSE(db->Rollback());
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(db->ChangedRows(), 0);
    Transaction transaction(*db);
    EXPECT_FALSE(transaction.Active());
    EXPECT_FALSE(transaction.Commit());
    // A recordset whose Open failed sits at both ends with no current field, and every move, find
    // and write fails.
    Recordset none;
    EXPECT_FALSE(none.Open(*db, "t"));
    EXPECT_TRUE(none.Eof());
    EXPECT_TRUE(none.Bof());
    EXPECT_FALSE(none.MoveNext());
    EXPECT_FALSE(none.Field("Nr").isValid());
    EXPECT_FALSE(none.FindFirst("Nr", "=", 1));
    EXPECT_FALSE(none.AddNew());
    EXPECT_FALSE(none.Update());
  }

  // A recordset that outlived its database keeps its rows but writes nothing.
  EXPECT_EQ(rs.Field("Nr").toInt(), 1);
  EXPECT_FALSE(rs.Edit());
  EXPECT_FALSE(rs.AddNew());
  EXPECT_FALSE(rs.Delete());
  EXPECT_FALSE(rs.LastError().isEmpty());

  // Reopening works, and the rows are there.
  ASSERT_TRUE(db_.Open(Path("test.db")));
  EXPECT_EQ(CountRows(db_, "T"), 1);
}

// A read-only open refuses writes both through Execute and through recordsets, which report
// themselves as not updatable and name the read-only state in their error.
TEST_F(DbTest, ReadOnlyOpenRefusesWrites) {
  MakeTable(SomeFields());
  ASSERT_TRUE(db_.Execute("INSERT INTO t (Nr) VALUES (1)"));
  db_.Close();
  ASSERT_TRUE(db_.Open(Path("test.db"), true));
  EXPECT_TRUE(db_.IsReadOnly());
  EXPECT_FALSE(db_.Execute("INSERT INTO t (Nr) VALUES (2)"));
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "t"));
  EXPECT_FALSE(rs.IsUpdatable());
  EXPECT_FALSE(rs.Edit());
  EXPECT_TRUE(rs.LastError().contains("read-only"));
}
