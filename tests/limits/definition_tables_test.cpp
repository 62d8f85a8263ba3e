/*
 * Checks adding, finding, filling, copying and deleting definitions in the database that
 * UseDatabase opens, running most scenarios once for each table family in kTwins. A
 * DefinitionTables value names the head table, the points table and the number and name columns,
 * and the tests build their SQL from those names so that one body covers both families. New
 * numbers come from the family's column of the MeasureCount row, so the tests read that counter
 * and the head count before and after each action to show what moved. Failure paths are forced
 * with triggers that abort, and the tests then check that nothing partial was left behind.
 */
#include <gtest/gtest.h>

#include "limits_fixture.h"
#include "platform/db/recordset.h"
#include "storage/definition_tables.h"

using definitions::AddResult;
using definitions::DefinitionTables;
using definitions::LimitTables;
using definitions::LosTables;

namespace {

// Pairs a label for the traces with an accessor for one table family and the name of a definition
// already present in the seed data.
struct Twin {
  const char* label;
  const DefinitionTables& (*tables)();
  const char* existing;  // a seed definition's name
};

const Twin kTwins[] = {{"limit lines", LimitTables, "CISPR 32 B radiated QP 10 m"},
                       {"components", LosTables, "Cable 10 m"}};

}  // namespace

class TablesTest : public LimitsTest {
 protected:
  // Every test here needs the database, so it is opened right after the base fixture's own setup.
  void SetUp() override {
    LimitsTest::SetUp();
    UseDatabase();
  }
  // Reads this family's column of MeasureCount, the counter that AddDefinition raises.
  int Counter(const DefinitionTables& t) {
    return Query(QStringLiteral("select %1 from MeasureCount").arg(t.number)).toInt();
  }
  // Counts the rows of the family's head table, one row per definition.
  int Heads(const DefinitionTables& t) { return Count(QStringLiteral("select count(*) from %1").arg(t.head)); }
};

TEST_F(TablesTest, AddNewTakesTheNextNumberAndRaisesTheCounterOnce) {
  for (const Twin& twin : kTwins) {
    SCOPED_TRACE(twin.label);
    const DefinitionTables& t = twin.tables();
    const int counter = Counter(t);
    const int heads = Heads(t);
    // The blanks around the name test trimming, so both the stored and the returned name are
    // "Fresh one".
    const definitions::AddOutcome out = definitions::AddDefinition(*db, t, QStringLiteral("  Fresh one  "));
    ASSERT_EQ(out.result, AddResult::Added) << out.error.toStdString();
    // With the counter at N, the new number is N + 1 and the counter ends at N + 1, a single step.
    EXPECT_EQ(out.number, counter + 1);
    EXPECT_EQ(out.name, QStringLiteral("Fresh one"));
    EXPECT_EQ(Counter(t), counter + 1);
    EXPECT_EQ(Heads(t), heads + 1);
    EXPECT_EQ(NumberOf(t, QStringLiteral("Fresh one")), counter + 1);
    EXPECT_TRUE(Points(t, out.number).empty());
  }
  // A new component is a loss component until its kind is chosen.
  EXPECT_EQ(Query(QStringLiteral("select lostyp from losHead where losname = 'Fresh one'")).toInt(), 1);
}

TEST_F(TablesTest, CounterBelowTheHighestNumberNeverGivesANumberTwice) {
  for (const Twin& twin : kTwins) {
    SCOPED_TRACE(twin.label);
    const DefinitionTables& t = twin.tables();
    // Setting the counter to 0 while number 17 exists makes AddDefinition look past the counter;
    // it must return 18, above the existing 17.
    Sql(QStringLiteral("update MeasureCount set %1 = 0").arg(t.number));
    Sql(QStringLiteral("insert into %1 (%2, %3) values (17, 'Seventeen')").arg(t.head, t.number, t.name));
    const definitions::AddOutcome out = definitions::AddDefinition(*db, t, QStringLiteral("After seventeen"));
    ASSERT_EQ(out.result, AddResult::Added);
    EXPECT_EQ(out.number, 18);
    EXPECT_GE(Counter(t), 18);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from %1 where %2 = 18").arg(t.head, t.number)), 1);
  }
}

TEST_F(TablesTest, AddNewRefusesWhatItCannotCreateAndWritesNothing) {
  struct Case {
    const char* label;
    QString name;
    AddResult expected;
  };
  for (const Twin& twin : kTwins) {
    const DefinitionTables& t = twin.tables();
    const QString existing = QString::fromLatin1(twin.existing);
    // Name matching ignores letter case and surrounding blanks, an all-blank or empty name counts
    // as no name, and 81 characters overflow the name field, so the insert itself fails.
    const Case cases[] = {
        {"other letter case", existing.toUpper(), AddResult::Exists},
        {"blanks around", QStringLiteral("   ") + existing.toLower() + QStringLiteral(" "), AddResult::Exists},
        {"blank", QStringLiteral("    "), AddResult::NoName},
        {"empty", QString(), AddResult::NoName},
        {"longer than the name field", QString(81, u'x'), AddResult::Failed},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(twin.label) + ": " + c.label);
      const int counter = Counter(t);
      const int heads = Heads(t);
      const definitions::AddOutcome out = definitions::AddDefinition(*db, t, c.name);
      EXPECT_EQ(out.result, c.expected);
      // Only the Failed case is required to carry an error text.
      if (c.expected == AddResult::Failed) {
        EXPECT_FALSE(out.error.isEmpty());
      }
      // Whatever the refusal, neither the counter nor the head count may change.
      EXPECT_EQ(Counter(t), counter) << "the counter moved";
      EXPECT_EQ(Heads(t), heads);
    }
  }
}

