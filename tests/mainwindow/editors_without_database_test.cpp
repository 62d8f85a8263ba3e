// The editors opened from the menus when the main database cannot be used: missing or broken
// at start-up (the user went on with "Use default Database"), or held by another program when
// the editor opens. They show no definition; whatever the user enters is refused in one
// message, and the control then shows what is stored: nothing. Once the file can be used, the
// next activation, entry or reach for the list of definitions reads them. Lists that cannot be
// read from a file that opened (a table missing) are read again in the same way.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/window_registry.h"
#include "core/widgets/mouse_up.h"
#include "limits/limit_editor.h"
#include "limits/los_editor.h"
#include "testdefs/config_editor.h"
#include "main_window_fixture.h"
#include "support/held_database.h"
#include "support/input_events.h"
#include "support/run_sql.h"
#include "support/scripted_prompts_fixture.h"
#include "testdefs/test_settings.h"

namespace {

// One entry into an editor and what the editor shows afterwards.
struct Entry {
  const char* what;
  const char* menuItem;
  const char* window;
  const char* caption;
  std::function<void(QWidget*)> enter;
  std::function<bool(QWidget*)> showsNothing;
};

void TypeAndEnter(QLineEdit* box, const QString& text) {
  box->setFocus();
  input::Type(box, text);
  input::PressEnter(box);
}

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"start frequency", "mnutestdef", "test", "Test-Settings",
       [](QWidget* w) { TypeAndEnter(static_cast<test*>(w)->Text1, "55"); },
       [](QWidget* w) { return static_cast<test*>(w)->Text1->text().isEmpty(); }},
      {"horizontal box", "mnutestdef", "test", "Test-Settings",
       [](QWidget* w) { input::Click(static_cast<test*>(w)->Check2); },
       [](QWidget* w) { return !static_cast<test*>(w)->Check2->isChecked(); }},
      {"attenuator", "mnutestdef", "test", "Test-Settings",
       [](QWidget* w) { input::Click(static_cast<test*>(w)->att[2]); },
       [](QWidget* w) { return !static_cast<test*>(w)->att[2]->isChecked(); }},
      {"limit memo", "mnulimitdef", "Limitdef", "Limit - definition",
       [](QWidget* w) { TypeAndEnter(static_cast<Limitdef*>(w)->Text4, "memo"); },
       [](QWidget* w) { return static_cast<Limitdef*>(w)->Text4->text().isEmpty(); }},
      {"logarithmic box", "mnulimitdef", "Limitdef", "Limit - definition",
       [](QWidget* w) { input::Click(static_cast<Limitdef*>(w)->Check2); },
       [](QWidget* w) { return !static_cast<Limitdef*>(w)->Check2->isChecked(); }},
      {"limit point", "mnulimitdef", "Limitdef", "Limit - definition",
       [](QWidget* w) {
         TypeAndEnter(static_cast<Limitdef*>(w)->Text1, "30");
         TypeAndEnter(static_cast<Limitdef*>(w)->Text2, "40");
       },
       [](QWidget* w) { return static_cast<Limitdef*>(w)->Grid1->rowCount() == 1; }},
      {"component distance", "mnuopenlos", "losdef", "Loss/Gain Components",
       [](QWidget* w) { TypeAndEnter(static_cast<losdef*>(w)->Text3, "3"); },
       [](QWidget* w) { return static_cast<losdef*>(w)->Text3->text().isEmpty(); }},
      {"component kind", "mnuopenlos", "losdef", "Loss/Gain Components",
       [](QWidget* w) { input::Click(static_cast<losdef*>(w)->Option1[2]); },
       [](QWidget* w) { return !static_cast<losdef*>(w)->Option1[2]->isChecked(); }},
  };
  return entries;
}

