// A click on an editor, a New/Copy or a Delete window that is not the active window activates it
// before it reaches the control under the pointer. When that activation shows other rows than
// the window showed (its row deleted in the Delete window, another one handed over by the window
// the user comes from, rows read for the first time), the click changes nothing and the window
// shows the new rows; when the activation leaves the window on its rows, the click acts on them.
#include <QAbstractItemView>
#include <QComboBox>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

#include "core/records/records.h"
#include "core/widgets/delete_window.h"
#include "core/widgets/mouse_up.h"
#include "core/widgets/new_copy_window.h"
#include "core/window_registry.h"
#include "limits/limit_editor.h"
#include "limits/los_editor.h"
#include "main_window_fixture.h"
#include "support/held_database.h"
#include "support/input_events.h"
#include "support/main_database_file.h"
#include "testdefs/config_editor.h"
#include "testdefs/test_settings.h"

namespace {

// One field of every row of a table, by the name of the row, as stored.
QMap<QString, double> StoredFields(const QString& path, const char* table, const char* nameField,
                                   const char* field) {
  QMap<QString, double> rows;
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  const QByteArray sql = QByteArray("select ") + nameField + ", " + field + " from " + table;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW)
      rows.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
                  sqlite3_column_double(statement, 1));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// The clicks on a control that stores, one in each editor. False when the control could not be
// clicked (another window covers it).
bool ThirtyDecibels(QWidget* editor) { return input::ClickOnScreen(static_cast<test*>(editor)->att[3]); }

bool LogarithmicDefinition(QWidget* editor) { return input::ClickOnScreen(static_cast<Limitdef*>(editor)->Check2); }

bool GainComponent(QWidget* editor) { return input::ClickOnScreen(static_cast<losdef*>(editor)->Option1[2]); }

// A click on the arrow of position A opens its list, where the user then picks the cable with the
// keys; a click that opened no list leaves nothing to pick.
bool CableInPositionA(QWidget* editor) {
  QComboBox* list = static_cast<configdef*>(editor)->devices[0];
  if (!input::ClickOnScreen(list, QPoint(list->width() - 6, list->height() / 2))) return false;
  if (list->view()->isVisible()) {
    list->view()->setCurrentIndex(list->model()->index(list->findText(QStringLiteral("Cable 10 m")), 0));
    input::PressEnter(list->view());
  }
  return true;
}

struct Editor {
  const char* window;
  const char* menuItem;
  const char* deleteWindow;  // the Delete window of its rows, and its menu item
  const char* deleteItem;
  const char* newCopyWindow;  // the New/Copy window of its rows, and its menu item
  const char* newCopyItem;
  const char* table;
  const char* nameField;
  const char* field;  // what the click stores
  double stored;      // the value it stores there
  const char* first;  // the first row the editor lists
  const char* shown;  // the row the editor shows when the user turns to another window
  const char* other;  // another row
  bool (*click)(QWidget* editor);
};

const Editor kEditors[] = {
    {"test", "mnutestdef", "deltest", "mnudtest", "newtest", "mnunedit", "test", "name", "atten", 30,
     "CISPR 32 B radiated 10 m sweep + step", "CISPR 32 B radiated 3 m step", "CISPR 32 B radiated 10 m sweep + step",
     ThirtyDecibels},
    {"configdef", "mnuconfigdef", "delconf", "mnudelconf", "newconf", "mnuconfnew", "config", "configname", "devicea", 2,
     "Antenna 3 m + cable", "Chamber chain", "Open area chain", CableInPositionA},
    {"Limitdef", "mnulimitdef", "dellim", "mnudellim", "newlim", "mnunewlim", "LimitHead", "limitname", "loga", -1,
     "CISPR 32 B conducted AV", "CISPR 32 B radiated QP 3 m", "CISPR 32 B radiated QP 10 m", LogarithmicDefinition},
    {"losdef", "mnuopenlos", "dellos", "mnudelloss", "newlos", "mnulosnew", "losHead", "losname", "lostyp", 2,
     "Biconical/log-periodic antenna", "Cable 10 m", "Biconical/log-periodic antenna", GainComponent},
};

