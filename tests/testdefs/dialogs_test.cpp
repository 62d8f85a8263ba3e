// The New/Copy and Delete windows of tests and configurations on a real main database: names
// found literally and whole, rows added, copied and deleted completely or not at all.
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/records/records.h"
#include "core/widgets/delete_window.h"
#include "core/widgets/new_copy_window.h"
#include "core/widgets/mouse_up.h"
#include "editor_fixture.h"
#include "core/window_registry.h"
#include "support/input_events.h"
#include "core/blanks.h"
#include "testdefs/config_editor.h"
#include "testdefs/test_settings.h"

namespace {

const QString kSweep = QStringLiteral("CISPR 32 B radiated 10 m sweep + step");
const QString kStep = QStringLiteral("CISPR 32 B radiated 3 m step");
const QString kChain = QStringLiteral("Antenna 3 m + cable");
// Built from a SQL quote and wildcard characters, to show that names are matched literally.
const QString kOdd = QStringLiteral("it's 100%_[a]*?#");

// The two kinds of each window, by what differs between them.
struct Kind {
  const char* deleteWindow;
  const char* newWindow;
  const char* table;
  const char* nameField;
  QString first;  // the first row of the seed data
  // A reference into EditorState; Kinds() builds a fresh set on each call.
  QString& currentName;
};

class DialogsTest : public EditorWindowTest {
 protected:
  // Seeds a test Third (ambient -1, peak 3) and a configuration Second chain (devicea 2), giving
  // three tests and two configurations in all.
  void SetUp() override {
    EditorWindowTest::SetUp();
    UseDatabase(QStringLiteral("INSERT INTO test (name, ambient, peak) VALUES ('Third', -1, 3);"
                               "INSERT INTO config (configname, devicea) VALUES ('Second chain', 2);"));
  }
  // Index 0 holds the tests and index 1 the configurations; the tests below rely on that order.
  std::vector<Kind> Kinds() {
    return {{"deltest", "newtest", "test", "name", kSweep, EditorState.CurrentTestName},
            {"delconf", "newconf", "config", "configname", kChain, EditorState.CurrentConfigName}};
  }
  // Every name of a kind's table, in the order the recordset returns them; empty when the query
  // cannot be opened.
  QStringList Names(const Kind& k) {
    QStringList names;
    platform::Recordset rs;
    if (rs.Open(*db, QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(k.nameField), QLatin1String(k.table))))
      for (bool more = rs.MoveFirst(); more; more = rs.MoveNext()) names << rs.Field(0).toString();
    return names;
  }
  // One field of the test row with that name, as the fixture's Query returns it.
  QVariant TestField(const QString& name, const char* field) {
    return Query(QStringLiteral("SELECT %1 FROM test WHERE name = ?").arg(QLatin1String(field)), {name});
  }
};