TEST_F(TablesTest, AddNewWithoutACounterRowDoesNothing) {
  Sql(QStringLiteral("delete from MeasureCount"));
  EXPECT_EQ(definitions::AddDefinition(*db, LimitTables(), QStringLiteral("New")).result, AddResult::NoCounter);
  // Without a counter row the result is NoCounter, and the four seeded limit heads remain four.
  EXPECT_EQ(Heads(LimitTables()), 4);
}

TEST_F(TablesTest, ComponentNamesAreUniqueWhateverTheirNumber) {
  // A component numbered 0 still blocks its name, compared regardless of case.
  Sql(QStringLiteral("insert into losHead (losnr, losname, lostyp) values (0, 'Numbered zero', 1)"));
  EXPECT_EQ(definitions::AddDefinition(*db, LosTables(), QStringLiteral("NUMBERED ZERO")).result, AddResult::Exists);
}

TEST_F(TablesTest, NamesWithQuotesAndPatternCharactersAreFoundOnlyByThemselves) {
  // Each name has a near twin that a LIKE pattern would also match: "100%" matches "1000", and
  // "a_b" matches "aXb".
  const QStringList names = {QStringLiteral("O'Brien 100% [x]"), QStringLiteral("a_b*c?d#e"),
                             QStringLiteral("O'Brien 1000 [x]"), QStringLiteral("aXb*c?d#e")};
  for (const Twin& twin : kTwins) {
    SCOPED_TRACE(twin.label);
    const DefinitionTables& t = twin.tables();
    for (const QString& name : names) ASSERT_EQ(definitions::AddDefinition(*db, t, name).result, AddResult::Added);
    platform::Recordset rows;
    ASSERT_TRUE(rows.Open(*db, definitions::HeadsByName(t)));
    for (const QString& name : names) {
      // FindName leaves the recordset on the match, compared regardless of case, so Field reads
      // back the stored spelling.
      ASSERT_TRUE(definitions::FindName(rows, t, name.toUpper())) << name.toStdString();
      EXPECT_EQ(rows.Field(t.name).toString(), name);
    }
    // Pattern strings and prefixes must match only a name spelled exactly like them, and none of
    // the stored names is.
    for (const char* pattern : {"O'Brien %", "a_b%", "%", "_", "*", "O'Brien 100"})
      EXPECT_FALSE(definitions::FindName(rows, t, QString::fromLatin1(pattern))) << pattern;
  }
}

TEST_F(TablesTest, StoredPointsMatchByTheirSingleFrequency) {
  struct Case {
    double frequency;
    float level;
    int pointsAfter;
  };
  // 30.0000001 is 30 as a 32-bit float; 30.000001 is not.
  const Case steps[] = {{30, 40, 1}, {30.0000001, 50, 1}, {30.000001, 60, 2}, {0.15, -3, 3}};
  for (const Twin& twin : kTwins) {
    SCOPED_TRACE(twin.label);
    const DefinitionTables& t = twin.tables();
    const int number = definitions::AddDefinition(*db, t, QStringLiteral("Points")).number;
    for (const Case& step : steps) {
      // StorePoint replaces the level at a frequency that is already stored, comparing frequencies
      // as 32-bit floats, and adds a new point otherwise.
      ASSERT_TRUE(definitions::StorePoint(*db, t, number, static_cast<float>(step.frequency), step.level));
      EXPECT_EQ(static_cast<int>(Points(t, number).size()), step.pointsAfter) << step.frequency;
    }
    const std::vector<definitions::DefinitionPoint> points = Points(t, number);
    ASSERT_EQ(points.size(), 3u);
    // Points come back in ascending frequency order, so 0.15, added last, comes first.
    EXPECT_EQ(points[0].frequency, 0.15f);
    EXPECT_EQ(points[1].frequency, 30.0f);
    EXPECT_EQ(points[1].level, 50.0f);
    EXPECT_EQ(points[2].level, 60.0f);
    // 30.0000001 rounds to the stored 30.0f, so this call removes that point.
    ASSERT_TRUE(definitions::DeletePoint(*db, t, number, static_cast<float>(30.0000001)));
    // Deleting a frequency that is absent still succeeds and removes nothing.
    ASSERT_TRUE(definitions::DeletePoint(*db, t, number, 77.0f));  // none there
    EXPECT_EQ(Points(t, number).size(), 2u);
  }
}

