// The Test-Settings window on a real main database: what it shows of a row, the choices and the
// five entry boxes it stores at once, and the row it hands to the other windows by name.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "editor_fixture.h"
#include "emc/load_emc_test.h"
#include "support/input_events.h"
#include "core/window_registry.h"
#include "testdefs/editor_windows.h"
#include "testdefs/test_settings.h"

namespace {

// The first row of table test. The window shows it on opening.
const QString kSweep = QStringLiteral("CISPR 32 B radiated 10 m sweep + step");
// The second row, which is in step mode.
const QString kStep = QStringLiteral("CISPR 32 B radiated 3 m step");
// The text of the message shown when the 1-MHz rule moves a frequency.
const QString kMessage = QStringLiteral("(Stopfrequency - Startfrequency) < 1MHz");

class TestSettingsTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    UseDatabase();
  }
  // Reads one field of the named row. The name is bound as a parameter, but the field is spliced
  // into the SQL text.
  QVariant Stored(const char* field, const QString& name = kSweep) {
    return Query(QStringLiteral("SELECT %1 FROM test WHERE name = ?").arg(QLatin1String(field)), {name});
  }
  // Replaces the box's text and presses Enter in it.
  static void Enter(QLineEdit* box, const QString& text) {
    box->selectAll();
    input::PressKey(box, Qt::Key_Backspace);
    input::Type(box, text);
    input::PressEnter(box);
  }
};