TEST_F(DialogsTest, DeleteRemovesOnlyTheRowWhoseWholeNameTheListShows) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.deleteWindow);
    // Adds kOdd to the table, with its quote doubled for SQL.
    Sql(QStringLiteral("INSERT INTO %1 (%2) VALUES ('it''s 100%_[a]*?#')").arg(QLatin1String(k.table),
                                                                             QLatin1String(k.nameField)));
    DeleteWindow& w = Open<DeleteWindow>(k.deleteWindow);
    Snapshot(&w, QString::fromLatin1(k.deleteWindow));
    // The list shows the first row when the window opens.
    EXPECT_EQ(w.DBCombo2->currentText(), k.first);
    const int rows = int(Names(k).size());
    // The cases run in order on one window. The part-typed, underscore-replaced and starred texts
    // delete nothing; only the whole name in upper case removes kOdd. The list goes back to the
    // first row after each click.
    const struct {
      QString typed;
      bool deletes;
    } cases[] = {
        {k.first.left(6), false},            // partly typed
        {QStringLiteral("it's 1__%_[a]*?#"), false},
        {QStringLiteral("it's*"), false},
        {QStringLiteral("IT'S 100%_[A]*?#"), true},
    };
    int left = rows;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed.toStdString());
      // Cleared first so that each case's text stands alone.
      w.DBCombo2->lineEdit()->clear();
      input::Type(w.DBCombo2->lineEdit(), c.typed);
      input::Click(w.Command1);
      // left is the expected row count; with four tests it goes 4, 4, 4, then 3.
      left -= c.deletes ? 1 : 0;
      EXPECT_EQ(Names(k).size(), left);
      EXPECT_EQ(Names(k).contains(kOdd), !c.deletes);
      EXPECT_EQ(w.DBCombo2->currentText(), k.first);
    }
    // Clicking at once deletes the row shown, the first, until none is left.
    while (left > 0) {
      const QString shown = w.DBCombo2->currentText();
      input::Click(w.Command1);
      --left;
      EXPECT_FALSE(Names(k).contains(shown));
      // The list shrinks along with the table.
      EXPECT_EQ(w.DBCombo2->count(), left);
    }
    // With the table empty the list shows nothing, and one more click changes nothing.
    EXPECT_EQ(w.DBCombo2->currentText(), QString());
    input::Click(w.Command1);
    EXPECT_EQ(w.DBCombo2->currentText(), QString());
  }
}

TEST_F(DialogsTest, ADeletionTheDatabaseRefusesIsReportedAndKeepsTheRow) {
  // A trigger aborts every delete on test with the reason kept, which the window must report.
  Sql(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON test BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  DeleteWindow& w = Open<DeleteWindow>("deltest");
  input::Choose(w.DBCombo2, kStep);
  // The message carries the shown name and the database's reason.
  prompts.ExpectMessageBox(QStringLiteral("Not deleted ( ") + kStep + QStringLiteral(" ): kept"),
                           QStringLiteral("Delete test"), platform::MsgBoxResult::Ok);
  input::Click(w.Command1);
  // Still three tests, and the refused name stays shown.
  EXPECT_EQ(Names(Kinds()[0]).size(), 3);
  EXPECT_EQ(w.DBCombo2->currentText(), kStep);
}

TEST_F(DialogsTest, TypedNamesStopAtTheFieldsWidthButEditingGoesOn) {
  DeleteWindow& del = Open<DeleteWindow>("delconf");
  NewCopyWindow& add = Open<NewCopyWindow>("newtest");
  // Each pair is an edit box and the way to read its text; both boxes are checked alike.
  const std::pair<QLineEdit*, std::function<QString()>> boxes[] = {
      {del.DBCombo2->lineEdit(), [&] { return del.DBCombo2->currentText(); }},
      {add.Text1, [&] { return add.Text1->text(); }}};
  for (const auto& [box, text] : boxes) {
    // Two blanks plus 78 characters. Typing yzw then keeps y and z and drops w, so the limit is
    // reached at 80 characters apart from the blanks.
    box->setText(QStringLiteral("  ") + QString(78, u'x'));
    input::Type(box, QStringLiteral("yzw"));
    EXPECT_EQ(TrimBlanks(text()), QString(78, u'x') + QStringLiteral("yz"));
    // Backspace still works at the limit.
    input::PressKey(box, Qt::Key_Backspace);
    EXPECT_EQ(TrimBlanks(text()), QString(78, u'x') + QStringLiteral("y"));
    box->selectAll();
    // Deleting a selection still works and empties the box.
    input::PressKey(box, Qt::Key_Delete);
    EXPECT_EQ(text(), QString());
  }
}

TEST_F(DialogsTest, AddNewRefusesANameThatExistsInAnyCase) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.newWindow);
    NewCopyWindow& w = Open<NewCopyWindow>(k.newWindow);
    const int rows = int(Names(k).size());
    // Blanks trim to an empty name, so nothing is added and no message is shown.
    w.Text1->setText(QStringLiteral("   "));
    input::Click(w.Command1);  // nothing, no message
    w.Text1->setText(QStringLiteral("  ") + k.first.toUpper() + QStringLiteral(" "));
    // Both kinds show this configuration-exists text under the title Add new, with the name
    // trimmed but in the case typed.
    prompts.ExpectMessageBox(QStringLiteral("Configuration exist ( ") + k.first.toUpper() + QStringLiteral(" )"),
                             QStringLiteral("Add new"), platform::MsgBoxResult::Ok);
    input::Click(w.Command1);
    EXPECT_EQ(Names(k).size(), rows);
    // The one expected message was shown.
    EXPECT_TRUE(prompts.AllAnswered());
  }
}

