/*
 * Drives the save-setting and load-setting windows (saveset, loadset) against the settings table
 * of a main database that SetUp creates and puts in use. Windows are worked with synthesized mouse
 * releases and key events. Results are checked through the table (Query, StoredRows) and through
 * the global records the windows read and fill. Message boxes are scripted in advance with
 * prompts.ExpectMessageBox, which also fixes the answer each box returns. A window counts as
 * closed once its deferred deletion has run and its QPointer has gone null.
 */
#include <QApplication>
#include <functional>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "core/records/records.h"
#include "core/window_services.h"
#include "link/link_exchange.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/loadset.h"
#include "storage/saveset.h"
#include "storage/storage_fixture.h"

using platform::MsgBoxResult;

namespace {

// Sends only a left-button release at the widget's centre, with no press before it. The save
// button acts on this release; OnlyAMouseReleaseSaves shows that click() or the space bar store
// nothing.
void MouseUp(QWidget* widget) {
  const QPointF centre = QRectF(widget->rect()).center();
  QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// Press and release carry the same key, modifiers and text. A line edit inserts the text, so
// Key(edit, Qt::Key_B, "b") types one "b".
void Key(QWidget* widget, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// Whether a window has closed (and so been deleted).
bool Closed(const QPointer<QWidget>& window) {
  // Pending deferred deletions are delivered first, so a window that has scheduled its own
  // deletion is gone before the QPointer is tested.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return window.isNull();
}

class NamedSettingsTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    main = MakeMainDatabase("default.mdb");
    UseMainDatabase(main);
  }

  // Saves the current fields under `name` through the window; returns whether it closed.
  bool Save(const QString& name) {
    // The QPointer goes null if the window deletes itself, so Closed can tell a finished save from
    // a refused one.
    QPointer<QWidget> window = new saveset;
    auto* form = static_cast<saveset*>(window.data());
    form->show();
    // setText skips the typing limit that key events meet, so overlong names such as the
    // 82-character one can reach the save.
    form->Text1->setText(name);
    MouseUp(form->Command1);
    if (Closed(window)) return true;
    // A window that stayed open is deleted here, so it cannot linger into the next save or test.
    delete window;
    return false;
  }

  // Returns -1 if the database or table cannot be opened. A null name counts all rows; any other
  // name counts exact, case-sensitive matches in the name column.
  int StoredRows(const QString& name = {}) {
    platform::Database db;
    platform::Recordset rs;
    if (!db.Open(main, true) || !rs.Open(db, "settings")) return -1;
    if (name.isNull()) return rs.RecordCount();
    int count = 0;
    for (int row = 0; row < rs.RecordCount(); ++row) count += rs.Value(row, "name").toString() == name;
    return count;
  }

  QString main;
};

}  // namespace

TEST_F(NamedSettingsTest, SavedRowHoldsTheSettingsWithTheLimitColumnsCrossed) {
  AnalyzerSettings.CenterFreq = 98.5f;
  AnalyzerSettings.RbwKHz = 9;
  AnalyzerSettings.CalcOn = 1;
  CorrectionSetup.UnitName = "dBµV";
  LimitSelection.MaxLimitNr = 3;
  LimitSelection.AverageLimitNr = 7;
  // The outer blanks are trimmed before storing. MaxLimitNr goes to averagename and AverageLimitNr
  // to maxholdname. The unit is padded to 20 characters (4 + 16 blanks) and configname to 80.
  EXPECT_TRUE(Save("  FM band  "));
  EXPECT_EQ(Query(main, "select * from settings", "name").toString(), "FM band");
  EXPECT_EQ(Query(main, "select * from settings", "averagename").toInt(), 3);
  EXPECT_EQ(Query(main, "select * from settings", "maxholdname").toInt(), 7);
  EXPECT_EQ(Query(main, "select * from settings", "unit").toString(), "dBµV" + QString(16, u' '));
  EXPECT_EQ(Query(main, "select * from settings", "configname").toString().size(), 80);
  EXPECT_EQ(Query(main, "select * from settings", "centerfreq").toFloat(), 98.5f);
  EXPECT_EQ(Query(main, "select * from settings", "calc").toInt(), 1);

  // Loading it back into changed fields.
  LimitSelection = LimitSelectionRecord{};
  AnalyzerSettings = AnalyzerSettingsRecord{};
  CorrectionSetup.UnitName = "dBmW";
  // With the measurement panel marked open, a load must refresh it through WindowServices exactly
  // once.
  int panelRefreshes = 0;
  DisplayState.MeasurOpen = 1;
  WindowServices.RefreshMeasur = [&] { ++panelRefreshes; };
  QPointer<QWidget> window = new loadset;
  auto* form = static_cast<loadset*>(window.data());
  // The combo opens on the only stored name.
  EXPECT_EQ(form->DBCombo1->currentText(), "FM band");
  MouseUp(form->Command1);
  EXPECT_TRUE(Closed(window));
  EXPECT_EQ(LimitSelection.MaxLimitNr, 3);
  EXPECT_EQ(LimitSelection.AverageLimitNr, 7);
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 98.5f);
  EXPECT_EQ(AnalyzerSettings.RbwKHz, 9);
  EXPECT_EQ(AnalyzerSettings.CalcOn, 1);
  // The unit comes back padded to its column width, hence the trim.
  EXPECT_EQ(CorrectionSetup.UnitName.TrimmedRight(), "dBµV");
  EXPECT_EQ(panelRefreshes, 1);
}