TEST_F(TablesTest, CopyAddsOnlyTheFrequenciesTheDestinationLacks) {
  for (const Twin& twin : kTwins) {
    SCOPED_TRACE(twin.label);
    const DefinitionTables& t = twin.tables();
    const int from = definitions::AddDefinition(*db, t, QStringLiteral("From")).number;
    const int to = definitions::AddDefinition(*db, t, QStringLiteral("To")).number;
    // The source holds two points at 20 MHz, so its four rows cover three frequencies.
    for (auto [f, l] : {std::pair{10.0, -20.0}, {20.0, -21.0}, {20.0, -99.0}, {30.0, -22.0}})
      Sql(QStringLiteral("insert into %1 (%2, frequency, level_dbmw) values (?, ?, ?)").arg(t.points, t.number),
          {from, f, l});
    ASSERT_TRUE(definitions::StorePoint(*db, t, to, 20, 5));
    // The destination already has 20 MHz, which leaves 10 and 30 to copy: a count of 2.
    EXPECT_EQ(definitions::CopyMissingPoints(*db, t, from, to), 2);
    const std::vector<definitions::DefinitionPoint> points = Points(t, to);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].level, -20.0f);
    EXPECT_EQ(points[1].level, 5.0f) << "an existing point keeps its level";
    EXPECT_EQ(points[2].level, -22.0f);
    // Copying a definition onto itself adds nothing, and so does repeating the copy.
    EXPECT_EQ(definitions::CopyMissingPoints(*db, t, to, to), 0);
    EXPECT_EQ(definitions::CopyMissingPoints(*db, t, from, to), 0);
    EXPECT_EQ(Points(t, from).size(), 4u) << "the source is unchanged";
  }
}

TEST_F(TablesTest, AFailingCopyAddsNothing) {
  const DefinitionTables& t = LimitTables();
  const int to = definitions::AddDefinition(*db, t, QStringLiteral("To")).number;
  // Line 1 has points at 30, 230, 230.001 and 1000 MHz: 500 fails after 30 and 230 are copied.
  Sql(QStringLiteral("insert into LimitDef (limitnr, frequency, level_dbmw) values (1, 500, -70)"));
  Sql(QStringLiteral("create trigger refuse before insert on LimitDef when new.frequency = 500 "
                     "begin select raise(abort, 'refused'); end"));
  QString error;
  // A failed copy returns no count, and the rows written before the abort are not kept.
  EXPECT_FALSE(definitions::CopyMissingPoints(*db, t, 1, to, &error).has_value());
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(Points(t, to).empty()) << "half a copy was kept";
}

TEST_F(TablesTest, DeleteRemovesTheHeadWithAllItsPointsAndNothingElse) {
  for (const Twin& twin : kTwins) {
    SCOPED_TRACE(twin.label);
    const DefinitionTables& t = twin.tables();
    // Counts the other definitions' points first, so the test can show that the delete touches
    // only this number's rows.
    const int number = NumberOf(t, QString::fromLatin1(twin.existing));
    const int others = Count(QStringLiteral("select count(*) from %1 where %2 <> ?").arg(t.points, t.number), {number});
    const int counter = Counter(t);
    platform::Recordset heads;
    // DeleteDefinition works on the head the recordset is positioned on, so FindName has to place
    // it first.
    ASSERT_TRUE(heads.Open(*db, definitions::HeadsInStoredOrder(t)));
    ASSERT_TRUE(definitions::FindName(heads, t, QString::fromLatin1(twin.existing)));
    ASSERT_TRUE(definitions::DeleteDefinition(*db, t, heads));
    EXPECT_EQ(NumberOf(t, QString::fromLatin1(twin.existing)), -1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from %1 where %2 = ?").arg(t.points, t.number), {number}), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from %1").arg(t.points)), others);
    // Deleting leaves the counter where it was, so adding the name back draws counter + 1.
    EXPECT_EQ(Counter(t), counter);
    EXPECT_EQ(definitions::AddDefinition(*db, t, QString::fromLatin1(twin.existing)).number, counter + 1)
        << "a deleted number is given out again";
  }
}

TEST_F(TablesTest, AFailingDeleteLeavesTheDefinitionWhole) {
  const DefinitionTables& t = LimitTables();
  // Every delete on LimitHead aborts, so removing the head fails.
  Sql(QStringLiteral("create trigger keep before delete on LimitHead begin select raise(abort, 'kept'); end"));
  platform::Recordset heads;
  ASSERT_TRUE(heads.Open(*db, definitions::HeadsInStoredOrder(t)));
  ASSERT_TRUE(definitions::FindName(heads, t, QStringLiteral("CISPR 32 B conducted QP")));
  QString error;
  EXPECT_FALSE(definitions::DeleteDefinition(*db, t, heads, &error));
  EXPECT_FALSE(error.isEmpty());
  // Definition 3 keeps all five of its points, so the points and their head are removed together
  // or not at all.
  EXPECT_EQ(Points(t, 3).size(), 5u) << "points were deleted without their head";
  EXPECT_EQ(NumberOf(t, QStringLiteral("CISPR 32 B conducted QP")), 3);
}
