/*
 * Tests Recordset against a table Items with one column of each field type, which RecordsetTest
 * creates fresh for every test on top of the DbTest file. A recordset opens from a table name or a
 * SELECT with bound values and holds its rows with a current position. Field reads the current row
 * and Value any row, while moves and finds shift the position. Edit or AddNew, then SetField and
 * Update, write one row back; CancelUpdate or a move drops the pending change. StoredValue reads
 * through a separate recordset, so tests compare what the database holds with what the open
 * recordset shows.
 */
#include "db/db_fixture.h"

#include <QDateTime>
#include <QElapsedTimer>

using platform::FieldDef;
using platform::FieldType;
using platform::Recordset;

namespace {

class RecordsetTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // The name is spelled Items so that opening items checks case-insensitive matching.
    MakeTable({{"name", FieldType::Text, 30},
               {"level", FieldType::Single, 0},
               {"nr", FieldType::Long, 0},
               {"flag", FieldType::Boolean, 0},
               {"small", FieldType::Byte, 0},
               {"word", FieldType::Short, 0},
               {"dat", FieldType::DateTime, 0},
               {"note", FieldType::Memo, 0}},
              "Items");
  }

  // Appends one row per name, with nr counting up from 1, so each row can later be found by nr.
  void AddNames(const QStringList& names) {
    Recordset rs;
    ASSERT_TRUE(rs.Open(db_, "items"));
    int nr = 1;
    for (const QString& name : names) {
      ASSERT_TRUE(rs.AddNew());
      ASSERT_TRUE(rs.SetField("name", name));
      ASSERT_TRUE(rs.SetField("nr", nr++));
      ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
    }
  }

  // Returns the column of the row with the given nr, or the text "no row" when that row is
  // missing, which a test can tell apart from a null field.
  QVariant StoredValue(const QString& column, int nr = 1) {
    Recordset rs;
    if (!rs.Open(db_, "select * from items where nr = ?", {nr}) || rs.Eof()) return QStringLiteral("no row");
    return rs.Field(column);
  }
};

}  // namespace

// On an empty set Eof and Bof are both true, and every move, read, edit and find fails, with
// NoMatch set.
TEST_F(RecordsetTest, MovesOnEmptyAndOneRowSets) {
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "items"));
  EXPECT_EQ(rs.RecordCount(), 0);
  EXPECT_TRUE(rs.Eof());
  EXPECT_TRUE(rs.Bof());
  EXPECT_FALSE(rs.MoveFirst());
  EXPECT_FALSE(rs.MoveLast());
  EXPECT_FALSE(rs.MoveNext());
  EXPECT_FALSE(rs.MovePrevious());
  EXPECT_TRUE(rs.Eof());
  EXPECT_FALSE(rs.Field("name").isValid());
  EXPECT_FALSE(rs.Edit());
  EXPECT_FALSE(rs.Delete());
  EXPECT_FALSE(rs.FindFirst("name", "=", "x"));
  EXPECT_TRUE(rs.NoMatch());

  AddNames({"one"});
  // Opening the same Recordset object again replaces its rows with the current content of the
  // table.
  ASSERT_TRUE(rs.Open(db_, "items"));
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_FALSE(rs.Eof());
  EXPECT_FALSE(rs.Bof());
  EXPECT_EQ(rs.Field("name").toString(), "one");
  // Moving past the last row sets Eof, leaves Bof false and gives no current field; a further
  // MoveNext stays there.
  EXPECT_FALSE(rs.MoveNext());
  EXPECT_TRUE(rs.Eof());
  EXPECT_FALSE(rs.Bof());
  EXPECT_FALSE(rs.Field("name").isValid());
  EXPECT_FALSE(rs.MoveNext());  // stays at the end
  // MovePrevious from Eof returns to the last row; moving before the first row sets Bof without
  // Eof.
  EXPECT_TRUE(rs.MovePrevious());
  EXPECT_EQ(rs.Field("name").toString(), "one");
  EXPECT_FALSE(rs.MovePrevious());
  EXPECT_TRUE(rs.Bof());
  EXPECT_FALSE(rs.Eof());
  EXPECT_TRUE(rs.MoveLast());
  // Position counts rows from 0, so the only row is at 0.
  EXPECT_EQ(rs.Position(), 0);
}

