// A `test` row written by another program: values that cannot be run are refused at Start with
// one message naming the field, before anything is created or sent to the analyzer.
#include <QComboBox>
#include <QFileInfo>
#include <algorithm>

#include "core/records/records.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "emc_run_fixture.h"
#include "platform/db/database.h"
#include "support/input_events.h"
#include "support/scripted_prompts_fixture.h"

TEST_F(EmcRunTest, StartRefusesATestWhoseValuesCannotRun) {
  struct Case {
    const char* name;
    int mode;  // of the row copied
    const char* column;
    const char* value;  // SQL literal
    const char* message;
  };
  const Case cases[] = {
      {"reference level -1e9", kEmcModeSweepAndStep, "ref", "-1e9", "Reflevel -1000000000.0 dBmW lies outside -99.8 to -27.0 dBmW"},
      {"reference level above the range", kEmcModeStepped, "ref", "-20", "Reflevel -20.0 dBmW lies outside -99.8 to -27.0 dBmW"},
      {"start frequency NaN", kEmcModeSweepAndStep, "startfreq", "'NaN'", "Startfrequency is not a number"},
      {"stop frequency infinite", kEmcModeStepped, "stopfreq", "9e999", "Stopfrequency is not a number"},
      {"reference level as text", kEmcModeSweepAndStep, "ref", "'low'", "Reflevel is not a number"},
      {"stepped start above stop", kEmcModeStepped, "startfreq", "40", "Startfrequency 40.00 MHz is not below Stopfrequency 30.10 MHz"},
      {"start equal to stop", kEmcModeSweepAndStep, "stopfreq", "30", "Startfrequency 30.00 MHz is not below Stopfrequency 30.00 MHz"},
      {"negative start frequency", kEmcModeSweepAndStep, "startfreq", "-5", "Startfrequency -5.00 MHz lies outside 0.00 to 1050.00 MHz"},
      {"stop frequency beyond the top", kEmcModeSweepAndStep, "stopfreq", "5000", "Stopfrequency 5000.00 MHz lies outside 0.00 to 1051.00 MHz"},
      // Values the format would show as another value are named with their own decimals.
      {"start a little above the top", kEmcModeSweepAndStep, "startfreq", "1050.004",
       "Startfrequency 1050.004 MHz lies outside 0.00 to 1050.00 MHz"},
      {"stop above the top the 1-MHz rule reaches", kEmcModeSweepAndStep, "stopfreq", "1051.004",
       "Stopfrequency 1051.004 MHz lies outside 0.00 to 1051.00 MHz"},
      {"start a little above the stop", kEmcModeStepped, "startfreq", "30.104",
       "Startfrequency 30.104 MHz is not below Stopfrequency 30.10 MHz"},
      {"attenuator between the steps", kEmcModeSweepAndStep, "atten", "15", "Attenuator 15.0 dB is none of 0, 10, 20, 30, 40 dB"},
      {"attenuator above 40 dB", kEmcModeStepped, "atten", "50", "Attenuator 50.0 dB is none of 0, 10, 20, 30, 40 dB"},
      {"measuring time NaN", kEmcModeSweepAndStep, "meastime", "'NaN'", "Meas.time is not a number"},
      {"level margin infinite", kEmcModeSweepAndStep, "leveldist", "-9e999", "Lim. distance is not a number"},
  };
  Plug(SiteUnit());
  StartEmcMode();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromLatin1(c.name);
    AddChangedRow(RowName(c.mode, true, false, false), name, c.column, c.value);
    Pick(name);
    unit->ClearLog();
    prompts.ExpectMessageBox(QString::fromLatin1(c.message) + QStringLiteral(" ( ") + name + QStringLiteral(" )"),
                             QStringLiteral("EMC"), platform::MsgBoxResult::Ok);
    Window().Command1_MouseUp();
    // One message, no file dialog, nothing sent; Start can be pressed again.
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(LinkState.Online, 0);
    EXPECT_FALSE(EmcRunActive());
  }
}

// Start checks the level margin and the measuring time by the mode of the row it reads, not by
// that of the test the pick loaded: a stepped test that another program makes a sweep-and-step
// test after the pick is refused for its margin.
TEST_F(EmcRunTest, StartChecksTheValuesByTheModeOfTheRowItReads) {
  Plug(SiteUnit());
  StartEmcMode();
  const QString name = QStringLiteral("stepped when picked");
  AddChangedRow(RowName(kEmcModeStepped, true, false, false), name, "leveldist", "'NaN'");
  input::Choose(Window().DBCombo1, name);  // a stepped test runs without a margin: no message
  ASSERT_EQ(TestDefinition.EmcMode, kEmcModeStepped);
  platform::Database other;
  ASSERT_TRUE(other.Open(Path("default.mdb")));
  ASSERT_TRUE(other.Execute(QStringLiteral("UPDATE test SET mode = ? WHERE name = ?"), {kEmcModeSweepAndStep, name}));
  other.Close();
  unit->ClearLog();
  prompts.ExpectMessageBox(QStringLiteral("Lim. distance is not a number ( ") + name + QStringLiteral(" )"),
                           QStringLiteral("EMC"), platform::MsgBoxResult::Ok);
  Window().Command1_MouseUp();
  ExpectPromptsSatisfied(prompts);
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(EmcRunActive());
}