TEST_F(DialogsTest, AddNewStoresTheTrimmedNameAndShowsIt) {
  NewCopyWindow& tests = Open<NewCopyWindow>("newtest");
  Snapshot(&tests, QStringLiteral("newtest"));
  // The blanks around kOdd are trimmed before the name is stored.
  tests.Text1->setText(QStringLiteral(" ") + kOdd + QStringLiteral("  "));
  input::Click(tests.Command1);
  EXPECT_EQ(Names(Kinds()[0]).last(), kOdd);
  EXPECT_EQ(tests.DBCombo2->currentText(), kOdd);
  EXPECT_EQ(EditorState.CurrentTestName, kOdd);
  // The source list now holds four tests, the new one included.
  EXPECT_EQ(tests.DBCombo1->count(), 4);
  // Its fields are the table's defaults: it runs as a plain 30-1000 MHz test.
  EXPECT_FLOAT_EQ(TestField(kOdd, "stopfreq").toFloat(), 1000);
  // Adding by itself opens no editor window.
  EXPECT_EQ(FindWindow(QStringLiteral("test")), nullptr);
  // The editor finds it by its name and stores into it alone.
  input::Click(tests.Command3);
  auto* settings = Found<test>("test");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->DBCombo1->currentText(), kOdd);
  // The click stores kEmcModeStepped in kOdd's row only, leaving two stepped rows in the table:
  // kOdd and one seeded test.
  input::Click(settings->omode[1]);
  EXPECT_EQ(TestField(kOdd, "mode").toInt(), kEmcModeStepped);
  EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM test WHERE mode = ?"), {kEmcModeStepped}).toInt(), 2);

  NewCopyWindow& configs = Open<NewCopyWindow>("newconf");
  configs.Text1->setText(kOdd);
  input::Click(configs.Command1);
  EXPECT_EQ(Names(Kinds()[1]).last(), kOdd);
  EXPECT_EQ(EditorState.CurrentConfigName, kOdd);
  // The configuration window shows the new chain, empty.
  auto* editor = Found<configdef>("configdef");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->DBCombo1->currentText(), kOdd);
  for (QComboBox* box : editor->devices) EXPECT_EQ(box->currentText(), QStringLiteral("Not set"));
}

TEST_F(DialogsTest, AddNewTheDatabaseRefusesIsReported) {
  // A trigger refuses every insert into config with the reason none.
  Sql(QStringLiteral("CREATE TRIGGER none BEFORE INSERT ON config BEGIN SELECT RAISE(ABORT, 'none'); END"));
  NewCopyWindow& w = Open<NewCopyWindow>("newconf");
  w.Text1->setText(QStringLiteral("New chain"));
  prompts.ExpectMessageBox(QStringLiteral("Not added ( New chain ): none"), QStringLiteral("Add new"),
                           platform::MsgBoxResult::Ok);
  input::Click(w.Command1);
  // The two configurations as seeded.
  EXPECT_EQ(Names(Kinds()[1]).size(), 2);
}