TEST_F(RecordsetTest, WalksRowsInQueryOrder) {
  AddNames({"c", "a", "b"});
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "select name from items order by name"));
  QStringList seen;
  // The forward walk stops at Eof and the backward walk at Bof, each visiting every row once in
  // query order.
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) seen << rs.Field("NAME").toString();
  EXPECT_EQ(seen, (QStringList{"a", "b", "c"}));
  seen.clear();
  for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious()) seen << rs.Field("name").toString();
  EXPECT_EQ(seen, (QStringList{"c", "b", "a"}));
  // Value reads by row index without moving; index 3 is past the three rows and gives an invalid
  // value.
  EXPECT_EQ(rs.Value(1, "name").toString(), "b");
  EXPECT_FALSE(rs.Value(3, "name").isValid());
}

TEST_F(RecordsetTest, NamesAreFoundLiterallyWithoutRegardToCase) {
  // Names with pattern wildcards, brackets, a quote and non-ASCII letters.
  const QStringList names = {"O'Brien", "100%", "50_50", "[ant]", "*", "a?b", "#1", "Mixed Case", "Äpfel",
                             "straße", "x", "a_b", "a%b", "abc"};
  AddNames(names);
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "items"));
  struct Case {
    QString searched;
    QString found;  // empty: no match
  };
  // The = search matches the whole value ignoring case and takes %, _, *, ?, # and brackets as
  // plain characters: 100 does not find 100%, a trailing blank misses, and the empty string finds
  // nothing. Case folding covers Ä and ä, but ß is not expanded, so STRASSE misses straße while
  // STRAßE finds it.
  const Case cases[] = {
      {"o'brien", "O'Brien"}, {"100%", "100%"},   {"100", ""},          {"50_50", "50_50"},
      {"50x50", ""},          {"[ANT]", "[ant]"}, {"a", ""},            {"*", "*"},
      {"a?b", "a?b"},         {"axb", ""},        {"#1", "#1"},         {"MIXED CASE", "Mixed Case"},
      {"mixed case", "Mixed Case"}, {"äPFEL", "Äpfel"}, {"ÄPFEL", "Äpfel"}, {"STRASSE", ""},
      {"STRAßE", "straße"},   {"a%", ""},         {"%", ""},            {"ab", ""},
      {"abc ", ""},           {"", ""},
  };
  for (const Case& c : cases) {
    // Each search starts from the first row, so one case's hit does not move the start of the
    // next.
    rs.MoveFirst();
    const bool found = rs.FindFirst("NAME", "=", c.searched);
    EXPECT_EQ(found, !c.found.isEmpty()) << c.searched.toStdString();
    EXPECT_EQ(rs.NoMatch(), c.found.isEmpty()) << c.searched.toStdString();
    if (found) {
      EXPECT_EQ(rs.Field("name").toString(), c.found) << c.searched.toStdString();
    }
  }
  // The wildcard characters match only themselves in the SQL text too: a bound value.
  ASSERT_TRUE(rs.Open(db_, "select * from items where name = ?", {"*"}));
  EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_F(RecordsetTest, FindWalksForwardAndBackwardAndKeepsTheRowOnNoMatch) {
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "items"));
  // Rows 1 to 6 get word = nr mod 3.
  for (int i = 1; i <= 6; ++i) {
    ASSERT_TRUE(rs.AddNew());
    ASSERT_TRUE(rs.SetField("nr", i));
    ASSERT_TRUE(rs.SetField("word", i % 3));  // 1 2 0 1 2 0
    ASSERT_TRUE(rs.Update());
  }
  ASSERT_TRUE(rs.Open(db_, "select * from items order by nr"));
  // FindFirst searches from the first row, FindNext from the row after the current one.
  ASSERT_TRUE(rs.FindFirst("word", "=", 2));
  EXPECT_EQ(rs.Field("nr").toInt(), 2);
  ASSERT_TRUE(rs.FindNext("word", "=", 2));
  EXPECT_EQ(rs.Field("nr").toInt(), 5);
  // A failed find sets NoMatch and keeps nr 5 as the current row.
  EXPECT_FALSE(rs.FindNext("word", "=", 2));
  EXPECT_TRUE(rs.NoMatch());
  EXPECT_EQ(rs.Field("nr").toInt(), 5);  // unchanged
  ASSERT_TRUE(rs.FindPrevious("word", "=", 2));
  EXPECT_EQ(rs.Field("nr").toInt(), 2);
  // FindLast searches backward from the end: the last row with word below 2 is nr 6, whose word is
  // 0.
  ASSERT_TRUE(rs.FindLast("word", "<", 2));
  EXPECT_EQ(rs.Field("nr").toInt(), 6);
  // A fractional criterion compares by value with the long column, so 3.5 falls between 3 and 4.
  ASSERT_TRUE(rs.FindLast("nr", "<", 3.5));
  EXPECT_EQ(rs.Field("nr").toInt(), 3);
  ASSERT_TRUE(rs.FindFirst("nr", ">", 3.5));
  EXPECT_EQ(rs.Field("nr").toInt(), 4);
  ASSERT_TRUE(rs.FindFirst("nr", ">=", 4));
  EXPECT_EQ(rs.Field("nr").toInt(), 4);
  ASSERT_TRUE(rs.FindFirst("nr", "<=", 1));
  EXPECT_EQ(rs.Field("nr").toInt(), 1);
  ASSERT_TRUE(rs.FindFirst("word", "<>", 1));
  EXPECT_EQ(rs.Field("nr").toInt(), 2);
  // A comparison with null is never true, so neither = nor <> finds a row.
  EXPECT_FALSE(rs.FindFirst("level", "=", 0));  // every level is null: nothing matches
  EXPECT_FALSE(rs.FindFirst("level", "<>", 0));
  // An unknown operator, an unknown column and a null criterion all fail; the first sets
  // LastError.
  EXPECT_FALSE(rs.FindFirst("nr", "like", 1));
  EXPECT_FALSE(rs.LastError().isEmpty());
  EXPECT_FALSE(rs.FindFirst("missing", "=", 1));
  EXPECT_FALSE(rs.FindFirst("nr", "=", QVariant()));
}