TEST_F(NamedSettingsTest, SavingAnExistingNameAsksBeforeOverwriting) {
  AnalyzerSettings.CenterFreq = 100;
  ASSERT_TRUE(Save("TEST"));
  AnalyzerSettings.CenterFreq = 200;

  // "TEST" is already stored, so "Test" is found regardless of letter case. The box shows the name
  // as typed. Answering No keeps the window open and leaves the old row as it was.
  prompts.ExpectMessageBox("Setting exist ( Test )\r\rOverwrite?\r\r", "Save setting", MsgBoxResult::No);
  EXPECT_FALSE(Save("Test"));  // the window stays open
  EXPECT_EQ(Query(main, "select * from settings", "centerfreq").toFloat(), 100.0f);

  prompts.ExpectMessageBox("Setting exist ( Test )\r\rOverwrite?\r\r", "Save setting", MsgBoxResult::Yes);
  EXPECT_TRUE(Save("Test"));
  // Yes overwrites the existing row in place: still one row, now holding the new name's letter
  // case and the new value.
  EXPECT_EQ(StoredRows(), 1);
  EXPECT_EQ(Query(main, "select * from settings", "name").toString(), "Test");
  EXPECT_EQ(Query(main, "select * from settings", "centerfreq").toFloat(), 200.0f);
}

TEST_F(NamedSettingsTest, NamesAreMatchedLiterally) {
  // The names hold quote, LIKE and bracket characters, and no two of them equal each other. Each
  // must be stored as a new row.
  const QStringList names = {"it's", "100%", "a_b", "[x]", "*", "?", "Prüfung ÄÖÜ", "' % _ [ ]"};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(Save(name));  // a new row each time: no prompt
  }
  // Names that a pattern would match are new names too.
  for (const QString& name : QStringList{"1000", "aXb", "x", "its"}) ASSERT_TRUE(Save(name));
  // 8 names plus the 4 lookalikes: 12 rows.
  EXPECT_EQ(StoredRows(), names.size() + 4);

  // Found again by exactly that name, in any letter case.
  prompts.ExpectMessageBox("Setting exist ( prüfung äöü )\r\rOverwrite?\r\r", "Save setting", MsgBoxResult::No);
  // Case is ignored beyond ASCII too: this matches "Prüfung ÄÖÜ".
  EXPECT_FALSE(Save("prüfung äöü"));

  for (int i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i].toStdString());
    // Each name gets its own MaxLimitNr (100, 101, …). Loading every name below must return that
    // name's number, which shows each name reaches its own row and not a lookalike.
    LimitSelection.MaxLimitNr = i + 100;
    prompts.ExpectMessageBox("Setting exist ( " + names[i] + " )\r\rOverwrite?\r\r", "Save setting", MsgBoxResult::Yes);
    ASSERT_TRUE(Save(names[i]));
  }
  for (int i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i].toStdString());
    LimitSelection.MaxLimitNr = 0;
    QPointer<QWidget> window = new loadset;
    auto* form = static_cast<loadset*>(window.data());
    form->DBCombo1->setEditText(names[i]);
    MouseUp(form->Command1);
    EXPECT_TRUE(Closed(window));
    EXPECT_EQ(LimitSelection.MaxLimitNr, i + 100);
  }
}

