// The limit-line and loss/gain editors inside the main window, opened, activated and switched
// in every way the user can, and handed a definition by the New/Copy windows.
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <sqlite3.h>

#include <cstring>

#include "core/records/records.h"
#include "core/widgets/new_copy_window.h"
#include "limits/definition_editor.h"
#include "main_window_fixture.h"
#include "core/window_registry.h"
#include "platform/db/database.h"
#include "support/input_events.h"

namespace {

// The first definitions in name order of each kind, and another one.
struct EditorKind {
  const char* editorItem;   // menu item opening the editor
  const char* newCopyItem;  // menu item opening the New/Copy window
  const char* editor;
  const char* newCopy;
  const char* first;
  const char* other;
};
const EditorKind kKinds[] = {
    {"mnulimitdef", "mnunewlim", "Limitdef", "newlim", "CISPR 32 B conducted AV", "CISPR 32 B radiated QP 3 m"},
    {"mnuopenlos", "mnulosnew", "losdef", "newlos", "Biconical/log-periodic antenna", "Cable 10 m"},
};

// Every stored byte of the first `rows` rows of a table, in row order: each value's type and
// its exact bytes (a float as its 8 bytes, text as its UTF-8 bytes).
QByteArray StoredRows(const QString& path, const char* table, int rows) {
  sqlite3* db = nullptr;
  QByteArray bytes;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open";
  }
  sqlite3_stmt* statement = nullptr;
  const QByteArray sql = QByteArray("select * from ") + table + " order by rowid limit " + QByteArray::number(rows);
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
    bytes = sqlite3_errmsg(db);
  } else {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const int type = sqlite3_column_type(statement, c);
        bytes += char('0' + type);
        if (type == SQLITE_INTEGER) {
          bytes += QByteArray::number(sqlite3_column_int64(statement, c));
        } else if (type == SQLITE_FLOAT) {
          const double value = sqlite3_column_double(statement, c);
          bytes += QByteArray(reinterpret_cast<const char*>(&value), sizeof value).toHex();
        } else if (type != SQLITE_NULL) {
          bytes += QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, c)),
                              sqlite3_column_bytes(statement, c));
        }
        bytes += '|';
      }
      bytes += '\n';
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return bytes;
}

}  // namespace

class DefinitionEditorsTest : public MainWindowTest {
 protected:
  // A memo, a date, a time, a distance and ticked flags on the first definition of each kind.
  void MarkFirstDefinitions() {
    platform::Database db;
    ASSERT_TRUE(db.Open(Path("default.mdb")));
    ASSERT_TRUE(db.Execute(QStringLiteral("update LimitHead set loga = -1, Radiated = -1, Distance = 10, "
                                          "Memo = 'Memo of the line', dat = '01.02.2026', tim = '12:34' "
                                          "where limitname = ?"),
                           {QString::fromLatin1(kKinds[0].first)}));
    ASSERT_TRUE(db.Execute(QStringLiteral("update losHead set Distance = 3, Memo = 'Memo of the antenna', "
                                          "dat = '02.03.2026', tim = '23:45' where losname = ?"),
                           {QString::fromLatin1(kKinds[1].first)}));
  }
  // The head rows of both kinds as the test found them before it began.
  QString Heads() {
    return QString::fromUtf8(StoredRows(Path("default.mdb"), "LimitHead", 4) + "--\n" +
                             StoredRows(Path("default.mdb"), "losHead", 2));
  }
  void Activate(const char* window) {
    QMdiSubWindow* frame = ChildFrame(FindWindow(QString::fromLatin1(window)));
    ASSERT_NE(frame, nullptr) << window;
    mdi->MdiArea->setActiveSubWindow(frame);
  }
  static void Close(const char* window) {
    UnloadWindow(QString::fromLatin1(window));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(FindWindow(QString::fromLatin1(window)), nullptr) << window;
  }
  static DefinitionEditor* Editor(const char* name) {
    return qobject_cast<DefinitionEditor*>(FindWindow(QString::fromLatin1(name)));
  }
  static NewCopyWindow* NewCopy(const char* name) {
    return qobject_cast<NewCopyWindow*>(FindWindow(QString::fromLatin1(name)));
  }
};