TEST_F(RecordsetTest, AFloatStoredInASingleIsFoundAgainByEquality) {
  // Floats stored in a single column must compare equal after the round trip, including values
  // with no short decimal form.
  const float values[] = {0.1f, 30.000001f, 1049.9995f, -74.8f, 0.5f, 1e-7f};
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "items"));
  for (float value : values) {
    ASSERT_TRUE(rs.AddNew());
    ASSERT_TRUE(rs.SetField("level", value));
    ASSERT_TRUE(rs.Update());
  }
  // Through Execute as well: a float binds as its exact value.
  ASSERT_TRUE(db_.Execute("INSERT INTO items (level, nr) VALUES (?, 99)", {2.2f}));
  ASSERT_TRUE(rs.Open(db_, "items"));
  for (float value : values) {
    // Each float is found by equality and reads back as the same float with the Float metatype.
    ASSERT_TRUE(rs.FindFirst("level", "=", value)) << value;
    EXPECT_EQ(rs.Field("level").toFloat(), value);
    EXPECT_EQ(rs.Field("level").metaType().id(), QMetaType::Float);
  }
  // A decimal number as a criterion carries it: 0.1 denotes the float 0.1f in a SINGLE column.
  EXPECT_TRUE(rs.FindFirst("level", "=", 0.1));
  EXPECT_TRUE(rs.FindFirst("level", "=", 2.2));
  EXPECT_TRUE(rs.FindFirst("level", "=", QStringLiteral("30.000001")));
  // 30.0 is a different float from 30.000001f, so nothing matches.
  EXPECT_FALSE(rs.FindFirst("level", "=", 30.0));
  // The last row, nr 99 added by Execute, holds 2.2, below the criterion, so the backward search
  // stops there first.
  ASSERT_TRUE(rs.FindLast("level", "<", 30.000001f));
  EXPECT_EQ(rs.Field("level").toFloat(), 2.2f);
  // The query sees the same values.
  ASSERT_TRUE(rs.Open(db_, "select * from items where level = ?", {30.000001f}));
  EXPECT_EQ(rs.RecordCount(), 1);
}

// Each refused SetField names the column in LastError and leaves the field as it was, so the
// Update that follows stores the old value and name stays keep.
TEST_F(RecordsetTest, RefusedValuesAreNotWritten) {
  AddNames({"keep"});
  struct Case {
    const char* field;
    QVariant value;
  };
  const Case cases[] = {{"small", 256},         {"small", -1},        {"word", 32768}, {"word", -32769},
                        {"nr", 2147483648LL}, {"nr", "not a number"}, {"name", QString(31, 'x')},
                        {"level", 1e39},      {"dat", "yesterday"}};
  for (const Case& c : cases) {
    Recordset rs;
    ASSERT_TRUE(rs.Open(db_, "items"));
    ASSERT_TRUE(rs.Edit());
    EXPECT_FALSE(rs.SetField(c.field, c.value)) << c.field;
    EXPECT_TRUE(rs.LastError().contains(c.field)) << rs.LastError().toStdString();
    EXPECT_TRUE(rs.Update());
    EXPECT_EQ(StoredValue(c.field), rs.Field(c.field)) << c.field;
    EXPECT_EQ(StoredValue("name").toString(), "keep");
  }
  // small was never written and is still null; nr still holds 1.
  EXPECT_FALSE(StoredValue("small").isValid());
  EXPECT_EQ(StoredValue("nr").toInt(), 1);

  // A text column refuses one character more than its width.
  MakeTable({{"code", FieldType::Text, 5}}, "codes");
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "codes"));
  ASSERT_TRUE(rs.AddNew());
  // Width 5 takes five characters and refuses six; the refusal does not stop the row from being
  // stored with the accepted value.
  EXPECT_FALSE(rs.SetField("code", "abcdef"));
  EXPECT_TRUE(rs.SetField("code", "abcde"));
  ASSERT_TRUE(rs.Update());
  ASSERT_TRUE(rs.Open(db_, "codes"));
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.Field("code").toString(), "abcde");
}

