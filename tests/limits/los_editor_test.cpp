/*
 * Drives the loss/gain component editor through its kind options, point entry boxes and component
 * list, and checks the database and the shared editor state after each step. Rows are inserted
 * directly with SQL, the editor is opened and pointed at a component by name, and clicks and Enter
 * presses act for the user. Kind 0 shows the distance box, and kind 2 stores typed levels negated
 * while showing them positive. LosSign holds the sign in use.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "limits/los_editor.h"
#include "window_fixture.h"

using definitions::LosTables;

class LosEditorTest : public LimitWindowTest {
 protected:
  // Opens the editor through the registry, picks the component by name, and fails the test if the
  // editor does not report that name as current.
  losdef& Editor(const char* name) {
    losdef& e = Open<losdef>("losdef");
    Choose(e.DBCombo1, QString::fromLatin1(name));
    EXPECT_EQ(e.CurrentName(), QString::fromLatin1(name));
    return e;
  }
  // The stored kind column of the component's head row, read straight from the database.
  int Kind(int number) { return Query(QStringLiteral("select lostyp from losHead where losnr = ?"), {number}).toInt(); }
};

TEST_F(LosEditorTest, KindOptionsWriteTheKindAndFlipTheShownSign) {
  Sql(QStringLiteral("insert into losHead (losnr, losname, lostyp) values (7, 'Cable 2 m', 1)"));
  Sql(QStringLiteral("insert into losdef (losnr, frequency, level_dbmw) values (7, 100, 3), (7, 200, 5)"));
  losdef& e = Editor("Cable 2 m");
  EXPECT_TRUE(e.Option1[1]->isChecked());
  EXPECT_FALSE(e.Text3->isVisibleTo(&e));
  EXPECT_EQ(Rows(e.Grid1), QStringList({"100 3.00", "200 5.00"}));

  struct Case {
    int kind;
    int sign;
    bool distance;
    QStringList rows;
  };
  // The clicks go from the starting kind 1 to kind 2, then 0, then back to 1. The grid shows
  // stored levels times LosSign, so under kind 2 the stored 3 shows as -3.00 while the stored
  // points stay at 3 and 5.
  const Case cases[] = {{2, -1, false, {"100 -3.00", "200 -5.00"}},
                        {0, 1, true, {"100 3.00", "200 5.00"}},
                        {1, 1, false, {"100 3.00", "200 5.00"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Click(e.Option1[c.kind]);
    EXPECT_EQ(Kind(7), c.kind);
    EXPECT_EQ(EditorState.LosSign, c.sign);
    EXPECT_EQ(e.Text3->isVisibleTo(&e), c.distance);
    EXPECT_EQ(e.Label3->isVisibleTo(&e), c.distance);
    EXPECT_EQ(Rows(e.Grid1), c.rows);
    // Points is read again after each click, so the check sees what the database holds at that
    // moment.
    ASSERT_EQ(Points(LosTables(), 7).size(), 2u);
    EXPECT_EQ(Points(LosTables(), 7)[0].level, 3.0f) << "a kind changes no stored level";
  }
}

TEST_F(LosEditorTest, GainsAreTypedAndShownPositiveAndStoredNegated) {
  Sql(QStringLiteral("insert into losHead (losnr, losname, lostyp) values (8, 'Preamp', 2)"));
  losdef& e = Editor("Preamp");
  e.Text1->setText(QStringLiteral("100"));
  e.Text2->setText(QStringLiteral("20"));
  PressEnter(e.Text2);
  ASSERT_EQ(Points(LosTables(), 8).size(), 1u);
  EXPECT_EQ(Points(LosTables(), 8)[0].level, -20.0f);
  EXPECT_EQ(Rows(e.Grid1), QStringList{"100 20.00"});
  // A single stored level of -20 gives a graph range of one unit on either side, from -21 to -19.
  EXPECT_EQ(EditorState.LosGraphLevelMin, -21.0f) << "the ranges of the last grid fill are kept";
  EXPECT_EQ(EditorState.LosGraphLevelMax, -19.0f);
  // Clicking the first cell loads that row into the entry boxes, where the level appears with its
  // shown, positive sign.
  emit e.Grid1->cellClicked(0, 0);
  EXPECT_EQ(e.Text2->text(), QStringLiteral("20"));
  Snapshot(&e, QStringLiteral("losdef"));
}

TEST_F(LosEditorTest, AComponentWithoutAKindIsEditedAsALoss) {
  // Component 9 has a null kind, so no option is checked and its typed level is stored as typed.
  Sql(QStringLiteral("insert into losHead (losnr, losname, lostyp) values (8, 'Preamp', 2), (9, 'No kind', null)"));
  losdef& e = Editor("Preamp");
  EXPECT_EQ(EditorState.LosSign, -1);
  Choose(e.DBCombo1, QStringLiteral("No kind"));
  EXPECT_EQ(EditorState.LosSign, 1) << "the sign of the component shown before was kept";
  for (MouseUpOption* option : e.Option1) EXPECT_FALSE(option->isChecked());
  e.Text1->setText(QStringLiteral("50"));
  e.Text2->setText(QStringLiteral("4"));
  PressEnter(e.Text2);
  ASSERT_EQ(Points(LosTables(), 9).size(), 1u);
  EXPECT_EQ(Points(LosTables(), 9)[0].level, 4.0f);
}

// Number 0 must be handled as a real component, not as no selection; kind 0 also shows the
// distance box.
TEST_F(LosEditorTest, AComponentNumberedZeroCanBeEdited) {
  Sql(QStringLiteral("insert into losHead (losnr, losname, lostyp) values (0, 'Zero', 0)"));
  losdef& e = Editor("Zero");
  EXPECT_TRUE(e.Text3->isVisibleTo(&e));
  e.Text1->setText(QStringLiteral("30"));
  e.Text2->setText(QStringLiteral("12.5"));
  PressEnter(e.Text2);
  ASSERT_EQ(Points(LosTables(), 0).size(), 1u);
  EXPECT_EQ(Points(LosTables(), 0)[0].level, 12.5f);
}

TEST_F(LosEditorTest, ChoosingAKindWithoutComponentsOnlyShowsOrHidesTheDistance) {
  Sql(QStringLiteral("delete from losHead"));
  losdef& e = Open<losdef>("losdef");
  Click(e.Option1[0]);
  EXPECT_TRUE(e.Text3->isVisibleTo(&e));
  Click(e.Option1[2]);
  EXPECT_FALSE(e.Text3->isVisibleTo(&e));
  // With the head table empty, the options still show and hide the distance box, but no head row
  // is created or written.
  EXPECT_EQ(Count(QStringLiteral("select count(*) from losHead")), 0);
}
