// The New/Copy and Delete windows of tests, configurations, limit lines and loss/gain components,
// opened from the menus, when the main database refuses: held by another program, a table of
// their lists missing, or a name longer than a name holds. Each refusal is said once, with its
// reason, and nothing is changed.
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

#include "core/widgets/delete_window.h"
#include "core/widgets/new_copy_window.h"
#include "core/window_registry.h"
#include "main_window_fixture.h"
#include "platform/db/recordset.h"
#include "support/held_database.h"
#include "support/input_events.h"
#include "support/run_sql.h"

namespace {

// What differs between the four kinds of definition, with two rows of the seed data.
struct Kind {
  const char* newItem;  // menu item of the New/Copy window
  const char* newWindow;
  const char* newCaption;
  const char* deleteItem;  // menu item of the Delete window
  const char* deleteWindow;
  const char* deleteCaption;
  const char* notAdded;  // the Add New refusal before the name
  const char* copyRefused;  // the Copy refusal, the names filled in
  const char* table;
  const char* source;
  const char* destination;
};

const Kind kKinds[] = {
    {"mnunedit", "newtest", "New / Copy Test", "mnudtest", "deltest", "Delete test", "Not added ( ",
     "Nothing copied ( %1 -> %2 ): database is busy", "test", "CISPR 32 B radiated 3 m step",
     "CISPR 32 B radiated 10 m sweep + step"},
    {"mnuconfnew", "newconf", "New / Copy Configuration", "mnudelconf", "delconf", "Delete Configurations", "Not added ( ",
     "Nothing copied ( %1 -> %2 ): database is busy", "config", "Antenna 3 m + cable", "Antenna 3 m + cable"},
    {"mnunewlim", "newlim", "New / Copy Limitdefinition", "mnudellim", "dellim", "Delete limitdefinition", "Definition not added ( ",
     "Nothing copied: database is busy", "LimitHead", "CISPR 32 B radiated QP 3 m", "CISPR 32 B conducted AV"},
    {"mnulosnew", "newlos", "New / Copy Loss/Gain Components", "mnudelloss", "dellos", "Delete Loss/Gain Components", "Definition not added ( ",
     "Nothing copied: database is busy", "losHead", "Biconical/log-periodic antenna", "Cable 10 m"},
};

class DefinitionRefusalsTest : public MainWindowTest {
 protected:
  // Rows of a table of the main database, read through a connection of the test's own.
  int Rows(const char* table) {
    platform::Database db;
    platform::Recordset rows;
    if (!db.Open(Path("default.mdb")) || !rows.Open(db, QStringLiteral("select * from %1").arg(QLatin1String(table)))) return -1;
    return rows.RecordCount();
  }
  template <typename Window>
  Window* OpenFromMenu(const char* item, const char* window) {
    Click(QString::fromLatin1(item));
    auto* w = qobject_cast<Window*>(FindWindow(QString::fromLatin1(window)));
    EXPECT_NE(w, nullptr) << window;
    return w;
  }

  // Makes the window the active child window of the main window, as a click on it does.
  void Activate(QWidget* window) { mdi->MdiArea->setActiveSubWindow(ChildFrame(window)); }

  // Files opened from here on wait for the holder only briefly.
  ShortBusyTimeout shortTimeout;
};

}  // namespace

// With the main database held by another program, Add New, Copy and Delete of every kind say
// why they did nothing; once the file is free the same windows work again.
TEST_F(DefinitionRefusalsTest, AHeldDatabaseIsNamedAsTheReasonInEveryWindow) {
  StartNormal();
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.newWindow);
    auto* add = OpenFromMenu<NewCopyWindow>(k.newItem, k.newWindow);
    auto* del = OpenFromMenu<DeleteWindow>(k.deleteItem, k.deleteWindow);
    ASSERT_TRUE(add && del);
    input::Choose(add->DBCombo1, QString::fromUtf8(k.source));
    input::Choose(add->DBCombo2, QString::fromUtf8(k.destination));
    input::Choose(del->DBCombo2, QString::fromUtf8(k.destination));
    add->Text1->setText(QStringLiteral("New one"));
    const int rows = Rows(k.table);
    {
      HeldDatabase held(Path("default.mdb"));
      ASSERT_TRUE(held.Holding());
      prompts.ExpectMessageBox(QString::fromUtf8(k.notAdded) + QStringLiteral("New one ): database is busy"),
                               QStringLiteral("Add new"), platform::MsgBoxResult::Ok);
      input::Click(add->Command1);
      QString copyRefused = QString::fromUtf8(k.copyRefused);
      if (copyRefused.contains(QStringLiteral("%1")))
        copyRefused = copyRefused.arg(QString::fromUtf8(k.source), QString::fromUtf8(k.destination));
      prompts.ExpectMessageBox(copyRefused, QStringLiteral("Copy"), platform::MsgBoxResult::Ok);
      input::Click(add->Command2);
      prompts.ExpectMessageBox(QStringLiteral("Not deleted ( %1 ): database is busy").arg(QString::fromUtf8(k.destination)),
                               QString::fromUtf8(k.deleteCaption), platform::MsgBoxResult::Ok);
      input::Click(del->Command1);
      EXPECT_TRUE(prompts.AllAnswered());
      EXPECT_EQ(del->DBCombo2->currentText(), QString::fromUtf8(k.destination)) << "the row is still offered";
    }
    EXPECT_EQ(Rows(k.table), rows);
    // The file free again, the row shown is deleted.
    input::Click(del->Command1);
    EXPECT_EQ(Rows(k.table), rows - 1);
  }
}

