/*
 * Tests the limit-line editor Limitdef on a definition "Test line" that SetUp adds before each
 * test. Points are entered in Text1 and Text2 and stored on Enter, after converting from the unit
 * chosen in DBCombo2 using the rounded EditorState.LimitUnitOffset. Grid1 lists the points in the
 * shown unit, and clicks or keys on it load or delete points. The check boxes and head boxes write
 * the LimitHead row, and deactivation and activation pass the current line name through
 * EditorState.CurrentLimitName.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "core/records/records.h"
#include "display/drawing_area.h"
#include "limits/limit_editor.h"
#include "core/widgets/mouse_up.h"
#include "core/widgets/panel_controls.h"
#include "platform/db/recordset.h"
#include "window_fixture.h"

using definitions::LimitTables;

class LimitEditorTest : public LimitWindowTest {
 protected:
  void SetUp() override {
    LimitWindowTest::SetUp();
    // The test is aborted here if the definition could not be added, since every test relies on
    // its number.
    number = definitions::AddDefinition(*db, LimitTables(), QStringLiteral("Test line")).number;
    ASSERT_GT(number, 0);
  }
  // The editor on "Test line".
  Limitdef& Editor() {
    Limitdef& e = Open<Limitdef>("Limitdef");
    // The differently cased name still selects "Test line", so choosing matches without regard to
    // case.
    Choose(e.DBCombo1, QStringLiteral("test LINE"));
    return e;
  }
  // Enter in Text2 is what stores the point; the first test shows that both boxes are cleared
  // afterwards.
  void StorePoint(Limitdef& e, const QString& frequency, const QString& level) {
    Type(e.Text1, frequency);
    PressEnter(e.Text1);
    Type(e.Text2, level);
    PressEnter(e.Text2);
  }
  QVariant Head(const char* field) {
    return Query(QStringLiteral("select %1 from LimitHead where limitnr = ?").arg(QString::fromLatin1(field)), {number});
  }
  int number = 0;
};

TEST_F(LimitEditorTest, StoresAPointInTheLinesUnitAndShowsIt) {
  Limitdef& e = Editor();
  EXPECT_EQ(e.DBCombo1->currentText(), QStringLiteral("Test line"));
  EXPECT_EQ(e.Text1->text(), QStringLiteral("0")) << "choosing a line sets the entry boxes to 0";
  e.Text1->clear();
  e.Text2->clear();
  // In dBmW (offset 0) the typed 40 is stored as 40, and the grid shows it with two decimals.
  StorePoint(e, QStringLiteral("30"), QStringLiteral("40"));
  ASSERT_EQ(Points(LimitTables(), number).size(), 1u);
  EXPECT_EQ(Points(LimitTables(), number)[0].level, 40.0f);
  EXPECT_TRUE(e.Text1->text().isEmpty());
  EXPECT_TRUE(e.Text2->text().isEmpty());
  EXPECT_EQ(Rows(e.Grid1), QStringList{"30 40.00"});

  // In dBµV (offset 107) a typed 40 is stored as -67; back in dBmW the same point reads -67.
  Choose(e.DBCombo2, QStringLiteral("dbµv"));
  EXPECT_EQ(Head("limunit").toString(), QStringLiteral("dbµv"));
  EXPECT_EQ(EditorState.LimitUnitOffset, 107);
  // The stored 40 now reads 40 + 107 = 147.
  EXPECT_EQ(Rows(e.Grid1), QStringList{"30 147.00"});
  StorePoint(e, QStringLiteral("30"), QStringLiteral("40"));
  // The comma is taken as a decimal point, giving 0.15, and −3.5 − 107 = −110.5; points come back
  // sorted by frequency.
  StorePoint(e, QStringLiteral("0,15"), QStringLiteral("-3.5"));
  const std::vector<definitions::DefinitionPoint> points = Points(LimitTables(), number);
  ASSERT_EQ(points.size(), 2u) << "30 MHz was overwritten, not added";
  EXPECT_EQ(points[0].frequency, 0.15f);
  EXPECT_EQ(points[0].level, -110.5f);
  EXPECT_EQ(points[1].level, -67.0f);
  Choose(e.DBCombo2, QStringLiteral("dBmW"));
  EXPECT_EQ(Rows(e.Grid1), QStringList({"0.15 -110.50", "30 -67.00"}));
  // The lowest frequency, 0.15 MHz, is below 1 MHz, so the graph's frequency axis starts at 0.
  EXPECT_EQ(EditorState.LimitGraphFreqMin, 0.0f);
  EXPECT_EQ(EditorState.LimitGraphFreqMax, 30.0f);
  EXPECT_EQ(EditorState.LimitGraphLevelMin, -110.5f);
  // A unit no row has changes nothing.
  Choose(e.DBCombo2, QStringLiteral("dBnone"));
  EXPECT_EQ(Head("limunit").toString(), QStringLiteral("dBmW"));
}

TEST_F(LimitEditorTest, StoresNothingUnlessBothBoxesHoldANumber) {
  Limitdef& e = Editor();
  struct Case {
    const char* frequency;
    const char* level;
  };
  // An empty box, a lone dot or minus, a minus inside a number, or two dots each make the pair
  // unusable.
  const Case cases[] = {{"", "40"}, {"30", ""}, {".", "40"}, {"30", "-"}, {"30", "4-0"}, {"3..0", "40"}, {"30", "1.2.3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.frequency) + " / " + c.level);
    e.Text1->setText(QString::fromLatin1(c.frequency));
    e.Text2->setText(QString::fromLatin1(c.level));
    PressEnter(e.Text2);
    EXPECT_TRUE(Points(LimitTables(), number).empty());
  }
}

TEST_F(LimitEditorTest, EntryBoxesAdmitOnlyTheirKeys) {
  Limitdef& e = Editor();
  struct Case {
    QLineEdit* box;
    const char* typed;
    const char* shown;
  };
  // Text1 turns a comma into a dot and drops letters and minus; Text2 keeps a leading minus;
  // Text3, the distance, drops the minus. Text3 is enabled first because it is disabled unless the
  // line is radiated.
  const Case cases[] = {{e.Text1, "1,5x-", "1.5"}, {e.Text2, "-1,5a", "-1.5"}, {e.Text3, "-10.5m", "10.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    c.box->setEnabled(true);
    c.box->clear();
    Type(c.box, QString::fromLatin1(c.typed));
    EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown));
  }
}

TEST_F(LimitEditorTest, ListClickLoadsAPointAndDeleteRemovesIt) {
  ASSERT_TRUE(definitions::StorePoint(*db, LimitTables(), number, 30, -67));
  ASSERT_TRUE(definitions::StorePoint(*db, LimitTables(), number, 230, -60));
  // Setting dBµV in the database before opening shows −67 and −60 as 40 and 47.
  Sql(QStringLiteral("update LimitHead set limunit = 'dBµV' where limitnr = ?"), {number});
  Limitdef& e = Editor();
  ASSERT_EQ(Rows(e.Grid1), QStringList({"30 40.00", "230 47.00"}));
  e.Grid1->setCurrentCell(0, 0);
  emit e.Grid1->cellClicked(0, 0);
  EXPECT_EQ(e.Text1->text(), QStringLiteral("30"));
  EXPECT_EQ(e.Text2->text(), QStringLiteral("40"));
  // A key loads the point of the row current when it goes down.
  e.Grid1->setCurrentCell(1, 1);
  PressKey(e.Grid1, Qt::Key_Up);
  EXPECT_EQ(e.Text1->text(), QStringLiteral("230"));
  e.Grid1->setCurrentCell(0, 1);
  // Delete removes the point of current row 0 (30 MHz), and Backspace then removes the remaining
  // one.
  PressKey(e.Grid1, Qt::Key_Delete);
  ASSERT_EQ(Points(LimitTables(), number).size(), 1u);
  EXPECT_EQ(Points(LimitTables(), number)[0].frequency, 230.0f);
  EXPECT_EQ(Rows(e.Grid1), QStringList{"230 47.00"});
  PressKey(e.Grid1, Qt::Key_Backspace);
  EXPECT_TRUE(Points(LimitTables(), number).empty());
  EXPECT_EQ(Rows(e.Grid1), QStringList{" "}) << "one empty row stays";
}

TEST_F(LimitEditorTest, RadiatedEnablesTheDistanceAndTheBoxesWriteTheLine) {
  Limitdef& e = Editor();
  EXPECT_FALSE(e.Text3->isEnabled());
  Click(e.Check1);
  EXPECT_TRUE(e.Check1->isChecked());
  EXPECT_TRUE(e.Text3->isEnabled());
  EXPECT_EQ(Head("Radiated").toInt(), -1);
  e.Text3->setText(QStringLiteral("10"));
  e.Text4->setText(QStringLiteral("Class B, 10 m"));
  e.Text5->setText(QStringLiteral("14.12.2026"));
  // Finishing the edit in the date box stores the distance, memo and date together; radiated is
  // stored as −1 for checked.
  emit e.Text5->editingFinished();
  EXPECT_FLOAT_EQ(Head("Distance").toFloat(), 10);
  EXPECT_EQ(Head("Memo").toString(), QStringLiteral("Class B, 10 m"));
  EXPECT_EQ(Head("dat").toString(), QStringLiteral("14.12.2026"));
  // Unchecked, the distance box is disabled and the stored distance stays.
  Click(e.Check1);
  EXPECT_FALSE(e.Text3->isEnabled());
  EXPECT_EQ(Head("Radiated").toInt(), 0);
  EXPECT_FLOAT_EQ(Head("Distance").toFloat(), 10);
}

TEST_F(LimitEditorTest, LogarithmicDefinitionIsStoredAndRedrawsTheGraph) {
  ASSERT_TRUE(definitions::StorePoint(*db, LimitTables(), number, 0.15f, 60));
  ASSERT_TRUE(definitions::StorePoint(*db, LimitTables(), number, 30, 50));
  Limitdef& e = Editor();
  auto pointLines = [&] {
    // The image is flushed first so that pending drawing is in it before it is compared.
    e.Picture1->Image()->Flush();
    return e.Picture1->Image()->Image();
  };
  const QImage straight = pointLines();
  Click(e.Check2);
  EXPECT_EQ(Head("loga").toInt(), -1);
  EXPECT_NE(pointLines(), straight) << "the graph did not follow";
  Snapshot(&e, QStringLiteral("Limitdef"));
  Click(e.Check2);
  EXPECT_EQ(pointLines(), straight);
}

TEST_F(LimitEditorTest, UnitOffsetsRoundToTheNearestWholeDecibelHalvesToEven) {
  // Fractional offsets test the rounding: 106.99 becomes 107, 2.5 becomes 2, 3.5 becomes 4 and
  // −2.5 becomes −2.
  Sql(QStringLiteral("insert into unit (unitname, unitoffset) values ('u106.99', 106.99), ('u2.5', 2.5), "
                     "('u3.5', 3.5), ('u-2.5', -2.5)"));
  Limitdef& e = Editor();
  const std::pair<const char*, int> cases[] = {{"u106.99", 107}, {"u2.5", 2}, {"u3.5", 4}, {"u-2.5", -2}};
  for (const auto& [unit, offset] : cases) {
    Choose(e.DBCombo2, QString::fromLatin1(unit));
    EXPECT_EQ(EditorState.LimitUnitOffset, offset) << unit;
  }
}

TEST_F(LimitEditorTest, ActivationShowsTheLineLastHandedOver) {
  Limitdef& e = Editor();
  // Deactivation leaves the shown name in EditorState.CurrentLimitName for other windows.
  e.Form_Deactivate();
  EXPECT_EQ(EditorState.CurrentLimitName, QStringLiteral("Test line"));
  // Another window adds a line and hands it over.
  ASSERT_EQ(definitions::AddDefinition(*db, LimitTables(), QStringLiteral("Added elsewhere")).result,
            definitions::AddResult::Added);
  // The handed-over name has extra spaces and different case; activation trims it, matches it to
  // the new line, and reloads the list so that the line is offered.
  EditorState.CurrentLimitName = QStringLiteral("  added ELSEWHERE ");
  e.Form_Activate();
  EXPECT_EQ(e.CurrentName(), QStringLiteral("Added elsewhere"));
  EXPECT_EQ(e.DBCombo1->currentText(), QStringLiteral("Added elsewhere"));
  EXPECT_GE(e.DBCombo1->findText(QStringLiteral("Added elsewhere")), 0);
}

TEST_F(LimitEditorTest, TypingInTheNameBoxDoesNotRenameALine) {
  Limitdef& e = Editor();
  // Typed characters are not taken into the box, and Enter leaves the line's stored name and
  // number as they were.
  Type(e.DBCombo1->lineEdit(), QStringLiteral("xyz"));
  EXPECT_EQ(e.DBCombo1->currentText(), QStringLiteral("Test line"));
  PressEnter(e.DBCombo1->lineEdit());
  EXPECT_EQ(NumberOf(LimitTables(), QStringLiteral("Test line")), number);
}

TEST_F(LimitEditorTest, WithoutLinesTheWindowShowsNothingAndTheNameBoxOnlyTakesText) {
  // With no heads left, a typed name stays only as text, a point entered has no line to go into,
  // and deactivation hands over an empty name.
  Sql(QStringLiteral("delete from LimitHead"));
  Limitdef& e = Open<Limitdef>("Limitdef");
  EXPECT_TRUE(e.DBCombo1->currentText().isEmpty());
  Type(e.DBCombo1->lineEdit(), QStringLiteral("ab"));
  PressEnter(e.DBCombo1->lineEdit());
  EXPECT_EQ(e.DBCombo1->currentText(), QStringLiteral("ab"));
  e.Text1->setText(QStringLiteral("30"));
  e.Text2->setText(QStringLiteral("40"));
  PressEnter(e.Text2);
  EXPECT_EQ(Count(QStringLiteral("select count(*) from LimitDef where limitnr = ?"), {number}), 0);
  e.Form_Deactivate();
  EXPECT_TRUE(EditorState.CurrentLimitName.isEmpty());
}
