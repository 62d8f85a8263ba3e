/*
 * Tests the window that deletes a limit line or component definition. A name typed into DBCombo2
 * and a click on Command1 remove that definition's head and all its points, and the list then
 * moves on to another entry. The cases cover names that match only after trimming and case
 * folding, and names that match nothing. They also cover deleting the last entry, a delete the
 * database refuses, a key limit on the name box, and a window destroyed while its error message is
 * open.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/widgets/delete_window.h"
#include "window_fixture.h"

using definitions::LimitTables;
using definitions::LosTables;

class DeleteTest : public LimitWindowTest {};

TEST_F(DeleteTest, DeletesTheNamedDefinitionWithItsPoints) {
  struct Case {
    const char* window;
    const definitions::DefinitionTables& tables;
    const char* typed;
    const char* deleted;
    const char* shownAfter;
  };
  // Each typed name differs from the stored one in case or surrounding spaces, so the match trims
  // and ignores case; shownAfter is the entry the list selects once the named one is gone.
  const Case cases[] = {
      {"dellim", LimitTables(), "  cispr 32 b RADIATED qp 10 m ", "CISPR 32 B radiated QP 10 m",
       "CISPR 32 B radiated QP 3 m"},
      {"dellos", LosTables(), "cable 10 M", "Cable 10 m", "Biconical/log-periodic antenna"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    DeleteWindow& w = Open<DeleteWindow>(c.window);
    const int number = NumberOf(c.tables, QString::fromLatin1(c.deleted));
    // Both the table-wide count and the definition's own points are taken first, so the later
    // check proves that exactly its points went and no others.
    const int points = Count(QStringLiteral("select count(*) from %1").arg(c.tables.points));
    const int own = static_cast<int>(Points(c.tables, number).size());
    // Without points of its own, the later empty-points check would pass even if points were never
    // deleted.
    ASSERT_GT(own, 0);
    w.DBCombo2->setEditText(QString::fromLatin1(c.typed));
    w.Command1->click();
    EXPECT_EQ(NumberOf(c.tables, QString::fromLatin1(c.deleted)), -1);
    EXPECT_TRUE(Points(c.tables, number).empty());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from %1").arg(c.tables.points)), points - own);
    EXPECT_EQ(w.DBCombo2->currentText(), QString::fromLatin1(c.shownAfter));
    EXPECT_LT(w.DBCombo2->findText(QString::fromLatin1(c.deleted)), 0);
    Snapshot(&w, QString::fromLatin1(c.window));
  }
}

TEST_F(DeleteTest, ANameNoDefinitionHasDeletesNothing) {
  DeleteWindow& w = Open<DeleteWindow>("dellim");
  // A prefix, a wildcard character, the empty string and the full name with one extra character
  // each fail to match, so no pattern matching takes place and the box is cleared.
  for (const char* typed : {"CISPR 32 B", "%", "", "CISPR 32 B radiated QP 10 m_"}) {
    w.DBCombo2->setEditText(QString::fromLatin1(typed));
    w.Command1->click();
    EXPECT_TRUE(w.DBCombo2->currentText().isEmpty()) << typed;
  }
  // The seed counts of 4 heads and 18 points are unchanged after all four attempts.
  EXPECT_EQ(Count(QStringLiteral("select count(*) from LimitHead")), 4);
  EXPECT_EQ(Count(QStringLiteral("select count(*) from LimitDef")), 18);
}

TEST_F(DeleteTest, DeletingTheLastDefinitionLeavesTheListEmpty) {
  // Only definition 2 is left, so deleting it empties the list; a head numbered 0 is added but the
  // window does not offer it.
  Sql(QStringLiteral("delete from losHead where losnr <> 2"));
  Sql(QStringLiteral("insert into losHead (losnr, losname) values (0, 'Numbered zero')"));
  DeleteWindow& w = Open<DeleteWindow>("dellos");
  EXPECT_LT(w.DBCombo2->findText(QStringLiteral("Numbered zero")), 0) << "numbered 0 is not offered";
  EXPECT_EQ(w.DBCombo2->currentText(), QStringLiteral("Cable 10 m"));
  w.Command1->click();
  EXPECT_EQ(w.DBCombo2->count(), 0);
  EXPECT_TRUE(w.DBCombo2->currentText().isEmpty());
  // Numbered 0 cannot be deleted here; with an empty list the typed text stays.
  w.DBCombo2->setEditText(QStringLiteral("Numbered zero"));
  w.Command1->click();
  // The row numbered 0 survives, because the window never deletes it.
  EXPECT_EQ(Count(QStringLiteral("select count(*) from losHead")), 1);
  EXPECT_EQ(w.DBCombo2->currentText(), QStringLiteral("Numbered zero"));
}

TEST_F(DeleteTest, AFailingDeleteIsReportedAndKeepsTheDefinitionWhole) {
  // The trigger makes every head delete fail with the text kept, which the window shows inside its
  // message as the reason.
  Sql(QStringLiteral("create trigger keep before delete on LimitHead begin select raise(abort, 'kept'); end"));
  DeleteWindow& w = Open<DeleteWindow>("dellim");
  prompts.ExpectMessageBox(QStringLiteral("Not deleted ( CISPR 32 B conducted QP ): kept"),
                           QStringLiteral("Delete limitdefinition"), platform::MsgBoxResult::Ok);
  w.DBCombo2->setEditText(QStringLiteral("CISPR 32 B conducted QP"));
  w.Command1->click();
  // Definition 3 still has all 5 points, so a failed head delete leaves its points in place too.
  EXPECT_EQ(Points(LimitTables(), 3).size(), 5u);
}

TEST_F(DeleteTest, TheNameLimitNeverBlocksEditingKeys) {
  DeleteWindow& w = Open<DeleteWindow>("dellim");
  // setEditText places 81 characters, past the key limit; a typed key is then refused, but
  // Backspace must still shorten the text to 80.
  w.DBCombo2->setEditText(QString(81, u'z'));
  Type(w.DBCombo2->lineEdit(), QStringLiteral("z"));
  EXPECT_EQ(w.DBCombo2->currentText().size(), 81);
  PressKey(w.DBCombo2->lineEdit(), Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(w.DBCombo2->currentText().size(), 80);
}

// The message box callback deletes the window. Command1_Click is called directly, and the test
// passes only if the click handler no longer touches the window afterwards.
TEST_F(DeleteTest, AWindowClosedWhileItsMessageShowsIsNotTouchedAfterwards) {
  Sql(QStringLiteral("create trigger keep before delete on losHead begin select raise(abort, 'kept'); end"));
  DeleteWindow* w = &Open<DeleteWindow>("dellos");
  prompts.ExpectMessageBox(QStringLiteral("Not deleted ( Cable 10 m ): kept"),
                           QStringLiteral("Delete Loss/Gain Components"), platform::MsgBoxResult::Ok,
                           [&w] { delete w; });
  w->DBCombo2->setEditText(QStringLiteral("Cable 10 m"));
  w->Command1_Click();
  // The window is gone and definition 2 is still stored, because the delete was aborted.
  EXPECT_EQ(Found<DeleteWindow>("dellos"), nullptr);
  EXPECT_EQ(NumberOf(LosTables(), QStringLiteral("Cable 10 m")), 2);
}