// A name box takes at most the 80 characters a name holds; a longer name that reaches Add New
// otherwise (pasted) is refused saying so, and nothing is added.
TEST_F(DefinitionRefusalsTest, ANameLongerThanANameHoldsIsRefusedSayingSo) {
  StartNormal();
  const QString longest(80, u'n');
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.newWindow);
    auto* add = OpenFromMenu<NewCopyWindow>(k.newItem, k.newWindow);
    auto* del = OpenFromMenu<DeleteWindow>(k.deleteItem, k.deleteWindow);
    ASSERT_TRUE(add && del);
    for (QLineEdit* box : {add->Text1, del->DBCombo2->lineEdit()}) {
      box->setText(QStringLiteral(" ") + longest.left(79));
      input::Type(box, QStringLiteral("nx"));
      EXPECT_EQ(box->text(), QStringLiteral(" ") + longest);
    }
    const int rows = Rows(k.table);
    const QString tooLong = longest + QStringLiteral("x");
    add->Text1->setText(tooLong);
    prompts.ExpectMessageBox(QString::fromUtf8(k.notAdded) + tooLong + QStringLiteral(" ): name longer than 80 characters"),
                             QStringLiteral("Add new"), platform::MsgBoxResult::Ok);
    input::Click(add->Command1);
    EXPECT_EQ(Rows(k.table), rows);
    // Eighty characters are a name like any other.
    add->Text1->setText(longest);
    input::Click(add->Command1);
    EXPECT_EQ(Rows(k.table), rows + 1);
  }
}

// Opened while another program holds the main database, each window says once why its lists
// are empty, and each press of a button says why it did nothing. Once the file is free, the
// next press or activation reads the lists, and the same windows copy, add and delete.
TEST_F(DefinitionRefusalsTest, WindowsOpenedWhileTheDatabaseIsHeldWorkOnceItIsFree) {
  StartNormal();
  const QString busy = QStringLiteral("database is busy");
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.newWindow);
    const QString newCaption = QString::fromUtf8(k.newCaption);
    const QString deleteCaption = QString::fromUtf8(k.deleteCaption);
    const QString source = QString::fromUtf8(k.source);
    const QString destination = QString::fromUtf8(k.destination);
    NewCopyWindow* add = nullptr;
    DeleteWindow* del = nullptr;
    {
      HeldDatabase held(Path("default.mdb"));
      ASSERT_TRUE(held.Holding());
      prompts.ExpectMessageBox(QStringLiteral("Definitions not read: ") + busy, newCaption, platform::MsgBoxResult::Ok);
      add = OpenFromMenu<NewCopyWindow>(k.newItem, k.newWindow);
      prompts.ExpectMessageBox(QStringLiteral("Definitions not read: ") + busy, deleteCaption,
                               platform::MsgBoxResult::Ok);
      del = OpenFromMenu<DeleteWindow>(k.deleteItem, k.deleteWindow);
      ASSERT_TRUE(add && del);
      EXPECT_TRUE(prompts.AllAnswered());
      // Switching between them while the file is still held says nothing more.
      Activate(add);
      Activate(del);
      EXPECT_EQ(add->DBCombo1->count(), 0);
      EXPECT_EQ(del->DBCombo2->count(), 0);
      // Every press says why nothing was done.
      add->Text1->setText(QStringLiteral("New one"));
      for (int press = 0; press < 2; ++press) {
        prompts.ExpectMessageBox(QString::fromUtf8(k.notAdded) + QStringLiteral("New one ): ") + busy,
                                 QStringLiteral("Add new"), platform::MsgBoxResult::Ok);
        input::Click(add->Command1);
      }
      prompts.ExpectMessageBox(QStringLiteral("Nothing copied: ") + busy, newCaption, platform::MsgBoxResult::Ok);
      input::Click(add->Command2);
      prompts.ExpectMessageBox(QStringLiteral("Nothing to view: ") + busy, newCaption, platform::MsgBoxResult::Ok);
      input::Click(add->Command3);
      del->DBCombo2->setEditText(destination);
      prompts.ExpectMessageBox(QStringLiteral("Not deleted ( %1 ): ").arg(destination) + busy, deleteCaption,
                               platform::MsgBoxResult::Ok);
      input::Click(del->Command1);
      del->DBCombo2->setEditText(QString());
      prompts.ExpectMessageBox(QStringLiteral("Nothing deleted: ") + busy, deleteCaption, platform::MsgBoxResult::Ok);
      input::Click(del->Command1);
      EXPECT_TRUE(prompts.AllAnswered());
    }
    const int rows = Rows(k.table);
    // The file free, the next press reads the list and shows it; nothing is deleted from rows
    // the user has not seen.
    input::Click(del->Command1);
    EXPECT_EQ(Rows(k.table), rows);
    EXPECT_EQ(del->DBCombo2->count(), rows);
    EXPECT_FALSE(del->DBCombo2->currentText().isEmpty());
    // Activated, the New/Copy window reads its lists; it copies and adds.
    Activate(add);
    EXPECT_GT(add->DBCombo1->count(), 0);
    EXPECT_GT(add->DBCombo2->count(), 0);
    input::Choose(add->DBCombo1, source);
    input::Choose(add->DBCombo2, destination);
    input::Click(add->Command2);
    add->Text1->setText(QStringLiteral("New one"));
    input::Click(add->Command1);
    EXPECT_EQ(Rows(k.table), rows + 1);
    input::Choose(del->DBCombo2, destination);
    input::Click(del->Command1);
    EXPECT_EQ(Rows(k.table), rows);
    EXPECT_TRUE(prompts.AllAnswered());
  }
}