// Without a test in the table nothing is loaded: Start does not run what an earlier load left.
TEST_F(EmcRunTest, StartWithoutATestIsRefused) {
  Plug(SiteUnit());
  StartEmcMode();
  platform::Database db;
  ASSERT_TRUE(db.Open(Path("default.mdb")));
  ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM test")));
  db.Close();
  prompts.ExpectMessageBox(QStringLiteral("No test to run"), QStringLiteral("EMC"), platform::MsgBoxResult::Ok);
  Window().Command1_MouseUp();
  ExpectPromptsSatisfied(prompts);
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(EmcRunActive());
}

// A name longer than the record's field is cut when it is picked: the values checked are those of
// the test the load took, the one whose name starts so, not those of the table's first test.
TEST_F(EmcRunTest, StartChecksTheTestOfANameLongerThanTheRecord) {
  Plug(SiteUnit());
  StartEmcMode();
  const QString name = QStringLiteral("Radiated emission ") + QString(62, QLatin1Char('x')) +
                       QStringLiteral(" with a tail past the field");
  AddChangedRow(RowName(kEmcModeSweepAndStep, true, false, false), name, "ref", "-1e9");
  input::Choose(Window().DBCombo1, name);  // picked from the list
  ASSERT_EQ(Window().DBCombo1->currentText(), name);
  unit->ClearLog();
  prompts.ExpectMessageBox(
      QStringLiteral("Reflevel -1000000000.0 dBmW lies outside -99.8 to -27.0 dBmW ( ") + name + QStringLiteral(" )"),
      QStringLiteral("EMC"), platform::MsgBoxResult::Ok);
  Window().Command1_MouseUp();
  ExpectPromptsSatisfied(prompts);
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(EmcRunActive());
}

// The edges of the editor's ranges, and an empty field (its default), are runnable.
TEST_F(EmcRunTest, ValuesAtTheEditorsLimitsRun) {
  Plug(SiteUnit());
  StartEmcMode();
  const QString name = QStringLiteral("at the limits");
  AddChangedRow(RowName(kEmcModeStepped, true, false, false), name, "ref", "-99.8");
  platform::Database db;
  ASSERT_TRUE(db.Open(Path("default.mdb")));
  ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE test SET atten = 40, meastime = NULL, leveldist = 'x', "
                                        "stopfreq = 30.01 WHERE name = ?"),
                         {name}));
  db.Close();
  Pick(name);
  ExpectRunPrompts(Row(RowName(kEmcModeStepped, true, false, false)));
  RunToEnd();
  EXPECT_FALSE(EmcRunActive());
  EXPECT_FALSE(Rows().empty());
}

// The 1-MHz rule raises a stop to the start plus 1 MHz; where it does not hold the stop at the top
// (a database another program edited), start 1050 entered over a lower stop leaves 1050 to 1051.
// Such a row runs from 1050 MHz: the unit's top ends a stepped pass, and a sweep stores up to the
// first point past 1051.
TEST_F(EmcRunTest, RowsTheOneMegahertzRuleWritesRun) {
  struct Case {
    const char* name;
    int mode;
    int rows;  // rows of a stepped run; 0: a sweep's, 1050 to the first point above 1051
  };
  const Case cases[] = {
      {"stepped 1050-1051", kEmcModeStepped, 1},
      {"sweep 1050-1051", kEmcModeSweepAndStep, 0},
  };
  Plug(SiteUnit());
  StartEmcMode();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromLatin1(c.name);
    const QString file = name + QStringLiteral(".emc");
    const QString from = RowName(c.mode, true, false, false);
    AddChangedRow(from, name, "stopfreq", "1051");
    platform::Database db;
    ASSERT_TRUE(db.Open(Path("default.mdb")));
    ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE test SET startfreq = 1050 WHERE name = ?"), {name}));
    db.Close();
    Pick(name);
    unit->ClearLog();
    ExpectRunPrompts(Row(from), file);
    RunToEnd();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_FALSE(EmcRunActive());
    const std::vector<std::string> lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "#cf1050.000"), lines.end());
    const std::vector<ResultRow> rows = Rows(file);
    ASSERT_FALSE(rows.empty());
    EXPECT_NEAR(rows.front().frequency, 1050, 0.0005);
    if (c.rows > 0) {
      EXPECT_EQ(rows.size(), size_t(c.rows));
    } else {
      EXPECT_GT(rows.back().frequency, 1051);
      EXPECT_LT(rows[rows.size() - 2].frequency, 1051.0005);
    }
  }
}
