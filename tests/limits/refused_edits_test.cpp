// Edits of limit lines and loss/gain components that the database refuses: each is told in one
// message, and the editor shows what is stored.
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>
#include <vector>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "limits/limit_editor.h"
#include "limits/los_editor.h"
#include "storage/main_database.h"
#include "support/held_database.h"
#include "window_fixture.h"

namespace {

const QString kBusy = QStringLiteral("Database is busy: the value was not stored");
const QString kLine = QStringLiteral("CISPR 32 B radiated QP 10 m");
const QString kAntenna = QStringLiteral("Biconical/log-periodic antenna");

template <typename Editor>
struct RefusedCase {
  const char* what;
  std::function<void(Editor&)> act;
  std::function<bool(Editor&)> showsStored;
};

class RefusedEditsTest : public LimitWindowTest {
 protected:
  // With the main database held by another program, each case's action says once, under
  // `caption`, that nothing was stored, and the editor then shows what is stored.
  template <typename Editor>
  void ExpectEachRefused(Editor& e, const QString& caption, const std::vector<RefusedCase<Editor>>& cases) {
    HeldDatabase held(MainDatabasePath());
    ASSERT_TRUE(held.Holding());
    // Activated while the file is held, the editor keeps the definition and the points it shows.
    e.Form_Deactivate();
    e.Form_Activate();
    for (const RefusedCase<Editor>& c : cases) {
      SCOPED_TRACE(c.what);
      prompts.ExpectMessageBox(kBusy, caption, platform::MsgBoxResult::Ok);
      c.act(e);
      EXPECT_TRUE(prompts.AllAnswered());
      EXPECT_TRUE(c.showsStored(e));
    }
    // Leaving the window, or switching it, writes nothing the user did not change.
    e.Form_Deactivate();
    Choose(e.DBCombo1, e.DBCombo1->itemText(0));
  }

  // Every stored field of the head rows and points of both kinds, in one text.
  QString Stored() {
    QString all;
    for (const char* table : {"LimitHead", "LimitDef", "losHead", "losdef"}) {
      platform::Recordset rows;
      EXPECT_TRUE(rows.Open(*db, QStringLiteral("select * from %1 order by rowid").arg(table)));
      for (bool more = rows.MoveFirst(); more; more = rows.MoveNext())
        for (const QString& field : rows.FieldNames()) all += rows.Field(field).toString() + u'|';
      all += u'\n';
    }
    return all;
  }
  // Replaces a box's text as typed and leaves the box.
  static void Retype(QLineEdit* box, const QString& text) {
    box->clear();
    Type(box, text);
    emit box->editingFinished();
  }
  // Replaces a point entry box's text as typed and presses Enter in it.
  static void Enter(QLineEdit* box, const QString& text) {
    box->clear();
    Type(box, text);
    PressEnter(box);
  }

  ShortBusyTimeout shortTimeout;
};

}  // namespace

// The main database held by another program: the head fields, the check boxes, the unit, and
// storing and deleting points each say once that nothing was stored, and the limit editor shows
// the stored line. Once the file is free, edits are stored again.
TEST_F(RefusedEditsTest, LimitEditorShowsTheStoredLineWhenTheDatabaseIsBusy) {
  Limitdef& e = Open<Limitdef>("Limitdef");
  Choose(e.DBCombo1, kLine);
  const QStringList points = Rows(e.Grid1);
  const QString memo = e.Text4->text();
  ASSERT_FALSE(memo.isEmpty());
  const QString before = Stored();
  ExpectEachRefused<Limitdef>(e, QStringLiteral("Limit - definition"), {
      {"memo", [](Limitdef& l) { Retype(l.Text4, "New memo"); }, [&](Limitdef& l) { return l.Text4->text() == memo; }},
      {"date", [](Limitdef& l) { Retype(l.Text5, "1.1.2027"); }, [](Limitdef& l) { return l.Text5->text().isEmpty(); }},
      {"distance", [](Limitdef& l) { Retype(l.Text3, "3"); }, [](Limitdef& l) { return l.Text3->text() == "10"; }},
      {"radiated", [](Limitdef& l) { Click(l.Check1); },
       [](Limitdef& l) { return l.Check1->isChecked() && l.Text3->isEnabled(); }},
      {"logarithmic", [](Limitdef& l) { Click(l.Check2); }, [](Limitdef& l) { return !l.Check2->isChecked(); }},
      {"unit", [](Limitdef& l) { Choose(l.DBCombo2, "dBmW"); },
       [&](Limitdef& l) {
         return l.DBCombo2->currentText() == "dBµV" && EditorState.LimitUnitOffset == 107 && Rows(l.Grid1) == points;
       }},
      {"storing a point",
       [](Limitdef& l) {
         Enter(l.Text1, "100");
         Enter(l.Text2, "50");
       },
       [&](Limitdef& l) { return Rows(l.Grid1) == points && l.Text1->text() == "100" && l.Text2->text() == "50"; }},
      {"deleting a point",
       [](Limitdef& l) {
         l.Grid1->setCurrentCell(0, 1);
         PressKey(l.Grid1, Qt::Key_Delete);
       },
       [&](Limitdef& l) { return Rows(l.Grid1) == points; }},
  });
  EXPECT_EQ(Stored(), before);
  Choose(e.DBCombo1, kLine);
  Retype(e.Text4, QStringLiteral("New memo"));
  EXPECT_EQ(Query(QStringLiteral("select Memo from LimitHead where limitname = ?"), {kLine}).toString(), "New memo");
}

// The component editor: the kind, the head fields and the points, with the file held.
TEST_F(RefusedEditsTest, ComponentEditorShowsTheStoredComponentWhenTheDatabaseIsBusy) {
  losdef& e = Open<losdef>("losdef");
  Choose(e.DBCombo1, kAntenna);
  const QStringList points = Rows(e.Grid1);
  const QString before = Stored();
  ExpectEachRefused<losdef>(e, QStringLiteral("Loss/Gain Components"), {
      {"kind", [](losdef& l) { Click(l.Option1[2]); },
       [&](losdef& l) {
         return l.Option1[0]->isChecked() && l.Text3->isVisibleTo(&l) && EditorState.LosSign == 1 &&
                Rows(l.Grid1) == points;
       }},
      {"distance", [](losdef& l) { Retype(l.Text3, "10"); }, [](losdef& l) { return l.Text3->text() == "3"; }},
      {"time", [](losdef& l) { Retype(l.Text6, "10:00"); }, [](losdef& l) { return l.Text6->text().isEmpty(); }},
      {"storing a point",
       [](losdef& l) {
         Enter(l.Text1, "35");
         Enter(l.Text2, "12");
       },
       [&](losdef& l) { return Rows(l.Grid1) == points; }},
  });
  EXPECT_EQ(Stored(), before);
}