// Opened while another program holds the main database, a New/Copy window's first press once
// the file is free is Add New: it reads the lists and adds the row, as after an activation.
TEST_F(DefinitionRefusalsTest, AddNewAsTheFirstPressOnceTheDatabaseIsFreeAddsTheRow) {
  StartNormal();
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.newWindow);
    NewCopyWindow* add = nullptr;
    {
      HeldDatabase held(Path("default.mdb"));
      ASSERT_TRUE(held.Holding());
      prompts.ExpectMessageBox(QStringLiteral("Definitions not read: database is busy"),
                               QString::fromUtf8(k.newCaption), platform::MsgBoxResult::Ok);
      add = OpenFromMenu<NewCopyWindow>(k.newItem, k.newWindow);
      ASSERT_NE(add, nullptr);
      EXPECT_TRUE(prompts.AllAnswered());
    }
    const int rows = Rows(k.table);
    add->Text1->setText(QStringLiteral("New one"));
    input::Click(add->Command1);
    EXPECT_EQ(Rows(k.table), rows + 1);
    EXPECT_EQ(add->DBCombo2->count(), rows + 1);
    EXPECT_EQ(add->DBCombo2->currentText(), QStringLiteral("New one"));
    EXPECT_TRUE(prompts.AllAnswered());
  }
}

// Lists whose reading fails after the window opened the main database (a table missing) count
// as unread: the opening says why once, activations say nothing more, each press says why it did
// nothing, and the first presses once the table is back read them: Delete shows its list and
// deletes nothing, Add New adds.
TEST_F(DefinitionRefusalsTest, ListsWhoseReadingFailsAfterTheOpenAreReadAtTheNextPress) {
  StartNormal();
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.newWindow);
    const QString table = QString::fromLatin1(k.table);
    const QString newCaption = QString::fromUtf8(k.newCaption);
    const QString deleteCaption = QString::fromUtf8(k.deleteCaption);
    const QString missing = QStringLiteral("no such table: ") + table;
    ASSERT_TRUE(RunSql(Path("default.mdb"), QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(table)));
    prompts.ExpectMessageBox(QStringLiteral("Definitions not read: ") + missing, newCaption,
                             platform::MsgBoxResult::Ok);
    auto* add = OpenFromMenu<NewCopyWindow>(k.newItem, k.newWindow);
    prompts.ExpectMessageBox(QStringLiteral("Definitions not read: ") + missing, deleteCaption,
                             platform::MsgBoxResult::Ok);
    auto* del = OpenFromMenu<DeleteWindow>(k.deleteItem, k.deleteWindow);
    ASSERT_TRUE(add && del);
    Activate(add);
    Activate(del);
    EXPECT_TRUE(prompts.AllAnswered());
    add->Text1->setText(QStringLiteral("New one"));
    prompts.ExpectMessageBox(QString::fromUtf8(k.notAdded) + QStringLiteral("New one ): ") + missing,
                             QStringLiteral("Add new"), platform::MsgBoxResult::Ok);
    input::Click(add->Command1);
    prompts.ExpectMessageBox(QStringLiteral("Nothing deleted: ") + missing, deleteCaption, platform::MsgBoxResult::Ok);
    input::Click(del->Command1);
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_EQ(add->DBCombo1->count(), 0);
    EXPECT_EQ(del->DBCombo2->count(), 0);

    ASSERT_TRUE(RunSql(Path("default.mdb"), QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(table)));
    const int rows = Rows(k.table);
    input::Click(del->Command1);
    EXPECT_EQ(del->DBCombo2->count(), rows);
    EXPECT_FALSE(del->DBCombo2->currentText().isEmpty());
    EXPECT_EQ(Rows(k.table), rows);
    input::Click(add->Command1);
    EXPECT_EQ(Rows(k.table), rows + 1);
    EXPECT_EQ(add->DBCombo1->count(), rows + 1);
    EXPECT_TRUE(prompts.AllAnswered());
  }
}