class EditorsWithoutDatabaseTest : public MainWindowTest {
 protected:
  // Starts after "Database defekt or not found" with "Use default Database".
  void StartWithoutDatabase() {
    ExpectMissingDatabaseKept(prompts, Path("default.mdb"));
    StartNormal();
    ASSERT_TRUE(prompts.AllAnswered());
  }
  // Each editor, opened from the menu, says once that it read nothing and why (`reason`); each
  // entry in it is then refused with `message`.
  void ExpectEachRefused(const QString& reason, const QString& message) {
    QStringList opened;
    for (const Entry& e : Entries()) {
      SCOPED_TRACE(e.what);
      if (!opened.contains(QString::fromLatin1(e.window))) {
        opened << QString::fromLatin1(e.window);
        prompts.ExpectMessageBox(QStringLiteral("Definitions not read: ") + reason, QString::fromLatin1(e.caption),
                                 platform::MsgBoxResult::Ok);
      }
      Click(QString::fromLatin1(e.menuItem));
      QWidget* w = FindWindow(QString::fromLatin1(e.window));
      ASSERT_NE(w, nullptr);
      prompts.ExpectMessageBox(message, QString::fromLatin1(e.caption), platform::MsgBoxResult::Ok);
      e.enter(w);
      EXPECT_TRUE(prompts.AllAnswered());
      EXPECT_TRUE(e.showsNothing(w));
    }
  }
  // Opens an editor from its menu while the main database is held: it says that it read nothing.
  QWidget* OpenWhileHeld(const char* menuItem, const char* window, const char* caption) {
    prompts.ExpectMessageBox(QStringLiteral("Definitions not read: database is busy"), QString::fromLatin1(caption),
                             platform::MsgBoxResult::Ok);
    Click(QString::fromLatin1(menuItem));
    EXPECT_TRUE(prompts.AllAnswered());
    return FindWindow(QString::fromLatin1(window));
  }
  // Leaving an entry box that shows nothing and was not typed in gives it no value: nothing
  // is said, and it still shows nothing.
  void LeaveEmptyBox() {
    auto* t = qobject_cast<test*>(FindWindow(QStringLiteral("test")));
    ASSERT_NE(t, nullptr);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(t->Text2, &out);
    EXPECT_TRUE(t->Text2->text().isEmpty());
  }

  ShortBusyTimeout shortTimeout;
};

}  // namespace

TEST_F(EditorsWithoutDatabaseTest, AMissingDatabaseRefusesEveryEntry) {
  QFile::remove(Path("default.mdb"));
  StartWithoutDatabase();
  const QString reason = QStringLiteral("File not found: ") + Path("default.mdb");
  ExpectEachRefused(reason, QStringLiteral("The value was not stored: ") + reason);
  LeaveEmptyBox();
}