TEST_F(RecordsetTest, ValuesComeBackWithTheirTypes) {
  const QDateTime when(QDate(2026, 1, 15), QTime(10, 0, 0));
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "items"));
  ASSERT_TRUE(rs.AddNew());
  EXPECT_TRUE(rs.SetField("nr", 1));
  EXPECT_TRUE(rs.SetField("flag", true));
  EXPECT_TRUE(rs.SetField("small", 3.4f));
  EXPECT_TRUE(rs.SetField("dat", when));
  EXPECT_TRUE(rs.SetField("note", QString(800, ' ')));
  // Before Update, Field shows the converted pending value: true as -1.
  EXPECT_EQ(rs.Field("flag").toInt(), -1);  // the pending row shows what will be stored
  ASSERT_TRUE(rs.Update());
  ASSERT_TRUE(rs.AddNew());
  EXPECT_TRUE(rs.SetField("nr", 2));
  EXPECT_TRUE(rs.SetField("flag", false));
  ASSERT_TRUE(rs.Update());

  EXPECT_EQ(StoredValue("flag", 1), QVariant(-1));
  EXPECT_EQ(StoredValue("flag", 2), QVariant(0));
  // 3.4 written to the byte column came back rounded to 3.
  EXPECT_EQ(StoredValue("small"), QVariant(3));
  EXPECT_EQ(StoredValue("dat").toDateTime(), when);
  EXPECT_EQ(StoredValue("note").toString(), QString(800, ' '));
  // Nulls read as null; FieldOr gives a fallback for them.
  EXPECT_FALSE(StoredValue("level").isValid());
  EXPECT_FALSE(StoredValue("name").isValid());
  ASSERT_TRUE(rs.Open(db_, "select * from items order by nr"));
  // FieldOr gives the fallback for a null field and for an unknown column, and the stored value
  // otherwise.
  EXPECT_EQ(rs.FieldOr("level", 7.5).toDouble(), 7.5);
  EXPECT_EQ(rs.FieldOr("nr", 7).toInt(), 1);
  EXPECT_EQ(rs.FieldOr("missing", "x").toString(), "x");
  // A boolean criterion matches -1 for true and 0 for false.
  ASSERT_TRUE(rs.FindFirst("flag", "=", true));
  EXPECT_EQ(rs.Field("nr").toInt(), 1);
  ASSERT_TRUE(rs.FindFirst("flag", "=", 0));
  EXPECT_EQ(rs.Field("nr").toInt(), 2);
  ASSERT_TRUE(rs.FindFirst("dat", "=", when));
  EXPECT_EQ(rs.Field("nr").toInt(), 1);
  // Writing a null empties a field.
  ASSERT_TRUE(rs.MoveFirst());
  ASSERT_TRUE(rs.Edit());
  // An invalid QVariant stores null.
  ASSERT_TRUE(rs.SetField("dat", QVariant()));
  ASSERT_TRUE(rs.Update());
  EXPECT_FALSE(StoredValue("dat").isValid());
}

TEST_F(RecordsetTest, TextIsKeptExactlyAndDefaultsShowAfterUpdate) {
  // Notes and names that look like numbers stay text, blanks and all.
  const QStringList texts = {"0012", "1.50", "  7  ", "1e3", QString(800, ' '), "Ä ß €"};
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "items"));
  int nr = 1;
  for (const QString& text : texts) {
    ASSERT_TRUE(rs.AddNew());
    ASSERT_TRUE(rs.SetField("nr", nr++));
    ASSERT_TRUE(rs.SetField("note", text));
    if (text.size() <= 30) {
      ASSERT_TRUE(rs.SetField("name", text));
    }
    ASSERT_TRUE(rs.Update());
  }
  ASSERT_TRUE(rs.Open(db_, "select * from items order by nr"));
  for (const QString& text : texts) {
    EXPECT_EQ(rs.Field("note").toString(), text);
    if (text.size() <= 30) {
      EXPECT_EQ(rs.Field("name").toString(), text);
    }
    rs.MoveNext();
  }
  // The note column compares as text, so 1.50 is matched as written.
  ASSERT_TRUE(rs.FindFirst("note", "=", "1.50"));
  EXPECT_EQ(rs.Field("nr").toInt(), 2);

  // A column default written by the database shows in the recordset at once.
  ASSERT_TRUE(db_.Execute("CREATE TABLE withdefault (nr LONG, kind TEXT(10) DEFAULT 'plain')"));
  ASSERT_TRUE(rs.Open(db_, "withdefault"));
  ASSERT_TRUE(rs.AddNew());
  ASSERT_TRUE(rs.SetField("nr", 1));
  ASSERT_TRUE(rs.Update());
  ASSERT_TRUE(rs.MoveLast());
  EXPECT_EQ(rs.Field("kind").toString(), "plain");
}