TEST_F(DialogsTest, CopyWritesEverySettingBetweenTheRowsTheListsShow) {
  NewCopyWindow& w = Open<NewCopyWindow>("newtest");
  // The source goes in DBCombo1 and the destination in DBCombo2, which is chosen here in lower
  // case.
  input::Choose(w.DBCombo1, kStep);
  input::Choose(w.DBCombo2, QStringLiteral("third"));
  input::Click(w.Command2);
  // The seventeen copied fields; name and ambient are not among them.
  const char* fields[] = {"config", "peak",       "average", "startfreq", "stopfreq", "peakdet",
                          "avdet",  "rbw",        "ref",     "unit",      "atten",    "horizontal",
                          "vertical", "mode",     "leveldist", "meastime", "limitbezug"};
  for (const char* f : fields) EXPECT_EQ(TestField(QStringLiteral("Third"), f), TestField(kStep, f)) << f;
  // Third keeps its ambient -1, because the destination keeps its own.
  EXPECT_NE(TestField(QStringLiteral("Third"), "ambient").toInt(), 0);  // its own
  EXPECT_EQ(Names(Kinds()[0]).size(), 3);

  // The copied row as a source gives its new values, though the list was read before.
  Sql(QStringLiteral("UPDATE test SET meastime = 9 WHERE name = 'Third'"));
  input::Choose(w.DBCombo1, QStringLiteral("Third"));
  input::Choose(w.DBCombo2, kSweep);
  input::Click(w.Command2);
  // Third's meastime 9 reached the sweep, so the source row is read at the click and not when the
  // list was filled.
  EXPECT_EQ(TestField(kSweep, "meastime").toInt(), 9);
  // mode came along too: Third had taken the step test's stepped mode in the first copy.
  EXPECT_EQ(TestField(kSweep, "mode").toInt(), kEmcModeStepped);

  // A list text that names no row copies nothing.
  w.DBCombo1->setEditText(QStringLiteral("Thi"));
  // Thi is only the start of a name, so nothing is copied.
  input::Click(w.Command2);
  w.DBCombo1->setEditText(QStringLiteral("Third"));
  // CISPR* is not a pattern, and no row has that name.
  w.DBCombo2->setEditText(QStringLiteral("CISPR*"));
  input::Click(w.Command2);
  // meastime is still 9 after both clicks.
  EXPECT_EQ(TestField(kSweep, "meastime").toInt(), 9);

  NewCopyWindow& c = Open<NewCopyWindow>("newconf");
  input::Choose(c.DBCombo1, kChain);
  input::Choose(c.DBCombo2, QStringLiteral("Second chain"));
  input::Click(c.Command2);
  // Each of the five device fields of Second chain now equals the chain's.
  for (const char* f : {"devicea", "deviceb", "devicec", "deviced", "devicee"}) {
    const QString sql = QStringLiteral("SELECT %1 FROM config WHERE configname = ?").arg(QLatin1String(f));
    EXPECT_EQ(Query(sql, {QStringLiteral("Second chain")}).toInt(), Query(sql, {kChain}).toInt()) << f;
  }
}

TEST_F(DialogsTest, ACopyTheDatabaseRefusesIsReportedAndChangesNothing) {
  // Only updates of ref are refused, yet the whole copy must fail and leave every other field as
  // it was.
  Sql(QStringLiteral("CREATE TRIGGER fixed BEFORE UPDATE OF ref ON test BEGIN SELECT RAISE(ABORT, 'fixed'); END"));
  NewCopyWindow& w = Open<NewCopyWindow>("newtest");
  input::Choose(w.DBCombo1, kStep);
  input::Choose(w.DBCombo2, QStringLiteral("Third"));
  prompts.ExpectMessageBox(QStringLiteral("Nothing copied ( ") + kStep + QStringLiteral(" -> Third ): fixed"),
                           QStringLiteral("Copy"), platform::MsgBoxResult::Ok);
  input::Click(w.Command2);
  // Third keeps its own mode and its peak 3, so the copy is all or nothing.
  EXPECT_EQ(TestField(QStringLiteral("Third"), "mode").toInt(), kEmcModeSweepAndStep);
  EXPECT_EQ(TestField(QStringLiteral("Third"), "peak").toInt(), 3);
}