TEST_F(EditorsWithoutDatabaseTest, ABrokenDatabaseRefusesEveryEntry) {
  QFile file(Path("default.mdb"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QByteArray(4096, 'x'));
  file.close();
  StartWithoutDatabase();
  const QString reason = QStringLiteral("Not a database file: ") + Path("default.mdb") +
                         QStringLiteral(" (file is not a database)");
  ExpectEachRefused(reason, QStringLiteral("The value was not stored: ") + reason);
}

TEST_F(EditorsWithoutDatabaseTest, EditorsOpenedWhileTheDatabaseIsHeldRefuseEveryEntry) {
  StartNormal();
  HeldDatabase held(Path("default.mdb"));
  ASSERT_TRUE(held.Holding());
  ExpectEachRefused(QStringLiteral("database is busy"), QStringLiteral("Database is busy: the value was not stored"));
}

namespace {

// An editor opened while the database is held, and, where it takes one, an entry into it.
struct HeldAtOpening {
  const char* menuItem;
  const char* window;
  const char* caption;
  std::function<QComboBox*(QWidget*)> list;  // its list of definitions
  std::function<void(QWidget*)> enter;       // nothing: the editor takes no entry without rows
  std::function<bool(QWidget*)> showsEntry;
};

const std::vector<HeldAtOpening>& HeldAtOpenings() {
  static const std::vector<HeldAtOpening> editors = {
      {"mnutestdef", "test", "Test-Settings", [](QWidget* w) { return static_cast<test*>(w)->DBCombo1; },
       [](QWidget* w) {
         static_cast<test*>(w)->Text1->clear();
         TypeAndEnter(static_cast<test*>(w)->Text1, "55");
       },
       [](QWidget* w) { return static_cast<test*>(w)->Text1->text() == "55.00"; }},
      {"mnuconfigdef", "configdef", "Configuration", [](QWidget* w) { return static_cast<configdef*>(w)->DBCombo1; },
       {}, {}},
      {"mnulimitdef", "Limitdef", "Limit - definition", [](QWidget* w) { return static_cast<Limitdef*>(w)->DBCombo1; },
       [](QWidget* w) {
         static_cast<Limitdef*>(w)->Text4->clear();
         TypeAndEnter(static_cast<Limitdef*>(w)->Text4, "memo");
       },
       [](QWidget* w) { return static_cast<Limitdef*>(w)->Text4->text() == "memo"; }},
      {"mnuopenlos", "losdef", "Loss/Gain Components", [](QWidget* w) { return static_cast<losdef*>(w)->DBCombo1; },
       [](QWidget* w) {
         static_cast<losdef*>(w)->Text3->clear();
         TypeAndEnter(static_cast<losdef*>(w)->Text3, "7");
       },
       [](QWidget* w) { return static_cast<losdef*>(w)->Text3->text() == "7"; }},
  };
  return editors;
}

}  // namespace

// Opened while another program holds the main database, each editor says once that it read
// nothing, also when it is activated again. Once the file is free, its next activation reads
// the definitions; in an editor left active, the next entry reads them and shows the stored
// definition, storing nothing into a definition the user had not seen, and the entry after
// that is stored.
TEST_F(EditorsWithoutDatabaseTest, EditorsOpenedWhileTheDatabaseIsHeldWorkOnceItIsFree) {
  StartNormal();
  for (const bool byEntry : {false, true}) {
    for (const HeldAtOpening& e : HeldAtOpenings()) {
      if (byEntry && !e.enter) continue;
      SCOPED_TRACE(std::string(e.window) + (byEntry ? " entry" : " activation"));
      QWidget* w = nullptr;
      {
        HeldDatabase held(Path("default.mdb"));
        ASSERT_TRUE(held.Holding());
        w = OpenWhileHeld(e.menuItem, e.window, e.caption);
        ASSERT_NE(w, nullptr);
        mdi->MdiArea->setActiveSubWindow(nullptr);
        mdi->MdiArea->setActiveSubWindow(ChildFrame(w));
        EXPECT_EQ(e.list(w)->count(), 0);
      }
      if (byEntry) {
        e.enter(w);
        EXPECT_GT(e.list(w)->count(), 0);
        EXPECT_FALSE(e.list(w)->currentText().isEmpty());
        EXPECT_FALSE(e.showsEntry(w));
        e.enter(w);
        EXPECT_TRUE(e.showsEntry(w));
      } else {
        mdi->MdiArea->setActiveSubWindow(nullptr);
        mdi->MdiArea->setActiveSubWindow(ChildFrame(w));
        EXPECT_GT(e.list(w)->count(), 0);
        EXPECT_FALSE(e.list(w)->currentText().isEmpty());
      }
      EXPECT_TRUE(prompts.AllAnswered());
      UnloadWindow(QString::fromLatin1(e.window));
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

namespace {

// A press of the left button on the box's arrow: the list opens.
void PressArrow(QComboBox* box) {
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = true;
  const QPoint at =
      box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(box, &press);
}

// The user reaching for an editor's list of definitions.
struct Reach {
  const char* what;
  std::function<void(QComboBox*)> reach;
  bool opens;  // the list opens
};

const Reach kReaches[] = {
    {"opening the list with the mouse", PressArrow, true},
    {"opening the list with F4", [](QComboBox* box) { input::PressKey(box, Qt::Key_F4); }, true},
    {"a click in the list", [](QComboBox* box) { input::Click(box->lineEdit()); }, false},
};

}  // namespace

// Opened while another program holds the main database, an editor whose list of definitions the
// user opens or clicks in says nothing more than its opening said. Once the file is free, the
// first such reach, with the editor still active, reads the definitions: the list opens with
// them, and the editor shows one of them.
TEST_F(EditorsWithoutDatabaseTest, TheFirstReachForTheListReadsTheDefinitionsOnceTheDatabaseIsFree) {
  StartNormal();
  for (const HeldAtOpening& e : HeldAtOpenings()) {
    for (const Reach& r : kReaches) {
      SCOPED_TRACE(std::string(e.window) + ", " + r.what);
      QWidget* w = nullptr;
      QComboBox* list = nullptr;
      {
        HeldDatabase held(Path("default.mdb"));
        ASSERT_TRUE(held.Holding());
        w = OpenWhileHeld(e.menuItem, e.window, e.caption);
        ASSERT_NE(w, nullptr);
        list = e.list(w);
        const size_t said = prompts.shown().size();
        r.reach(list);
        list->hidePopup();
        EXPECT_EQ(prompts.shown().size(), said) << "the reason is said once";
        EXPECT_EQ(list->count(), 0);
      }
      EXPECT_EQ(mdi->MdiArea->activeSubWindow(), ChildFrame(w));
      r.reach(list);
      EXPECT_EQ(list->view()->isVisible(), r.opens);
      list->hidePopup();
      EXPECT_GT(list->count(), 0);
      EXPECT_GE(list->findText(list->currentText()), 0) << "shows a definition of the list";
      EXPECT_TRUE(prompts.AllAnswered());
      UnloadWindow(QString::fromLatin1(e.window));
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

namespace {

// A table one of an editor's lists is read from.
struct ListTable {
  const char* window;
  const char* table;
  std::function<QComboBox*(QWidget*)> list;
};

const ListTable kListTables[] = {
    {"test", "unit", [](QWidget* w) { return static_cast<test*>(w)->DBCombo5; }},
    {"configdef", "losHead", [](QWidget* w) { return static_cast<configdef*>(w)->devices[0]; }},
    {"Limitdef", "unit", [](QWidget* w) { return static_cast<Limitdef*>(w)->DBCombo2; }},
    {"losdef", "losHead", [](QWidget* w) { return static_cast<losdef*>(w)->DBCombo1; }},
};

}  // namespace

// Lists whose reading fails after the editor opened the main database count as unread: a table
// missing, then, once the table is back, the file taken by another program. The opening says why
// once; activations and reaches for the list of definitions while the reading still fails say
// nothing more. The first activation once the table is back and the file free reads the lists.
TEST_F(EditorsWithoutDatabaseTest, ListsWhoseReadingFailsAfterTheOpenAreReadAtTheNextActivation) {
  StartNormal();
  for (const ListTable& t : kListTables) {
    SCOPED_TRACE(t.window);
    const auto editor = std::find_if(HeldAtOpenings().begin(), HeldAtOpenings().end(),
                                     [&](const HeldAtOpening& e) { return qstrcmp(e.window, t.window) == 0; });
    ASSERT_NE(editor, HeldAtOpenings().end());
    const QString table = QString::fromLatin1(t.table);
    ASSERT_TRUE(RunSql(Path("default.mdb"), QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(table)));
    prompts.ExpectMessageBox(QStringLiteral("Definitions not read: no such table: ") + table,
                             QString::fromLatin1(editor->caption), platform::MsgBoxResult::Ok);
    Click(QString::fromLatin1(editor->menuItem));
    QWidget* w = FindWindow(QString::fromLatin1(t.window));
    ASSERT_NE(w, nullptr);
    const auto reactivate = [&] {
      mdi->MdiArea->setActiveSubWindow(nullptr);
      mdi->MdiArea->setActiveSubWindow(ChildFrame(w));
    };
    reactivate();
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_EQ(t.list(w)->count(), 0);

    ASSERT_TRUE(RunSql(Path("default.mdb"), QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(table)));
    {
      HeldDatabase held(Path("default.mdb"));
      ASSERT_TRUE(held.Holding());
      reactivate();
      input::Click(editor->list(w)->lineEdit());
      EXPECT_TRUE(prompts.AllAnswered());
      EXPECT_EQ(t.list(w)->count(), 0);
    }
    reactivate();
    EXPECT_GT(t.list(w)->count(), 0);
    EXPECT_TRUE(prompts.AllAnswered());
    UnloadWindow(QString::fromLatin1(t.window));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