// Opening an editor from the menu or through a New/Copy window, activating it after another
// window, switching it to another definition and back, and creating and copying definitions,
// leave every head row as it was, byte for byte.
TEST_F(DefinitionEditorsTest, OpeningActivatingAndSwitchingTheEditorsWriteNothing) {
  MarkFirstDefinitions();
  StartNormal();
  const QString before = Heads();
  ASSERT_TRUE(before.contains("Memo of the line")) << before.toStdString();
  for (const EditorKind& k : kKinds) {
    SCOPED_TRACE(k.editor);
    const auto unchanged = [&](const char* step) {
      EXPECT_EQ(Heads(), before) << step;
    };
    // From the menu: the first definition in name order.
    Click(k.editorItem);
    ASSERT_NE(Editor(k.editor), nullptr);
    EXPECT_EQ(Editor(k.editor)->CurrentName(), k.first);
    unchanged("opened from the menu");
    Activate("grafik");
    unchanged("another window activated");
    Close(k.editor);
    Click(k.editorItem);
    ASSERT_NE(Editor(k.editor), nullptr);
    EXPECT_EQ(Editor(k.editor)->CurrentName(), k.first);
    EXPECT_EQ(Editor(k.editor)->Text4->text(), &k == &kKinds[0] ? "Memo of the line" : "Memo of the antenna");
    unchanged("opened again from the menu");
    Activate("grafik");
    Activate(k.editor);
    unchanged("activated again");
    input::Choose(Editor(k.editor)->DBCombo1, QString::fromLatin1(k.other));
    input::Choose(Editor(k.editor)->DBCombo1, QString::fromLatin1(k.first));
    EXPECT_EQ(Editor(k.editor)->CurrentName(), k.first);
    unchanged("switched to another definition and back");
    Click(k.editorItem);
    unchanged("menu item with the editor open");
    Close(k.editor);

    // The New/Copy window's view button, with the editor closed and open.
    Click(k.newCopyItem);
    NewCopyWindow* window = NewCopy(k.newCopy);
    ASSERT_NE(window, nullptr);
    input::Choose(window->DBCombo2, QString::fromLatin1(k.first));
    window->Command3->click();
    ASSERT_NE(Editor(k.editor), nullptr);
    EXPECT_EQ(Editor(k.editor)->CurrentName(), k.first);
    unchanged("view with the editor closed");
    Activate(k.newCopy);
    input::Choose(window->DBCombo2, QString::fromLatin1(k.other));
    window->Command3->click();
    Activate(k.newCopy);
    input::Choose(window->DBCombo2, QString::fromLatin1(k.first));
    window->Command3->click();
    unchanged("view with the editor open");

    // Add New with the editor closed and open, the editor standing on the first definition.
    Close(k.editor);
    Activate(k.newCopy);
    window->Text1->setText(QStringLiteral("Added while closed"));
    window->Command1->click();
    ASSERT_NE(Editor(k.editor), nullptr);
    EXPECT_EQ(Editor(k.editor)->CurrentName(), "Added while closed");
    unchanged("add new with the editor closed");
    Activate(k.newCopy);
    input::Choose(window->DBCombo2, QString::fromLatin1(k.first));
    window->Command3->click();
    Activate(k.newCopy);
    window->Text1->setText(QStringLiteral("Added while open"));
    window->Command1->click();
    unchanged("add new with the editor open");

    // Copy from the first definition into another; the editor then shows the destination.
    Activate(k.newCopy);
    input::Choose(window->DBCombo1, QString::fromLatin1(k.first));
    input::Choose(window->DBCombo2, QString::fromLatin1(k.other));
    window->Command2->click();
    Activate(k.editor);
    EXPECT_EQ(Editor(k.editor)->CurrentName(), k.other);
    unchanged("copy, then the editor activated");
    Activate("grafik");
    Close(k.newCopy);
    Close(k.editor);
    unchanged("both windows closed");
  }
}

// "Add New" and the view button switch an editor that is already open, covered by other
// windows, to their definition, bring it to the front and empty its point entry boxes. A copy
// leaves the editor as it is; activated, it shows the destination with the copied points.
TEST_F(DefinitionEditorsTest, AddNewAndViewBringTheOpenEditorToTheFrontOnTheirDefinition) {
  StartNormal();
  for (const EditorKind& k : kKinds) {
    SCOPED_TRACE(k.editor);
    Click(k.editorItem);
    DefinitionEditor* editor = Editor(k.editor);
    ASSERT_NE(editor, nullptr);
    QMdiSubWindow* frame = ChildFrame(editor);
    ASSERT_NE(frame, nullptr);
    const auto inFront = [&] {
      const QList<QMdiSubWindow*> stack = mdi->MdiArea->subWindowList(QMdiArea::StackingOrder);
      return mdi->MdiArea->activeSubWindow() == frame && !stack.isEmpty() && stack.last() == frame;
    };
    const auto typeEntries = [&] {
      editor->Text1->setText(QStringLiteral("30"));
      editor->Text2->setText(QStringLiteral("40"));
    };
    typeEntries();
    Click(k.newCopyItem);
    NewCopyWindow* window = NewCopy(k.newCopy);
    ASSERT_NE(window, nullptr);
    Activate("grafik");
    Activate(k.newCopy);
    ASSERT_FALSE(inFront());

    window->Text1->setText(QStringLiteral("Brand new"));
    window->Command1->click();
    ASSERT_EQ(Editor(k.editor), editor) << "the open editor is used";
    EXPECT_EQ(editor->CurrentName(), "Brand new");
    EXPECT_EQ(editor->DBCombo1->currentText(), "Brand new");
    EXPECT_TRUE(editor->Text1->text().isEmpty());
    EXPECT_TRUE(editor->Text2->text().isEmpty());
    EXPECT_TRUE(inFront()) << "add new";
    if (&k == &kKinds[0]) mdi->grab().save(Path("editor_in_front.png"));

    typeEntries();
    Activate("grafik");
    Activate(k.newCopy);
    input::Choose(window->DBCombo2, QString::fromLatin1(k.other));
    window->Command3->click();
    EXPECT_EQ(editor->CurrentName(), k.other);
    EXPECT_EQ(editor->DBCombo1->currentText(), k.other);
    EXPECT_TRUE(editor->Text1->text().isEmpty());
    EXPECT_TRUE(editor->Text2->text().isEmpty());
    EXPECT_TRUE(inFront()) << "view";

    // Copy the first definition's points into the new one: the editor stays where it is.
    Activate(k.newCopy);
    input::Choose(window->DBCombo1, QString::fromLatin1(k.first));
    input::Choose(window->DBCombo2, QStringLiteral("Brand new"));
    window->Command2->click();
    EXPECT_EQ(editor->CurrentName(), k.other);
    EXPECT_FALSE(inFront()) << "copy";
    Activate(k.editor);
    EXPECT_EQ(editor->CurrentName(), "Brand new");
    EXPECT_GT(editor->Grid1->rowCount(), 1) << "the copied points are shown";
    Close(k.newCopy);
    Close(k.editor);
  }
}