TEST_F(RecordsetTest, EditAddCancelAndDelete) {
  AddNames({"a", "b", "c"});
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "select * from items order by nr"));
  EXPECT_TRUE(rs.IsUpdatable());
  // TableName gives the spelling used at creation, not the lower-case name in the query.
  EXPECT_EQ(rs.TableName(), "Items");

  // Edit writes the row by its identity and shows the new value at once.
  ASSERT_TRUE(rs.MoveNext());
  // After MoveNext the current row is b, nr 2.
  ASSERT_TRUE(rs.Edit());
  ASSERT_TRUE(rs.SetField("name", "B2"));
  ASSERT_TRUE(rs.Update());
  EXPECT_EQ(rs.Field("name").toString(), "B2");
  EXPECT_EQ(StoredValue("name", 2).toString(), "B2");
  EXPECT_EQ(StoredValue("name", 1).toString(), "a");

  // Cancel drops the change; so does a move.
  ASSERT_TRUE(rs.Edit());
  ASSERT_TRUE(rs.SetField("name", "never"));
  EXPECT_EQ(rs.Field("name").toString(), "never");
  rs.CancelUpdate();
  EXPECT_EQ(rs.Field("name").toString(), "B2");
  ASSERT_TRUE(rs.Edit());
  ASSERT_TRUE(rs.SetField("name", "never"));
  // The move drops the pending edit, so Update has nothing to write and fails.
  rs.MoveFirst();
  EXPECT_FALSE(rs.Update());
  ASSERT_TRUE(rs.AddNew());
  ASSERT_TRUE(rs.SetField("name", "never"));
  rs.CancelUpdate();
  EXPECT_EQ(StoredValue("name", 2).toString(), "B2");
  EXPECT_FALSE(rs.SetField("name", "x"));  // without Edit or AddNew

  // A new row goes to the end; the current row stays current.
  ASSERT_TRUE(rs.MoveTo(1));
  ASSERT_TRUE(rs.AddNew());
  ASSERT_TRUE(rs.SetField("name", "d"));
  ASSERT_TRUE(rs.SetField("nr", 4));
  ASSERT_TRUE(rs.Update());
  EXPECT_EQ(rs.RecordCount(), 4);
  EXPECT_EQ(rs.Field("name").toString(), "B2");
  ASSERT_TRUE(rs.MoveLast());
  EXPECT_EQ(rs.Field("name").toString(), "d");
  // At the end, a new row leaves the recordset at its end.
  EXPECT_FALSE(rs.MoveNext());
  ASSERT_TRUE(rs.AddNew());
  ASSERT_TRUE(rs.SetField("nr", 5));
  ASSERT_TRUE(rs.Update());
  // Adding a row while at Eof leaves the recordset at Eof.
  EXPECT_TRUE(rs.Eof());

  // Delete: no current row until the next move, which reaches the row after it.
  ASSERT_TRUE(rs.MoveTo(1));
  // After Delete the row gives no fields and cannot be edited; RecordCount falls from 5 to 4, and
  // MoveNext lands on c, the row that followed.
  ASSERT_TRUE(rs.Delete());
  EXPECT_FALSE(rs.Field("name").isValid());
  EXPECT_FALSE(rs.Edit());
  EXPECT_EQ(rs.RecordCount(), 4);
  ASSERT_TRUE(rs.MoveNext());
  EXPECT_EQ(rs.Field("name").toString(), "c");
  EXPECT_EQ(StoredValue("name", 2), QVariant("no row"));

  // Deleting every row in a loop.
  rs.MoveFirst();
  // Each Delete is followed by MoveNext to the next remaining row, so the loop removes every row
  // and ends at Eof.
  while (!rs.Eof()) {
    ASSERT_TRUE(rs.Delete());
    rs.MoveNext();
  }
  EXPECT_EQ(rs.RecordCount(), 0);
  ASSERT_TRUE(rs.Open(db_, "items"));
  EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(RecordsetTest, CounterFillsItselfAndJoinsAreReadOnly) {
  // A Counter column fills itself when left unset: the first two rows get 1 and 2, an explicit 10
  // is kept, and the next unset row continues after the highest with 11.
  MakeTable({{"limitnr", FieldType::Counter, 0}, {"limitname", FieldType::Text, 80}}, "LimitHead");
  Recordset head;
  ASSERT_TRUE(head.Open(db_, "limithead"));
  for (const char* name : {"EN 55011 A", "EN 55011 B"}) {
    ASSERT_TRUE(head.AddNew());
    ASSERT_TRUE(head.SetField("limitname", name));
    ASSERT_TRUE(head.Update());
  }
  ASSERT_TRUE(head.AddNew());
  ASSERT_TRUE(head.SetField("limitnr", 10));
  ASSERT_TRUE(head.Update());
  ASSERT_TRUE(head.AddNew());
  ASSERT_TRUE(head.Update());
  ASSERT_TRUE(head.Open(db_, "select * from limithead order by limitnr"));
  QList<int> numbers;
  for (; !head.Eof(); head.MoveNext()) numbers << head.Field("LimitNr").toInt();
  EXPECT_EQ(numbers, (QList<int>{1, 2, 10, 11}));

  // Only the listed columns: the counter is still filled.
  ASSERT_TRUE(head.Open(db_, "select limitname from limithead"));
  EXPECT_TRUE(head.IsUpdatable());
  ASSERT_TRUE(head.AddNew());
  ASSERT_TRUE(head.SetField("limitname", "x"));
  ASSERT_TRUE(head.Update());
  ASSERT_TRUE(head.Open(db_, "select limitnr from limithead where limitname = ?", {"x"}));
  EXPECT_EQ(head.Field("limitnr").toInt(), 12);

  AddNames({"a"});
  // Joins, aggregates, DISTINCT, computed columns and GROUP BY give recordsets that cannot be
  // written, and each refused write names read-only in LastError.
  const char* readOnly[] = {
      "select items.name, limithead.limitname from items, limithead",
      "select max(nr) as top from items",
      "select distinct name from items",
      "select name, nr + 1 as next from items",
      "select name from items group by name",
  };
  for (const char* sql : readOnly) {
    Recordset rs;
    ASSERT_TRUE(rs.Open(db_, sql)) << sql << rs.LastError().toStdString();
    EXPECT_FALSE(rs.IsUpdatable()) << sql;
    EXPECT_FALSE(rs.AddNew()) << sql;
    EXPECT_TRUE(rs.LastError().contains("read-only")) << sql;
    EXPECT_FALSE(rs.Edit()) << sql;
  }
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "select max(nr) as top from items"));
  // An alias is found regardless of case.
  EXPECT_EQ(rs.Field("TOP").toInt(), 1);
  // Open takes only queries that return rows from existing tables; after a failed Open the
  // recordset is closed and at Eof.
  EXPECT_FALSE(rs.Open(db_, "delete from items"));
  EXPECT_FALSE(rs.Open(db_, "select * from nowhere"));
  EXPECT_FALSE(rs.Open(db_, "nowhere"));
  EXPECT_FALSE(rs.IsOpen());
  EXPECT_TRUE(rs.Eof());
}