TEST_F(NamedSettingsTest, LoadingAMissingNameOrFromAnEmptyTable) {
  // Empty table: nothing happens, no message, the window stays.
  QPointer<QWidget> window = new loadset;
  // Nothing is stored yet. The load shows no box and leaves the window open.
  MouseUp(static_cast<loadset*>(window.data())->Command1);
  EXPECT_FALSE(Closed(window));
  delete window;

  ASSERT_TRUE(Save("stored"));
  // The NULL columns are empty. 99999 does not fit Span, so these three fields must keep the
  // values they had before the load.
  ASSERT_TRUE(RunSql(main, "UPDATE settings SET centerfreq = NULL, span = 99999, unit = NULL;"));
  window = new loadset;
  auto* form = static_cast<loadset*>(window.data());
  form->DBCombo1->setEditText(" other ");
  // The typed " other " is trimmed in the message. A missing name closes the window after the box.
  prompts.ExpectMessageBox("Setting not exist ( other )", "load setting", MsgBoxResult::Ok);
  MouseUp(form->Command1);
  EXPECT_TRUE(Closed(window));

  // Empty or unfitting columns leave their fields.
  AnalyzerSettings.CenterFreq = 123;
  AnalyzerSettings.Span = 7;
  CorrectionSetup.UnitName = "dBµV";
  AnalyzerSettings.RefLevel = 0;
  window = new loadset;
  form = static_cast<loadset*>(window.data());
  form->DBCombo1->setEditText("STORED");
  MouseUp(form->Command1);
  EXPECT_TRUE(Closed(window));
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 123.0f);
  EXPECT_EQ(AnalyzerSettings.Span, 7);
  EXPECT_EQ(CorrectionSetup.UnitName.TrimmedRight(), "dBµV");
  // Columns not emptied still load: RefLevel gets back the -30 the row was saved with.
  EXPECT_EQ(AnalyzerSettings.RefLevel, -30.0f);
}

TEST_F(NamedSettingsTest, OnlyAMouseReleaseSaves) {
  saveset form;
  form.Text1->setText("by keyboard");
  // Neither click() nor a space press and release saves; only a mouse release does.
  form.Command1->click();
  Key(form.Command1, Qt::Key_Space, " ");
  EXPECT_EQ(StoredRows(), 0);
}

TEST_F(NamedSettingsTest, FailedSaveStoresNothingAndKeepsTheWindow) {
  const QString tooLong(82, u'n');  // the name column takes 81 characters
  // The save fails with a box, stores no row, and Save reports the window still open.
  prompts.ExpectMessageBox("Setting not saved ( " + tooLong + " )", "Save setting", MsgBoxResult::Ok);
  EXPECT_FALSE(Save(tooLong));
  EXPECT_EQ(StoredRows(), 0);

  // No table settings at all.
  ASSERT_TRUE(RunSql(main, "DROP TABLE settings;"));
  // Without the settings table the save fails the same way.
  prompts.ExpectMessageBox("Setting not saved ( x )", "Save setting", MsgBoxResult::Ok);
  EXPECT_FALSE(Save("x"));
}