TEST_F(DialogsTest, ViewOpensTheEditorOnTheDestination) {
  NewCopyWindow& w = Open<NewCopyWindow>("newtest");
  // Chosen in upper case and then given a leading blank. The current name is stored trimmed but in
  // the case typed, while the editor shows the stored spelling.
  input::Choose(w.DBCombo2, kStep.toUpper());
  w.DBCombo2->setEditText(QStringLiteral(" ") + kStep.toUpper());
  input::Click(w.Command3);
  EXPECT_EQ(EditorState.CurrentTestName, kStep.toUpper());
  auto* editor = Found<test>("test");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->DBCombo1->currentText(), kStep);

  NewCopyWindow& c = Open<NewCopyWindow>("newconf");
  Snapshot(&c, QStringLiteral("newconf"));
  // An empty destination clears the current configuration name and opens no editor.
  c.DBCombo2->setEditText(QString());
  EditorState.CurrentConfigName = kChain;
  input::Click(c.Command3);
  EXPECT_EQ(EditorState.CurrentConfigName, QString());
  EXPECT_EQ(FindWindow(QStringLiteral("configdef")), nullptr);
}

TEST_F(DialogsTest, ActivationTakesTheNameChosenInTheEditor) {
  NewCopyWindow& w = Open<NewCopyWindow>("newtest");
  input::Choose(w.DBCombo1, kStep);
  // In lower case with a trailing blank, the name still lets activation find Third.
  EditorState.CurrentTestName = QStringLiteral("third ");
  // Added after the window opened; activation reloads the lists, which then hold four entries.
  Sql(QStringLiteral("INSERT INTO test (name) VALUES ('Fourth')"));
  w.Form_Activate();
  EXPECT_EQ(w.DBCombo2->currentText(), QStringLiteral("Third"));
  EXPECT_EQ(w.DBCombo1->currentText(), kStep);  // the source chosen still exists
  EXPECT_EQ(w.DBCombo1->count(), 4);
  w.DBCombo2->setEditText(QStringLiteral(" Fourth "));
  // Closing stores the trimmed destination text as the current test name.
  w.close();
  EXPECT_EQ(EditorState.CurrentTestName, QStringLiteral("Fourth"));
}

}  // namespace

namespace {

// Closes the window while its message is open; its deletion happens within the message's wait.
std::function<void()> CloseWhileOpen(QWidget* window) {
  // QPointer becomes null if the window is already gone. Sending the DeferredDelete events runs
  // pending deleteLater requests at once, so a window that deletes itself on close is destroyed
  // before the message returns.
  return [w = QPointer<QWidget>(window)] {
    if (w) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
}

TEST_F(DialogsTest, AWindowClosedWhileItsMessageIsOpenIsNotTouched) {
  NewCopyWindow& add = Open<NewCopyWindow>("newtest");
  add.Text1->setText(kStep);
  // The last argument runs while the message is shown and closes the window beneath it.
  prompts.ExpectMessageBox(QStringLiteral("Configuration exist ( ") + kStep + QStringLiteral(" )"),
                           QStringLiteral("Add new"), platform::MsgBoxResult::Ok, CloseWhileOpen(&add));
  // Called directly: the handler must not use its window after the message returns.
  add.Command1_Click();
  // No window of that name remains.
  EXPECT_EQ(FindWindow(QStringLiteral("newtest")), nullptr);

  // A trigger refuses every delete on config with the reason kept, so the delete window also shows
  // a message.
  Sql(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON config BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  DeleteWindow& del = Open<DeleteWindow>("delconf");
  prompts.ExpectMessageBox(QStringLiteral("Not deleted ( ") + kChain + QStringLiteral(" ): kept"),
                           QStringLiteral("Delete Configurations"), platform::MsgBoxResult::Ok, CloseWhileOpen(&del));
  del.Command1_Click();
  EXPECT_EQ(FindWindow(QStringLiteral("delconf")), nullptr);
  // The refused delete left both configurations in place.
  EXPECT_EQ(Names(Kinds()[1]).size(), 2);
}

}  // namespace