TEST_F(RecordsetTest, ManyRowsAreWrittenQuicklyInOneTransaction) {
  // The workload of the write benchmark, checked here for correct rows and a coarse time limit.
  MakeTable({{"Frequency", FieldType::Single, 0}, {"Sample_dBmW", FieldType::Single, 0}}, "Measurement");
  QElapsedTimer timer;
  timer.start();
  {
    platform::Transaction transaction(db_);
    Recordset rs;
    ASSERT_TRUE(rs.Open(db_, "select * from measurement"));
    for (int i = 0; i < 2001; ++i) {
      ASSERT_TRUE(rs.AddNew());
      ASSERT_TRUE(rs.SetField("Frequency", float(i * 0.5)));
      // -187 / 2.5 is -74.8; the last row's frequency is 2000 * 0.5 = 1000.
      ASSERT_TRUE(rs.SetField("Sample_dBmW", float(-187 / 2.5)));
      ASSERT_TRUE(rs.Update());
    }
    ASSERT_TRUE(transaction.Commit());
  }
  EXPECT_LT(timer.elapsed(), 1000);  // a generous bound; the benchmark tells the real time
  Recordset rs;
  ASSERT_TRUE(rs.Open(db_, "select * from measurement order by frequency"));
  EXPECT_EQ(rs.RecordCount(), 2001);
  ASSERT_TRUE(rs.MoveLast());
  EXPECT_EQ(rs.Field("frequency").toFloat(), 1000.0f);
  EXPECT_EQ(rs.Field("sample_dbmw").toFloat(), -74.8f);
}

