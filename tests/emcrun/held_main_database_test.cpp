// Another program holds the main database (a second connection in an exclusive transaction): a
// test the run window cannot read is never run in the place of another. A load that cannot read
// its test says so once, with the database's reason, and the list keeps showing the test loaded;
// Start that cannot read its test is refused with one message, and nothing is created or sent.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <optional>

#include "core/records/records.h"
#include "core/window_registry.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "emc_run_fixture.h"
#include "support/held_database.h"
#include "support/input_events.h"
#include "support/run_sql.h"
#include "support/scripted_prompts_fixture.h"

namespace {

const QString kNotRunnable = QStringLiteral("reference level -1e9");
const QString kOther = QStringLiteral("sweep 100-101");

class HeldMainDatabaseTest : public EmcRunTest {
 protected:
  void SetUp() override {
    EmcRunTest::SetUp();
    TestRow other = Row(RowName(kEmcModeSweepAndStep, true, false, false));
    other.name = kOther;
    other.start = 100;
    other.stop = 101;
    AddTestRow(other);
    AddChangedRow(RowName(kEmcModeSweepAndStep, true, false, false), kNotRunnable, "ref", "-1e9");
    Plug(SiteUnit());
    StartEmcMode();
  }

  void ExpectNotRead(const QString& test, const QString& reason = QStringLiteral("database is busy")) {
    prompts.ExpectMessageBox(QStringLiteral("Test not read ( ") + test + QStringLiteral(" ): ") + reason,
                             QStringLiteral("EMC"), platform::MsgBoxResult::Ok);
  }

  // One press of Start that the held database refuses: its one message, no file dialog, no
  // result file, no command to the unit, no run.
  void ExpectStartRefused(const QString& test) {
    ExpectNotRead(test);
    PressStartRefused();
  }
  // One press of Start refused with the prompts scripted for it: no result file, no command to
  // the unit, no run.
  void PressStartRefused() {
    unit->ClearLog();
    Window().Command1_MouseUp();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(LinkState.Online, 0);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.emc")}).isEmpty());
    EXPECT_FALSE(EmcRunActive());
    EXPECT_TRUE(Window().Command1->isEnabled());
  }

  // A way the main database cannot be read, how it is undone, and the reason it then gives.
  struct Unreadable {
    const char* name;
    std::function<void()> make, undo;
    QString reason;
  };
  Unreadable HeldByAnotherProgram() {
    return {"held by another program", [this] { heldMain.emplace(Path("default.mdb")); }, [this] { heldMain.reset(); },
            QStringLiteral("database is busy")};
  }
  // Its table `table` renamed away.
  Unreadable WithoutTable(const char* name, const QString& table) {
    const QString main = Path("default.mdb");
    return {name,
            [main, table] { ASSERT_TRUE(RunSql(main, QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(table))); },
            [main, table] { ASSERT_TRUE(RunSql(main, QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(table))); },
            QStringLiteral("no such table: ") + table};
  }

