// Entries and choices that the database refuses, in the Test-Settings and the Configuration
// window: each is told in one message, and the control shows the stored value again.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "editor_fixture.h"
#include "storage/main_database.h"
#include "support/held_database.h"
#include "support/input_events.h"
#include "testdefs/config_editor.h"
#include "testdefs/test_settings.h"

namespace {

const QString kBusy = QStringLiteral("Database is busy: the value was not stored");
const QString kSweep = QStringLiteral("CISPR 32 B radiated 10 m sweep + step");
const QStringList kTestFields = {"config", "peak",     "average", "peakdet",   "avdet",      "rbw",
                                 "ref",    "unit",     "atten",   "horizontal", "vertical",  "mode",
                                 "leveldist", "meastime", "limitbezug", "startfreq", "stopfreq", "ambient"};

class RefusedEntriesTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    UseDatabase();
  }
  // Every field of a row of table `test`, as stored.
  QVariantList TestRow(const QString& name = kSweep) {
    QVariantList row;
    for (const QString& field : kTestFields)
      row << Query(QStringLiteral("SELECT %1 FROM test WHERE name = ?").arg(field), {name});
    return row;
  }
  // Replaces the box's text and presses Enter in it.
  static void Enter(QLineEdit* box, const QString& text) {
    box->selectAll();
    input::PressKey(box, Qt::Key_Backspace);
    input::Type(box, text);
    input::PressEnter(box);
  }
  // Leaving a box applies its text again.
  static void Leave(QLineEdit* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
  }

  ShortBusyTimeout shortTimeout;
};

struct RefusedCase {
  const char* what;
  std::function<void(test&)> act;
  std::function<bool(test&)> showsStored;
};

}  // namespace

// The main database held by another program: every entry box, check box, option, list and
// button of the Test-Settings window says once that its value was not stored and shows the
// stored value again; the row is left as it was. Once the file is free, entries are stored.
TEST_F(RefusedEntriesTest, TestSettingsShowTheStoredValuesWhenTheDatabaseIsBusy) {
  test& w = Open<test>("test");
  const QVariantList before = TestRow();
  const RefusedCase cases[] = {
      {"start frequency", [](test& t) { Enter(t.Text1, "55"); }, [](test& t) { return t.Text1->text() == "30.00"; }},
      {"stop frequency", [](test& t) { Enter(t.Text2, "500"); }, [](test& t) { return t.Text2->text() == "1000.00"; }},
      {"reference level", [](test& t) { Enter(t.Text3, "50"); },
       [](test& t) { return t.Text3->text() == "77.0" && EditorState.TestRefLevel == -40.0f; }},
      {"level margin", [](test& t) { Enter(t.Text4, "10"); }, [](test& t) { return t.Text4->text() == "-6.0"; }},
      {"measuring time", [](test& t) { Enter(t.Text5, "5"); }, [](test& t) { return t.Text5->text() == "2"; }},
      {"average detector box", [](test& t) { input::Click(t.Check1); }, [](test& t) { return !t.Check1->isChecked(); }},
      {"horizontal box", [](test& t) { input::Click(t.Check2); }, [](test& t) { return t.Check2->isChecked(); }},
      {"ambient box", [](test& t) { input::Click(t.Check4); }, [](test& t) { return !t.Check4->isChecked(); }},
      {"attenuator", [](test& t) { input::Click(t.att[3]); },
       [](test& t) { return t.att[1]->isChecked() && EditorState.TestAttenuator == 10.0f; }},
      {"bandwidth", [](test& t) { input::Click(t.rbw[0]); }, [](test& t) { return t.rbw[1]->isChecked(); }},
      {"detector", [](test& t) { input::Click(t.detect[0]); }, [](test& t) { return t.detect[1]->isChecked(); }},
      {"mode", [](test& t) { input::Click(t.omode[1]); },
       [](test& t) { return t.omode[0]->isChecked() && t.Text4->isEnabled(); }},
      {"peak limit list", [](test& t) { input::Choose(t.DBCombo3, "CISPR 32 B radiated QP 3 m"); },
       [](test& t) { return t.DBCombo3->currentText() == "CISPR 32 B radiated QP 10 m"; }},
      {"unit list", [](test& t) { input::Choose(t.DBCombo5, "dBmW"); },
       [](test& t) { return t.DBCombo5->currentText() == "dBµV" && t.Text3->text() == "77.0"; }},
      {"clearing the peak limit", [](test& t) { t.Command2->click(); },
       [](test& t) { return t.DBCombo3->currentText() == "CISPR 32 B radiated QP 10 m"; }},
      {"clearing the configuration", [](test& t) { input::Click(t.Command3); },
       [](test& t) { return t.DBCombo2->currentText() == "Antenna 3 m + cable"; }},
  };
  {
    HeldDatabase held(MainDatabasePath());
    ASSERT_TRUE(held.Holding());
    // Activated while the file is held, the window keeps the row it shows.
    EditorState.CurrentTestName = kSweep;
    w.Form_Activate();
    for (const RefusedCase& c : cases) {
      SCOPED_TRACE(c.what);
      prompts.ExpectMessageBox(kBusy, QStringLiteral("Test-Settings"), platform::MsgBoxResult::Ok);
      c.act(w);
      EXPECT_TRUE(prompts.AllAnswered());
      EXPECT_TRUE(c.showsStored(w));
    }
    // Leaving a box that shows the stored value changes nothing and says nothing.
    Leave(w.Text1);
    EXPECT_EQ(w.Text1->text(), "30.00");
  }
  EXPECT_EQ(TestRow(), before);
  Enter(w.Text1, "55");
  EXPECT_EQ(w.Text1->text(), "55.00");
  EXPECT_EQ(TestRow()[kTestFields.indexOf("startfreq")].toFloat(), 55.0f);
}

// A refusal for another reason than a busy file says the database's reason.
TEST_F(RefusedEntriesTest, OtherRefusalsSayTheDatabasesReason) {
  test& w = Open<test>("test");
  Sql("CREATE TRIGGER refuse BEFORE UPDATE ON test BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
  prompts.ExpectMessageBox(QStringLiteral("The value was not stored: refused by the test"),
                           QStringLiteral("Test-Settings"), platform::MsgBoxResult::Ok);
  Enter(w.Text4, "10");
  EXPECT_EQ(w.Text4->text(), "-6.0");
  EXPECT_EQ(TestRow()[kTestFields.indexOf("leveldist")].toFloat(), -6.0f);
}

// A component chosen in the Configuration window while the database is held: one message, and
// the position shows the stored component again.
TEST_F(RefusedEntriesTest, ConfigurationShowsTheStoredChainWhenTheDatabaseIsBusy) {
  configdef& w = Open<configdef>("configdef");
  const QString device = QStringLiteral("SELECT deviceb FROM config");
  {
    HeldDatabase held(MainDatabasePath());
    ASSERT_TRUE(held.Holding());
    EditorState.CurrentConfigName = QStringLiteral("Antenna 3 m + cable");
    w.Form_Activate();
    prompts.ExpectMessageBox(kBusy, QStringLiteral("Configuration"), platform::MsgBoxResult::Ok);
    input::Choose(w.devices[1], QStringLiteral("Not a component"));  // names nothing: nothing to store
    input::Choose(w.devices[0], QStringLiteral("Cable 10 m"));
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_EQ(w.devices[0]->currentText(), "Biconical/log-periodic antenna");
    EXPECT_EQ(w.devices[1]->currentText(), "Cable 10 m");
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT devicea FROM config")), 1);
  EXPECT_EQ(Count(device), 2);
}