class ActivatingClickTest : public MainWindowTest {
 protected:
  // The program started anew on a main database of its own, with two configurations without
  // components besides the first one and a third test, stepped as the second.
  void StartOnNewDatabase() {
    mdi.reset();
    ResetRecords();
    ASSERT_TRUE(CreateMainDatabaseFile(
        Path("default.mdb"), QStringLiteral("insert into config (configname, devicea, deviceb, devicec, deviced, "
                                            "devicee) values ('Chamber chain', 0, 0, 0, 0, 0), "
                                            "('Open area chain', 0, 0, 0, 0, 0);"
                                            "insert into test (name, mode) values ('Chamber test', 1);")));
    StartNormal();
    // The main window is the active one, as when the user works in it.
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
  }

  QWidget* Opened(const char* item, const char* window) {
    Click(QString::fromLatin1(item));
    return FindWindow(QString::fromLatin1(window));
  }

  // The editor at the left of the main window and the other window beside it: neither covers
  // the other.
  void SideBySide(QWidget* editor, QWidget* other) {
    mdi->resize(2400, 1600);
    ChildFrame(editor)->move(0, 0);
    ChildFrame(other)->move(ChildFrame(editor)->geometry().right() + 10, 0);
  }

  QMap<QString, double> Stored(const Editor& e) { return StoredFields(Path("default.mdb"), e.table, e.nameField, e.field); }
  // The run mode of every test, which a copy from the first test turns to sweep + step.
  QMap<QString, double> StoredModes() { return StoredFields(Path("default.mdb"), "test", "name", "mode"); }
};

}  // namespace

// A click on a control that stores, in an editor that the user left for another window.
TEST_F(ActivatingClickTest, AClickStoresOnlyIntoTheRowTheEditorShowedWhenItWasClicked) {
  // What the user does in the other window before the click.
  enum class Meanwhile { RowDeleted, OtherRowHandedOver, SameRowHandedOver };
  struct Case {
    const char* what;
    Meanwhile meanwhile;
    bool stored;  // the click stores into the row the editor shows after it
  };
  const Case cases[] = {
      {"the Delete window deletes the row the editor shows", Meanwhile::RowDeleted, false},
      {"the New/Copy window hands another row over", Meanwhile::OtherRowHandedOver, false},
      {"the New/Copy window hands the row the editor shows over", Meanwhile::SameRowHandedOver, true},
  };
  for (const Editor& e : kEditors) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(e.window) + ": " + c.what);
      StartOnNewDatabase();
      QWidget* editor = Opened(e.menuItem, e.window);
      ASSERT_NE(editor, nullptr);
      auto* names = editor->findChild<QComboBox*>(QStringLiteral("DBCombo1"));
      input::Choose(names, QString::fromLatin1(e.shown));
      ASSERT_EQ(names->currentText(), e.shown);

      QString after;  // the row the editor shows after the click
      if (c.meanwhile == Meanwhile::RowDeleted) {
        auto* remover = qobject_cast<DeleteWindow*>(Opened(e.deleteItem, e.deleteWindow));
        ASSERT_NE(remover, nullptr);
        input::Choose(remover->DBCombo2, QString::fromLatin1(e.shown));
        input::Click(remover->Command1);
        SideBySide(editor, remover);
        after = QString::fromLatin1(e.first);
      } else {
        auto* handing = qobject_cast<NewCopyWindow*>(Opened(e.newCopyItem, e.newCopyWindow));
        ASSERT_NE(handing, nullptr);
        after = QString::fromLatin1(c.meanwhile == Meanwhile::SameRowHandedOver ? e.shown : e.other);
        input::Choose(handing->DBCombo2, after);
        ASSERT_EQ(handing->DBCombo2->currentText(), after);
        SideBySide(editor, handing);
      }
      QMap<QString, double> expected = Stored(e);
      ASSERT_EQ(expected.contains(QString::fromLatin1(e.shown)), c.meanwhile != Meanwhile::RowDeleted);
      ASSERT_TRUE(expected.contains(after));
      // What the click stores is new to the row it goes into.
      if (c.stored) {
        ASSERT_NE(expected.value(after), e.stored);
      }
      ASSERT_NE(mdi->MdiArea->activeSubWindow(), ChildFrame(editor));

      ASSERT_TRUE(e.click(editor));
      EXPECT_EQ(mdi->MdiArea->activeSubWindow(), ChildFrame(editor));
      EXPECT_EQ(names->currentText(), after);
      if (c.stored) expected[after] = e.stored;
      EXPECT_EQ(Stored(e), expected);
    }
  }
}