// The first row on opening: the lists, the options and the five boxes, plus the editor state it
// sets.
TEST_F(TestSettingsTest, ShowsEveryFieldOfTheFirstRow) {
  test& w = Open<test>("test");
  Snapshot(&w, QStringLiteral("test"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Test-Settings"));
  EXPECT_EQ(w.DBCombo1->currentText(), kSweep);
  // The table has two rows, kSweep and kStep.
  EXPECT_EQ(w.DBCombo1->count(), 2);
  EXPECT_EQ(w.DBCombo2->currentText(), QStringLiteral("Antenna 3 m + cable"));
  EXPECT_EQ(w.DBCombo3->currentText(), QStringLiteral("CISPR 32 B radiated QP 10 m"));
  EXPECT_EQ(w.DBCombo4->currentText(), QStringLiteral("Not set"));
  EXPECT_TRUE(w.oactive[0]->isEnabled());
  // No average limit is set (DBCombo4 shows "Not set"), so the second active option is disabled.
  EXPECT_FALSE(w.oactive[1]->isEnabled());
  EXPECT_TRUE(w.oactive[0]->isChecked());
  EXPECT_EQ(w.DBCombo5->currentText(), QStringLiteral("dBµV"));
  // -40 dBmW + 107 dB unit offset + 10 dB attenuator.
  EXPECT_EQ(w.Text3->text(), QStringLiteral("77.0"));
  EXPECT_EQ(w.Text1->text(), QStringLiteral("30.00"));
  EXPECT_EQ(w.Text2->text(), QStringLiteral("1000.00"));
  EXPECT_EQ(w.Text4->text(), QStringLiteral("-6.0"));
  EXPECT_EQ(w.Text5->text(), QStringLiteral("2"));
  EXPECT_TRUE(w.detect[1]->isChecked());
  EXPECT_TRUE(w.rbw[1]->isChecked());
  EXPECT_TRUE(w.att[1]->isChecked());
  EXPECT_TRUE(w.omode[0]->isChecked());
  EXPECT_FALSE(w.Check1->isChecked());
  EXPECT_TRUE(w.Check2->isChecked());
  EXPECT_TRUE(w.Check3->isChecked());
  EXPECT_TRUE(w.Check4->isVisibleTo(&w));
  EXPECT_FALSE(w.Check4->isChecked());
  EXPECT_EQ(w.EmcMode, kEmcModeSweepAndStep);
  EXPECT_EQ(w.MeasTime, 2);
  EXPECT_FLOAT_EQ(w.LevelDist, -6);
  EXPECT_FLOAT_EQ(EditorState.TestUnitOffset, 107);
  EXPECT_FLOAT_EQ(EditorState.TestRefLevel, -40);
  EXPECT_FLOAT_EQ(EditorState.TestAttenuator, 10);
}

TEST_F(TestSettingsTest, StepModeDisablesTheActiveOptionsMarginAndTime) {
  test& w = Open<test>("test");
  // The name is chosen in upper case. The list still finds the row and shows the stored spelling.
  input::Choose(w.DBCombo1, kStep.toUpper());
  EXPECT_EQ(w.DBCombo1->currentText(), kStep);
  EXPECT_TRUE(w.omode[1]->isChecked());
  for (QWidget* c : {static_cast<QWidget*>(w.oactive[0]), static_cast<QWidget*>(w.oactive[1]),
                     static_cast<QWidget*>(w.Text4), static_cast<QWidget*>(w.Text5)})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  // Back to sweep + step with the mouse: stored, and the states follow at once.
  input::Click(w.omode[0]);
  // The option is stored into kStep, because that row is now the one shown.
  EXPECT_EQ(Stored("mode", kStep).toInt(), kEmcModeSweepAndStep);
  EXPECT_TRUE(w.oactive[0]->isEnabled());
  EXPECT_FALSE(w.oactive[1]->isEnabled());
  EXPECT_TRUE(w.Text4->isEnabled());
}

// Each choice is stored at once. The reference box follows the attenuator and the unit.
TEST_F(TestSettingsTest, ChoicesAndClearButtonsStoreIntoTheRow) {
  test& w = Open<test>("test");
  input::Click(w.att[2]);
  EXPECT_FLOAT_EQ(Stored("atten").toFloat(), 20);
  EXPECT_FLOAT_EQ(Stored("ref").toFloat(), -40);
  // The stored ref stays at -40 dBmW. The box shows -40 + 107 + 20 = 87.0 with the new 20 dB
  // attenuator.
  EXPECT_EQ(w.Text3->text(), QStringLiteral("87.0"));

  input::Choose(w.DBCombo5, QStringLiteral("dBmW"));
  EXPECT_EQ(Stored("unit").toString(), QStringLiteral("dBmW"));
  // In dBmW the box shows -40 + 20 = -20.0, so no unit offset is added.
  EXPECT_EQ(w.Text3->text(), QStringLiteral("-20.0"));

  input::Choose(w.DBCombo4, QStringLiteral("CISPR 32 B conducted AV"));
  EXPECT_EQ(Stored("average").toInt(), 4);
  // An average limit is now set, so its active option is enabled.
  EXPECT_TRUE(w.oactive[1]->isEnabled());
  input::Click(w.oactive[1]);
  EXPECT_EQ(Stored("limitbezug").toInt(), 1);

  input::Click(w.detect[0]);
  input::Click(w.rbw[2]);
  EXPECT_EQ(Stored("peakdet").toInt(), 0);
  EXPECT_EQ(Stored("rbw").toInt(), 2);

  input::Click(w.Check1);
  input::Click(w.Check3);
  input::Click(w.Check4);
  EXPECT_NE(Stored("avdet").toInt(), 0);
  EXPECT_EQ(Stored("vertical").toInt(), 0);
  EXPECT_NE(Stored("ambient").toInt(), 0);

  // A name that no list entry has stores nothing and is replaced by the stored choice.
  input::Choose(w.DBCombo3, QStringLiteral("CISPR 32 B radiated QP"));
  EXPECT_EQ(Stored("peak").toInt(), 1);
  EXPECT_EQ(w.DBCombo3->currentText(), QStringLiteral("CISPR 32 B radiated QP 10 m"));

  // Clearing the peak limit stores 0 and disables the first active option.
  w.Command2_Click();
  EXPECT_EQ(Stored("peak").toInt(), 0);
  EXPECT_EQ(w.DBCombo3->currentText(), QStringLiteral("Not set"));
  EXPECT_FALSE(w.oactive[0]->isEnabled());
  input::Click(w.Command1);
  EXPECT_EQ(Stored("average").toInt(), 0);
  input::Click(w.Command3);
  // Clearing the configuration stores a single blank, not an empty string.
  EXPECT_EQ(Stored("config").toString(), QStringLiteral(" "));
  EXPECT_EQ(w.DBCombo2->currentText(), QStringLiteral("Not set"));
  // A name in different case still finds the configuration and stores its canonical spelling.
  input::Choose(w.DBCombo2, QStringLiteral("antenna 3 M + CABLE"));
  EXPECT_EQ(Stored("config").toString(), QStringLiteral("Antenna 3 m + cable"));
  // The other row is untouched.
  EXPECT_EQ(Stored("peak", kStep).toInt(), 2);
}

// The run parameters in TestDefinition are set to values that differ from both rows. Clicking
// options and switching rows in the editor must leave them as they are.
TEST_F(TestSettingsTest, TheEditorNeverChangesTheRunParameters) {
  TestDefinition.EmcMode = kEmcModeStepped;
  TestDefinition.MeasTime = 7;
  TestDefinition.LevelDist = 3;
  TestDefinition.HorizontalEnabled = 0;
  TestDefinition.LimitReference = 1;
  test& w = Open<test>("test");
  input::Click(w.omode[1]);
  input::Choose(w.DBCombo1, kStep);
  EXPECT_EQ(TestDefinition.EmcMode, kEmcModeStepped);
  EXPECT_EQ(TestDefinition.MeasTime, 7);
  EXPECT_FLOAT_EQ(TestDefinition.LevelDist, 3);
  EXPECT_EQ(TestDefinition.HorizontalEnabled, 0);
  EXPECT_EQ(TestDefinition.LimitReference, 1);
}

TEST_F(TestSettingsTest, OldDatabaseHidesAmbient) {
  // Drops the ambient column and marks the database as version 1.0. Check4 is then hidden and the
  // other fields are still stored.
  Sql(QStringLiteral("ALTER TABLE test DROP COLUMN ambient"));
  DatabaseState.DbVersion = 1.0f;
  test& w = Open<test>("test");
  EXPECT_FALSE(w.Check4->isVisibleTo(&w));
  EXPECT_EQ(w.DBCombo1->currentText(), kSweep);
  input::Click(w.Check2);
  EXPECT_EQ(Stored("horizontal").toInt(), 0);
}

// With no rows in the table, the boxes, options, clear button and list must neither store anything
// nor fail.
TEST_F(TestSettingsTest, EmptyTableLeavesTheWindowAsItIs) {
  Sql(QStringLiteral("DELETE FROM test"));
  test& w = Open<test>("test");
  w.Text1->setText(QStringLiteral("12"));
  input::PressEnter(w.Text1);  // no row: the box is rewritten, nothing stored, no message
  EXPECT_EQ(w.Text1->text(), QStringLiteral("12.00"));
  input::Click(w.att[3]);
  w.Command2_Click();
  input::Type(w.DBCombo1, QStringLiteral("ab"));
  // Typed text stays in the list because no row can be selected.
  EXPECT_EQ(w.DBCombo1->currentText(), QStringLiteral("ab"));
  EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM test")).toInt(), 0);
}

TEST_F(TestSettingsTest, ActivationShowsTheTestLastChosenElsewhere) {
  test& w = Open<test>("test");
  // A leading blank and lower case still find kStep on activation.
  EditorState.CurrentTestName = QStringLiteral(" ") + kStep.toLower();
  w.Form_Activate();
  EXPECT_EQ(w.DBCombo1->currentText(), kStep);
  w.Form_Deactivate();
  // Deactivation writes back the canonical name of the row shown.
  EXPECT_EQ(EditorState.CurrentTestName, kStep);
  // A test deleted meanwhile: the window keeps a row of the table and does not fail.
  Sql(QStringLiteral("DELETE FROM test WHERE name = 'CISPR 32 B radiated 3 m step'"));
  // kStep no longer exists. Activation falls back to the remaining row, and the list now holds one
  // entry.
  w.Form_Activate();
  EXPECT_EQ(w.DBCombo1->count(), 1);
  input::Click(w.att[4]);
  w.Refresh();
  // The attenuator click and the refresh leave exactly one row.
  EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM test")).toInt(), 1);
  // The run window's "View settings" shows the running test.
  ShowTestSettings(kSweep);
  EXPECT_EQ(w.DBCombo1->currentText(), kSweep);
  EXPECT_EQ(EditorState.CurrentTestName, kSweep);
}

// Each case seeds the sweep row with start, stop, ref, atten and unit, sets the decimal character,
// types into one box and presses Enter. The expected stored value is then checked, as is the other
// frequency when the 1-MHz rule applies.
TEST_F(TestSettingsTest, EntryBoxesLimitFormatAndStore) {
  struct Case {
    const char* box;
    char decimal;
    float start, stop, ref, atten;
    const char* unit;
    QString typed;
    const char* field;
    double stored;
    QString shown;
    bool message;
    // Worked example: stop 1000 and typed start 2000. The start is limited to 1049, the stop is
    // raised to 1050 and the message is shown. Typing 600 against stop 500 raises the stop to 601.
    double otherStart, otherStop;  // the frequencies after the 1-MHz rule (-1: not checked)
    QString shownStart, shownStop;
  };
  // In Text3, ref is stored as typed minus attenuator minus unit offset. In dBmW, -20 stores -30;
  // in dBµV, 80 stores 80 - 107 - 10 = -37. A typed 0 stores -27 and -120 stores -99.8. An unknown
  // unit behaves like dBmW. Text4 is limited to ±100, and Text5 to whole seconds from 1 to 10000.
  const Case cases[] = {
      {"Text1", '.', 30, 1000, -40, 10, "dBmW", "2000", "startfreq", 1049, "1050.00", true, 1049, 1050, "1049.00", "1050.00"},
      {"Text1", '.', 30, 1000, -40, 10, "dBmW", "-5", "startfreq", 0, "0.00", false, 0, 1000, "0.00", "1000.00"},
      {"Text1", '.', 30, 1050, -40, 10, "dBmW", "1049.5", "startfreq", 1048.5, "1048.50", true, 1048.5, 1050, "1048.50", "1050.00"},
      {"Text1", '.', 30, 500, -40, 10, "dBmW", "600", "startfreq", 600, "600.00", true, 600, 601, "600.00", "601.00"},
      // The stop is never raised above the range: the start goes down instead.
      {"Text1", '.', 30, 500, -40, 10, "dBmW", "1050", "startfreq", 1049, "1049.00", true, 1049, 1050, "1049.00", "1050.00"},
      {"Text1", '.', 30, 1000, -40, 10, "dBmW", "12.346", "startfreq", 12.346, "12.35", false, -1, -1, "", ""},
      {"Text1", ',', 30, 1000, -40, 10, "dBmW", "12.5", "startfreq", 12.5, "12,50", false, -1, -1, "", ""},
      {"Text2", '.', 1050, 1051, -40, 10, "dBmW", "1051", "stopfreq", 1050, "1050.00", true, 1049, 1050, "1049.00", "1050.00"},
      {"Text2", '.', 999, 1000, -40, 10, "dBmW", "999.5", "stopfreq", 1000, "1000.00", true, 999, 1000, "999.00", "1000.00"},
      {"Text2", '.', 0, 1000, -40, 10, "dBmW", "", "stopfreq", 1, "1.00", true, 0, 1, "0.00", "1.00"},
      {"Text2", '.', 100, 1000, -40, 10, "dBmW", "101", "stopfreq", 101, "101.00", false, 100, 101, "100.00", "101.00"},
      {"Text2", '.', 1050, 1000, -40, 10, "dBmW", "1000", "stopfreq", 1050, "1050.00", true, 1049, 1050, "1049.00", "1050.00"},
      {"Text3", '.', 30, 1000, -40, 10, "dBmW", "-20", "ref", -30, "-20.0", false, -1, -1, "", ""},
      {"Text3", '.', 30, 1000, -40, 10, "dBmW", "0", "ref", -27, "-17.0", false, -1, -1, "", ""},
      {"Text3", '.', 30, 1000, -40, 10, "dBmW", "-120", "ref", -99.8f, "-89.8", false, -1, -1, "", ""},
      {"Text3", '.', 30, 1000, -40, 10, "dBµV", "80", "ref", -37, "80.0", false, -1, -1, "", ""},
      {"Text3", '.', 30, 1000, -40, 10, "dBmW", "", "ref", -40, "-30.0", false, -1, -1, "", ""},
      {"Text3", '.', 30, 1000, -40, 10, "no such unit", "-20", "ref", -30, "-20.0", false, -1, -1, "", ""},
      {"Text4", '.', 30, 1000, -40, 10, "dBmW", "150", "leveldist", 100, "100.0", false, -1, -1, "", ""},
      {"Text4", '.', 30, 1000, -40, 10, "dBmW", "-150", "leveldist", -100, "-100.0", false, -1, -1, "", ""},
      {"Text4", '.', 30, 1000, -40, 10, "dBmW", "", "leveldist", 0, "0.0", false, -1, -1, "", ""},
      {"Text4", ',', 30, 1000, -40, 10, "dBmW", "-6,5", "leveldist", -6.5, "-6,5", false, -1, -1, "", ""},
      {"Text5", ',', 30, 1000, -40, 10, "dBmW", "2,9", "meastime", 2, "2", false, -1, -1, "", ""},
      {"Text5", '.', 30, 1000, -40, 10, "dBmW", "0", "meastime", 1, "1", false, -1, -1, "", ""},
      {"Text5", '.', 30, 1000, -40, 10, "dBmW", "-3", "meastime", 1, "1", false, -1, -1, "", ""},
      {"Text5", '.', 30, 1000, -40, 10, "dBmW", "40000", "meastime", 10000, "10000", false, -1, -1, "", ""},
      {"Text5", '.', 30, 1000, -40, 10, "dBmW", "", "meastime", 1, "1", false, -1, -1, "", ""},
      // Letters, blanks and '+' never reach the box.
      {"Text5", '.', 30, 1000, -40, 10, "dBmW", "1a +5", "meastime", 15, "15", false, -1, -1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " <- '" + c.typed.toStdString() + "' " + c.decimal);
    // Each case opens a fresh window, so it shows the row just seeded and not the previous case's
    // values.
    CloseWindows();
    // With ',' the boxes show a decimal comma, for example "12,50".
    DisplayState.DecimalChar = uint8_t(c.decimal);
    ASSERT_TRUE(db->Execute(QStringLiteral("UPDATE test SET startfreq = ?, stopfreq = ?, ref = ?, atten = ?, unit = ? "
                                           "WHERE name = ?"),
                            {c.start, c.stop, c.ref, c.atten, QString::fromUtf8(c.unit), kSweep}));
    test& w = Open<test>("test");
    // The message is expected only in cases where the 1-MHz rule moves a frequency.
    if (c.message) prompts.ExpectMessageBox(kMessage, QStringLiteral("Testsettings"), platform::MsgBoxResult::Ok);
    auto* box = Child<QLineEdit>(&w, c.box);
    Enter(box, c.typed);
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_NEAR(Stored(c.field).toDouble(), c.stored, 1e-4);
    // For Text3 to Text5 the shown text is always checked. For the frequency boxes it is checked
    // below, together with the other frequency.
    if (std::string(c.box) != "Text1" && std::string(c.box) != "Text2") { EXPECT_EQ(box->text(), c.shown); }
    // -1 in otherStart means the other frequency is not checked, so only the typed box's text is
    // compared.
    if (c.otherStart >= 0) {
      EXPECT_NEAR(Stored("startfreq").toDouble(), c.otherStart, 1e-4);
      EXPECT_NEAR(Stored("stopfreq").toDouble(), c.otherStop, 1e-4);
      EXPECT_EQ(w.Text1->text(), c.shownStart);
      EXPECT_EQ(w.Text2->text(), c.shownStop);
    } else {
      EXPECT_EQ(box->text(), c.shown);
    }
  }
}

TEST_F(TestSettingsTest, LeavingTheBoxAppliesItsTextAgain) {
  test& w = Open<test>("test");
  w.show();
  w.activateWindow();
  w.Text1->setFocus();
  QApplication::processEvents();
  // Without real keyboard focus no focus-out happens, so the test is skipped instead of failing.
  if (!w.Text1->hasFocus()) GTEST_SKIP() << "the platform gives no keyboard focus";
  Enter(w.Text1, QStringLiteral("12.346"));
  EXPECT_NEAR(Stored("startfreq").toDouble(), 12.346, 1e-4);
  w.Text4->setFocus();
  QApplication::processEvents();
  if (!w.Text4->hasFocus()) GTEST_SKIP() << "the platform gives no keyboard focus";
  // Leaving the box applies the shown text again. 12.346 was stored on Enter, and 12.35, the
  // rounded text shown, replaces it.
  EXPECT_NEAR(Stored("startfreq").toDouble(), 12.35, 1e-4);
  // A margin typed without Enter is applied before a bandwidth is chosen with the mouse.
  input::Type(w.Text4, QStringLiteral("5"));
  input::Click(w.rbw[0]);
  EXPECT_NEAR(Stored("leveldist").toDouble(), -6.05, 1e-4);
  EXPECT_EQ(Stored("rbw").toInt(), 0);
  EXPECT_EQ(w.Text4->text(), QStringLiteral("-6.1"));
}

// The stop is 500, so a start of 600 breaks the 1-MHz rule and opens the message. The window is
// deleted while the message waits.
TEST_F(TestSettingsTest, TheWindowClosedWhileTheMessageIsOpenIsNotTouched) {
  Sql(QStringLiteral("UPDATE test SET stopfreq = 500"));
  test& w = Open<test>("test");
  QPointer<test> window(&w);
  prompts.ExpectMessageBox(kMessage, QStringLiteral("Testsettings"), platform::MsgBoxResult::Ok, [window] {
    // The user closes the window; its deletion happens within the message's wait.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  });
  w.Text1->setText(QStringLiteral("600"));
  // Applies the box directly, without key events, so the message is opened from within this call.
  w.Text1_Apply();
  EXPECT_TRUE(window.isNull());
  EXPECT_NEAR(Stored("startfreq").toDouble(), 600, 1e-4);
  // The window was deleted during the message, so the stop is not raised to 601 as it is when the
  // window stays open. Only the start of 600 remains stored.
  EXPECT_NEAR(Stored("stopfreq").toDouble(), 500, 1e-4);
}

// Values edited through the window are read back by LoadEmcTest for a run of the sweep row.
TEST_F(TestSettingsTest, ATestEditedInTheWindowLoadsForARunWithThoseValues) {
  test& w = Open<test>("test");
  Enter(w.Text1, QStringLiteral("150"));
  Enter(w.Text2, QStringLiteral("300"));
  Enter(w.Text4, QStringLiteral("-3"));
  Enter(w.Text5, QStringLiteral("4"));
  input::Click(w.att[3]);
  input::Choose(w.DBCombo5, QStringLiteral("dBmW"));
  Enter(w.Text3, QStringLiteral("-5"));  // -5 - 30 dB attenuator = -35 dBmW
  input::Click(w.rbw[2]);
  input::Click(w.detect[0]);
  input::Click(w.Check1);
  input::Click(w.Check2);  // vertical only
  // Choosing the first active option stores limit reference 0.
  input::Click(w.oactive[0]);

  TestDefinition.TestName = kSweep;
  // The test name and a pending reload make LoadEmcTest read the row the window just edited.
  EmcRunState.TestReloadPending = 1;
  const LoadedEmcTest loaded = LoadEmcTest();
  ASSERT_TRUE(loaded.loaded);
  EXPECT_FLOAT_EQ(DisplayState.StartFreq, 150);
  EXPECT_FLOAT_EQ(DisplayState.StopFreq, 300);
  // The -35 dBmW and the 30 dB attenuator come from the Text3 entry and the att[3] choice above.
  EXPECT_FLOAT_EQ(AnalyzerSettings.RefLevel, -35);
  EXPECT_FLOAT_EQ(AnalyzerSettings.Attenuator, 30);
  EXPECT_EQ(AnalyzerSettings.RbwKHz, 9);
  EXPECT_EQ(TestDefinition.PeakOn, 1);
  EXPECT_EQ(TestDefinition.QuasiPeakOn, 0);
  EXPECT_EQ(TestDefinition.AverageOn, 1);
  EXPECT_EQ(TestDefinition.HorizontalEnabled, 0);
  // Check2 turned horizontal off, so only vertical stays on. Here it is held as -1.
  EXPECT_EQ(TestDefinition.VerticalEnabled, -1);
  EXPECT_FLOAT_EQ(TestDefinition.LevelDist, -3);
  EXPECT_EQ(TestDefinition.MeasTime, 4);
  EXPECT_EQ(TestDefinition.EmcMode, kEmcModeSweepAndStep);
  EXPECT_EQ(TestDefinition.LimitReference, 0);
}

}  // namespace