// OpenSnapshot runs the same query with the same bound value as Open and must give the same
// columns and cells, but each write is refused as read-only.
TEST_F(RecordsetTest, SnapshotHoldsTheSameRowsAndNeverWrites) {
  AddNames({"b", "a", "c"});
  const char* sql = "select * from items where nr >= ? order by name";
  Recordset updatable;
  Recordset snapshot;
  // nr >= 2 leaves out b, whose nr is 1, so a (nr 2) and c (nr 3) remain, ordered by name.
  ASSERT_TRUE(updatable.Open(db_, sql, {2}));
  ASSERT_TRUE(snapshot.OpenSnapshot(db_, sql, {2})) << snapshot.LastError().toStdString();
  ASSERT_EQ(snapshot.FieldNames(), updatable.FieldNames());
  ASSERT_EQ(snapshot.RecordCount(), 2);
  for (int row = 0; row < 2; ++row) {
    for (int c = 0; c < updatable.FieldNames().size(); ++c) EXPECT_EQ(snapshot.Value(row, c), updatable.Value(row, c));
  }
  EXPECT_EQ(snapshot.Value(0, "name").toString(), "a");
  // Value is invalid for a column or a row past the end.
  EXPECT_FALSE(snapshot.Value(0, 99).isValid());
  EXPECT_FALSE(snapshot.Value(5, 0).isValid());

  EXPECT_FALSE(snapshot.IsUpdatable());
  for (const auto& write : {+[](Recordset& rs) { return rs.Edit(); }, +[](Recordset& rs) { return rs.AddNew(); },
                            +[](Recordset& rs) { return rs.Delete(); }}) {
    EXPECT_FALSE(write(snapshot));
    EXPECT_TRUE(snapshot.LastError().contains("read-only"));
  }
  // The refused writes left the stored rows unchanged.
  EXPECT_EQ(StoredValue("name", 3).toString(), "c");
  EXPECT_FALSE(snapshot.OpenSnapshot(db_, "delete from items"));
  EXPECT_FALSE(snapshot.OpenSnapshot(db_, "select * from nowhere"));
}