TEST_F(NamedSettingsTest, GridPicksANameAndTypingStopsPastTheLimit) {
  ASSERT_TRUE(Save("first"));
  ASSERT_TRUE(Save("second"));
  saveset form;
  ASSERT_EQ(form.DBGrid1->rowCount(), 2);
  // The grid lists the stored names in two rows. Clicking row 1 copies "second" into the name box.
  form.DBGrid1->setCurrentCell(1, 0);
  form.DBGrid1_Click();
  EXPECT_EQ(form.Text1->text(), "second");

  // Outer blanks do not count: 80 characters take one more, 81 take none.
  form.Text1->setText(QString(80, u'a') + "  ");
  // Length is counted without outer blanks: 80 characters plus 2 blanks still take a key.
  Key(form.Text1, Qt::Key_B, "b");
  EXPECT_EQ(form.Text1->text(), QString(80, u'a') + "  b");
  form.Text1->setText(QString(80, u'a'));
  Key(form.Text1, Qt::Key_B, "b");
  // At 81 characters the second "b" is refused.
  Key(form.Text1, Qt::Key_B, "b");
  EXPECT_EQ(form.Text1->text(), QString(80, u'a') + "b");
  // Backspace shortens the name at the limit as below it.
  Key(form.Text1, Qt::Key_Backspace, "\b");
  EXPECT_EQ(form.Text1->text(), QString(80, u'a'));
  // Selecting the whole name types nothing: it is not refused.
  Key(form.Text1, Qt::Key_A, "\x01", Qt::ControlModifier);
  EXPECT_EQ(form.Text1->selectedText(), form.Text1->text());
  form.Text1->setCursorPosition(0);
  // With the cursor at 0 and the selection gone, Delete removes one character: 80 → 79.
  Key(form.Text1, Qt::Key_Delete, "\x7f");
  EXPECT_EQ(form.Text1->text(), QString(79, u'a'));

  loadset load;
  load.DBCombo1->setEditText(QString(81, u'c'));
  // The load combo's line edit has the same limit: at 81 characters "d" is refused, while Ctrl+A
  // still selects.
  Key(load.DBCombo1->lineEdit(), Qt::Key_D, "d");
  EXPECT_EQ(load.DBCombo1->currentText(), QString(81, u'c'));
  Key(load.DBCombo1->lineEdit(), Qt::Key_A, "\x01", Qt::ControlModifier);
  EXPECT_EQ(load.DBCombo1->lineEdit()->selectedText(), QString(81, u'c'));
}

TEST_F(NamedSettingsTest, ComboFollowsTheNameTyped) {
  ASSERT_TRUE(Save("first"));
  ASSERT_TRUE(Save("second"));
  loadset form;
  EXPECT_EQ(form.DBCombo1->currentText(), "first");
  form.DBCombo1->setEditText("SECOND");
  // A key event after typing "SECOND" makes the combo take the stored "second". Refresh then shows
  // that pick again in place of the unmatched text.
  Key(form.DBCombo1->lineEdit(), Qt::Key_Shift);
  form.DBCombo1->setEditText("no such name");
  form.Refresh();
  EXPECT_EQ(form.DBCombo1->currentText(), "second");
}

// Saving or loading a named setting while a read of the unit waits for window events runs once
// the read has ended: the read would otherwise store its half-read fields, or overwrite the
// fields just loaded with the unit's.
TEST_F(NamedSettingsTest, SaveAndLoadDuringAReadRunAfterIt) {
  // `click` at an event point of a read that then sets the centre frequency to the unit's value.
  const auto duringARead = [](const std::function<void()>& click, float unitCenter) {
    {
      // While read and waiting live, a save or load clicked at this event point is postponed.
      // Leaving the scope ends the read after it has set the centre frequency to the unit's value.
      LinkExchange read;
      LinkEventPoint waiting;
      click();
      AnalyzerSettings.CenterFreq = unitCenter;
    }
    // The postponed click runs here. Its window then closes and its deferred deletion is
    // delivered.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  AnalyzerSettings.CenterFreq = 100;
  duringARead([] {
    auto* form = new saveset;
    form->Text1->setText("during");
    MouseUp(form->Command1);
  }, 433.9f);
  EXPECT_EQ(StoredRows("during"), 1);
  // The save ran after the read and stored 433.9, not the 100 that was set when the click came.
  EXPECT_EQ(Query(main, "select * from settings", "centerfreq").toFloat(), 433.9f);

  AnalyzerSettings.CenterFreq = 50;
  duringARead([] {
    auto* form = new loadset;
    form->DBCombo1->setEditText("during");
    MouseUp(form->Command1);
  }, 50);
  // The load ran after the read set 50, so the stored 433.9 wins.
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 433.9f);
}