  const ShortBusyTimeout quick;  // before StartEmcMode: the main window's connection waits briefly too
  std::optional<HeldDatabase> heldMain;
};

// A test whose reference level cannot be run is picked while the database is free; held, Start
// cannot check it again and is refused; free again, Start checks the values it loads.
TEST_F(HeldMainDatabaseTest, StartThatCannotReadItsTestIsRefused) {
  input::Choose(Window().DBCombo1, kNotRunnable);
  ASSERT_EQ(TestDefinition.TestName.TrimmedRight(), kNotRunnable);

  std::optional<HeldDatabase> held(std::in_place, Path("default.mdb"));
  ASSERT_TRUE(held->Holding());
  ExpectStartRefused(kNotRunnable);
  EXPECT_EQ(Window().DBCombo1->currentText(), kNotRunnable);

  held.reset();
  prompts.ExpectMessageBox(QStringLiteral("Reflevel -1000000000.0 dBmW lies outside -99.8 to -27.0 dBmW ( ") +
                               kNotRunnable + QStringLiteral(" )"),
                           QStringLiteral("EMC"), platform::MsgBoxResult::Ok);
  Window().Command1_MouseUp();
  ExpectPromptsSatisfied(prompts);
  EXPECT_TRUE(Lines().empty());
}

// A test picked while the database is held is not loaded: the message names it, the list and the
// records keep the test loaded before, and Start runs that one (not the picked test's name over
// the other test's values).
TEST_F(HeldMainDatabaseTest, APickThatCannotReadItsTestKeepsTheTestLoaded) {
  const QString loaded = RowName(kEmcModeSweepAndStep, true, false, false);
  input::Choose(Window().DBCombo1, loaded);
  ASSERT_EQ(DisplayState.StartFreq, 30);

  std::optional<HeldDatabase> held(std::in_place, Path("default.mdb"));
  ASSERT_TRUE(held->Holding());
  ExpectNotRead(kOther);
  input::Choose(Window().DBCombo1, kOther);
  ExpectPromptsSatisfied(prompts);
  prompts.Clear();
  EXPECT_EQ(Window().DBCombo1->currentText(), loaded);
  EXPECT_EQ(TestDefinition.TestName.TrimmedRight(), loaded);
  EXPECT_EQ(DisplayState.StartFreq, 30);
  EXPECT_EQ(DisplayState.StopFreq, 40);
  ExpectStartRefused(loaded);

  held.reset();
  ExpectRunPrompts(Row(loaded));
  RunToEnd();
  ExpectPromptsSatisfied(prompts);
  const std::vector<ResultRow> rows = Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_NEAR(rows.front().frequency, 30, 0.0005);
  EXPECT_LT(rows.back().frequency, 41);
}

// The main database becomes unreadable while the result-file dialog is open: Start cannot read
// the test's limit lines, which the run keeps (its reference line among them), says why, and is
// refused. Without its table of limit points before Start, the reference line cannot be read
// before the dialog: Start says so and asks for no file. Free again, the test runs.
TEST_F(HeldMainDatabaseTest, LimitLinesNotReadSayWhy) {
  const QString test = RowName(kEmcModeSweepAndStep, true, false, false);
  input::Choose(Window().DBCombo1, test);
  const struct {
    Unreadable unreadable;
    bool inDialog;  // made unreadable while the result-file dialog is open, else before Start
    QString said;   // before the reason
  } cases[] = {
      {HeldByAnotherProgram(), true, QStringLiteral("The test's limit lines could not be read: ")},
      {WithoutTable("without its table of limit points", QStringLiteral("LimitDef")), true,
       QStringLiteral("The test's limit lines could not be read: ")},
      {WithoutTable("without its table of limit points before Start", QStringLiteral("LimitDef")), false,
       QStringLiteral("The test's reference limit line could not be read: ")},
  };
  for (const auto& c : cases) {
    const Unreadable& u = c.unreadable;
    SCOPED_TRACE(u.name);
    if (c.inDialog) prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path("run.emc"), u.make);
    else u.make();
    prompts.ExpectMessageBox(c.said + u.reason, QStringLiteral("EMC"), platform::MsgBoxResult::Ok);
    PressStartRefused();
    u.undo();
  }
  ExpectRunPrompts(Row(test));
  RunToEnd();
  ExpectPromptsSatisfied(prompts);
  EXPECT_FALSE(Rows().empty());
}

// Opening the run window loads its test (the opening and its first paint): held, one message.
TEST_F(HeldMainDatabaseTest, OpeningTheWindowOverAHeldDatabaseSaysSoOnce) {
  const QString loaded = TestDefinition.TestName.TrimmedRight();
  UnloadWindow(QStringLiteral("emc"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(FindEmc(), nullptr);

  const HeldDatabase held(Path("default.mdb"));
  ASSERT_TRUE(held.Holding());
  ExpectNotRead(loaded);
  OpenWindow(QStringLiteral("emc"));
  ExpectPromptsSatisfied(prompts);
  ASSERT_NE(FindEmc(), nullptr);
  EXPECT_EQ(Window().DBCombo1->currentText(), loaded);
}

// The message says why the main database could not be read: held by another program, gone, or
// without the table of the tests. Free again, the pick loads the test.
TEST_F(HeldMainDatabaseTest, ATestNotReadSaysWhy) {
  const QString main = Path("default.mdb");
  const QString kept = Path("kept.mdb");
  const Unreadable cases[] = {
      HeldByAnotherProgram(),
      {"removed", [&] { ASSERT_TRUE(QFile::rename(main, kept)); }, [&] { ASSERT_TRUE(QFile::rename(kept, main)); },
       QStringLiteral("File not found: ") + main},
      WithoutTable("without its table of tests", QStringLiteral("test")),
  };
  const QString loaded = TestDefinition.TestName.TrimmedRight();
  for (const Unreadable& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    ExpectNotRead(kOther, c.reason);
    input::Choose(Window().DBCombo1, kOther);
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_EQ(TestDefinition.TestName.TrimmedRight(), loaded);
    c.undo();
  }
  input::Choose(Window().DBCombo1, kOther);
  EXPECT_TRUE(prompts.shown().empty());
  EXPECT_EQ(TestDefinition.TestName.TrimmedRight(), kOther);
}

}  // namespace