// Reading by column index gives what reading by name gives, kind and all: numbers, text that
// is empty or long, bytes, whole numbers beyond 32 bits, dates and text that is no date, nulls,
// and the pending values of an edit.
TEST_F(RecordsetTest, FieldByIndexMatchesFieldByName) {
  // loose's declared type is none of the recognised names, and its rows hold values of different
  // kinds: a 64-bit integer, bytes, a double, text and empty bytes.
  ASSERT_TRUE(db_.Execute("CREATE TABLE mixed (nr LONG, loose BLOBBY, dat DATETIME, note MEMO)"));
  const QVariantList rows[] = {
      {1, qint64(1) << 40, "2026-01-15T10:00:00", "first"},
      {2, QByteArray("\x00\x01z", 3), "not a date", ""},
      {3, 2.25, QVariant(), QVariant()},
      {4, QStringLiteral("Ä text"), "", QString(800, 'x')},
      {5, QByteArray(), QVariant(), "0012"},
  };
  for (const QVariantList& row : rows) {
    ASSERT_TRUE(db_.Execute("INSERT INTO mixed VALUES (?, ?, ?, ?)", row)) << db_.LastError().toStdString();
  }
  Recordset rs;
  // Field names come back as written in the query, NR or the alias twice, and FieldIndex finds
  // each one by its lower-case name.
  ASSERT_TRUE(rs.Open(db_, "select NR, loose, dat, note, nr * 2 AS twice from mixed order by nr"));
  const QStringList names = rs.FieldNames();
  ASSERT_EQ(names.size(), 5);
  for (int c = 0; c < names.size(); ++c) EXPECT_EQ(rs.FieldIndex(names[c].toLower()), c);
  EXPECT_EQ(rs.FieldIndex("Twice"), 4);
  EXPECT_EQ(rs.FieldIndex("missing"), -1);

  int seen = 0;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++seen) {
    for (int c = 0; c < names.size(); ++c) {
      const QVariant byName = rs.Field(names[c]);
      const QVariant byIndex = rs.Field(c);
      // For every row and column, reading by index and by name give equal values of the same
      // metatype, and Value at the current position agrees.
      EXPECT_EQ(byIndex.metaType(), byName.metaType()) << seen << ":" << c;
      EXPECT_EQ(byIndex, byName) << seen << ":" << c;
      EXPECT_EQ(rs.Value(rs.Position(), names[c]), byIndex);
    }
  }
  EXPECT_EQ(seen, 5);
  // Kinds of the loaded cells; numbers also without a QVariant.
  rs.MoveFirst();
  // FieldNumber gives a number only for numeric cells, 2^40 as 1099511627776 and twice as 2; the
  // date, the text and index 5, past the last column, give none.
  EXPECT_EQ(rs.FieldNumber(1), std::optional<double>(1099511627776.0));
  EXPECT_EQ(rs.FieldNumber(4), std::optional<double>(2.0));
  EXPECT_FALSE(rs.FieldNumber(2));  // a date
  EXPECT_FALSE(rs.FieldNumber(3));  // text
  EXPECT_FALSE(rs.FieldNumber(5));
  EXPECT_EQ(rs.Field(1), QVariant(qint64(1) << 40));
  // Stored date text is read back as a date; text that is no date stays a string.
  EXPECT_EQ(rs.Field(2).toDateTime(), QDateTime(QDate(2026, 1, 15), QTime(10, 0)));
  EXPECT_EQ(rs.Field(4), QVariant(2));
  rs.MoveNext();
  EXPECT_EQ(rs.Field(1), QVariant(QByteArray("\x00\x01z", 3)));
  EXPECT_EQ(rs.Field(2), QVariant(QStringLiteral("not a date")));
  EXPECT_EQ(rs.Field(3).metaType().id(), QMetaType::QString);
  EXPECT_TRUE(rs.Field(3).toString().isEmpty());
  rs.MoveNext();
  EXPECT_EQ(rs.Field(1), QVariant(2.25));
  EXPECT_EQ(rs.FieldNumber(1), std::optional<double>(2.25));
  EXPECT_FALSE(rs.FieldNumber(2));  // null
  EXPECT_FALSE(rs.Field(2).isValid());
  EXPECT_FALSE(rs.Field(3).isValid());
  // loose > 2 finds row 1 with 2^40, then FindNext passes over row 2, holding bytes, to row 3 with
  // 2.25.
  ASSERT_TRUE(rs.FindFirst("loose", ">", 2));
  EXPECT_EQ(rs.Field(0), QVariant(1));  // 2^40 comes first in row order
  ASSERT_TRUE(rs.FindNext("loose", ">", 2));
  EXPECT_EQ(rs.Field(0), QVariant(3));

  // No row, or no such column: invalid.
  EXPECT_FALSE(rs.Field(-1).isValid());
  EXPECT_FALSE(rs.Field(5).isValid());
  // Moves on to Eof, where no column is readable.
  while (rs.MoveNext()) {
  }
  EXPECT_FALSE(rs.Field(0).isValid());
  EXPECT_FALSE(rs.FieldNumber(0));

  // During an edit the pending value shows, and after the update the stored one.
  ASSERT_TRUE(rs.Open(db_, "select * from items"));
  AddNames({"a", "b"});
  ASSERT_TRUE(rs.Open(db_, "select * from items order by nr"));
  const int name = rs.FieldIndex("NAME");
  const int level = rs.FieldIndex("level");
  // During Edit, Field by index shows the pending values converted for their columns, 1.1 becoming
  // the float 1.1f. After Update the same values remain, and after Delete the row gives none until
  // MoveNext reaches b.
  ASSERT_TRUE(rs.Edit());
  ASSERT_TRUE(rs.SetField("name", "changed"));
  ASSERT_TRUE(rs.SetField("level", 1.1));
  EXPECT_EQ(rs.Field(name), QVariant(QStringLiteral("changed")));
  EXPECT_EQ(rs.Field(level), QVariant(1.1f));
  EXPECT_EQ(rs.FieldNumber(level), std::optional<double>(double(1.1f)));
  EXPECT_FALSE(rs.FieldNumber(name));
  ASSERT_TRUE(rs.Update());
  EXPECT_EQ(rs.FieldNumber(level), std::optional<double>(double(1.1f)));
  EXPECT_EQ(rs.Field(name), QVariant(QStringLiteral("changed")));
  EXPECT_EQ(rs.Field(level), QVariant(1.1f));
  ASSERT_TRUE(rs.Delete());
  EXPECT_FALSE(rs.Field(name).isValid());
  ASSERT_TRUE(rs.MoveNext());
  EXPECT_EQ(rs.Field(name), QVariant(QStringLiteral("b")));
}