// Copy in the New/Copy window, clicked while the Test-Settings editor is active: that editor
// hands over the test it shows. When that is another test than the destination the window
// showed, nothing is copied and the window shows the new destination; the destination it
// showed takes the copy.
TEST_F(ActivatingClickTest, CopyGoesOnlyIntoTheDestinationTheWindowShowedWhenItWasClicked) {
  const QString source = QStringLiteral("CISPR 32 B radiated 10 m sweep + step");  // the first test
  const QString destination = QStringLiteral("CISPR 32 B radiated 3 m step");
  const QString other = QStringLiteral("Chamber test");
  for (const bool editorMovedOn : {true, false}) {
    SCOPED_TRACE(editorMovedOn ? "the editor shows another test" : "the editor shows the destination");
    StartOnNewDatabase();
    auto* copier = qobject_cast<NewCopyWindow*>(Opened("mnunedit", "newtest"));
    ASSERT_NE(copier, nullptr);
    input::Choose(copier->DBCombo2, destination);
    auto* editor = qobject_cast<test*>(Opened("mnutestdef", "test"));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->DBCombo1->currentText(), destination);
    if (editorMovedOn) input::Choose(editor->DBCombo1, other);
    SideBySide(editor, copier);
    QMap<QString, double> expected = StoredModes();
    ASSERT_NE(expected.value(source), expected.value(destination));
    ASSERT_NE(expected.value(source), expected.value(other));

    ASSERT_TRUE(input::ClickOnScreen(copier->Command2));
    EXPECT_EQ(mdi->MdiArea->activeSubWindow(), ChildFrame(copier));
    EXPECT_EQ(copier->DBCombo1->currentText(), source);
    EXPECT_EQ(copier->DBCombo2->currentText(), editorMovedOn ? other : destination);
    if (!editorMovedOn) expected[destination] = expected.value(source);
    EXPECT_EQ(StoredModes(), expected);
  }
}

// Delete in the Delete window, clicked while another window is active. Opened while another
// program held the main database, the window showed no test; the activation reads them and
// shows the first, which the click leaves. A test the window showed is deleted.
TEST_F(ActivatingClickTest, DeleteTakesOnlyTheTestTheWindowShowedWhenItWasClicked) {
  const ShortBusyTimeout shortTimeout;
  const QString first = QStringLiteral("CISPR 32 B radiated 10 m sweep + step");
  const QString chosen = QStringLiteral("Chamber test");
  for (const bool heldAtOpening : {true, false}) {
    SCOPED_TRACE(heldAtOpening ? "opened while the database was held" : "opened on the database");
    StartOnNewDatabase();
    QWidget* editor = Opened("mnutestdef", "test");
    ASSERT_NE(editor, nullptr);
    DeleteWindow* remover = nullptr;
    if (heldAtOpening) {
      HeldDatabase held(Path("default.mdb"));
      ASSERT_TRUE(held.Holding());
      prompts.ExpectMessageBox(QStringLiteral("Definitions not read: database is busy"), QStringLiteral("Delete test"),
                               platform::MsgBoxResult::Ok);
      remover = qobject_cast<DeleteWindow*>(Opened("mnudtest", "deltest"));
      EXPECT_TRUE(prompts.AllAnswered());
      ASSERT_NE(remover, nullptr);
      ASSERT_TRUE(remover->DBCombo2->currentText().isEmpty());
    } else {
      remover = qobject_cast<DeleteWindow*>(Opened("mnudtest", "deltest"));
      ASSERT_NE(remover, nullptr);
      input::Choose(remover->DBCombo2, chosen);
    }
    // The user turns to the editor, then clicks Delete.
    mdi->MdiArea->setActiveSubWindow(ChildFrame(editor));
    SideBySide(editor, remover);
    QMap<QString, double> expected = StoredModes();
    ASSERT_EQ(expected.size(), 3);

    ASSERT_TRUE(input::ClickOnScreen(remover->Command1));
    EXPECT_EQ(mdi->MdiArea->activeSubWindow(), ChildFrame(remover));
    EXPECT_EQ(remover->DBCombo2->currentText(), first);
    if (!heldAtOpening) expected.remove(chosen);
    EXPECT_EQ(StoredModes(), expected);
  }
}
