/*
 * Exercises the new/copy window in both its limit and component forms: adding a definition,
 * reporting duplicates and database refusals, copying points from a source into a destination,
 * viewing the destination in its editor, and the name length limit. Each test opens the window
 * through the registry, fills its boxes, clicks its buttons, and then checks the MeasureCount
 * counters, the stored rows and the shared editor state. Expected messages are queued in prompts
 * before the click that shows them.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/records/records.h"
#include "core/widgets/new_copy_window.h"
#include "limits/limit_editor.h"
#include "limits/los_editor.h"
#include "window_fixture.h"

using definitions::LimitTables;
using definitions::LosTables;

class NewCopyTest : public LimitWindowTest {
 protected:
  // Reads one column of MeasureCount, the counter that numbers new definitions; field is pasted
  // into the SQL as given.
  int Counter(const char* field) { return Query(QStringLiteral("select %1 from MeasureCount").arg(field)).toInt(); }
};

TEST_F(NewCopyTest, AddNewCreatesTheDefinitionAndOpensTheEditorOnIt) {
  // Pairs each window with its counter column, tables, editor window name and the EditorState
  // field naming the current definition, so one loop checks both forms.
  struct Twin {
    const char* window;
    const char* counter;
    const definitions::DefinitionTables& tables;
    const char* editor;
    QString* current;
  };
  const Twin twins[] = {{"newlim", "limitnr", LimitTables(), "Limitdef", &EditorState.CurrentLimitName},
                        {"newlos", "losnr", LosTables(), "losdef", &EditorState.CurrentLosName}};
  // Quotes and pattern characters are part of the name like any other.
  const QString name = QStringLiteral("O'Neil 100% _x [y] *?#");
  for (const Twin& twin : twins) {
    SCOPED_TRACE(twin.window);
    NewCopyWindow& w = Open<NewCopyWindow>(twin.window);
    const int counter = Counter(twin.counter);
    // The name is typed with a space on each side; the checks expect it stored and shown trimmed.
    w.Text1->setText(QStringLiteral(" ") + name + QStringLiteral(" "));
    w.Command1->click();
    EXPECT_EQ(Counter(twin.counter), counter + 1);
    // The new definition takes the raised counter as its number, so a counter read as 4 before the
    // click means number 5.
    EXPECT_EQ(NumberOf(twin.tables, name), counter + 1);
    EXPECT_EQ(*twin.current, name);
    EXPECT_EQ(w.DBCombo2->currentText(), name);
    EXPECT_GE(w.DBCombo1->findText(name), 0);
    EXPECT_GE(w.DBCombo2->findText(name), 0);
    auto* editor = Found<DefinitionEditor>(twin.editor);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->CurrentName(), name);
    EXPECT_EQ(w.Text1->text().trimmed(), name) << "the name box keeps its text";
    Snapshot(&w, QString::fromLatin1(twin.window));
  }
}

TEST_F(NewCopyTest, AnExistingNameIsReported) {
  // A component numbered 0 is inserted so the duplicate check is shown to find it as well.
  Sql(QStringLiteral("insert into losHead (losnr, losname) values (0, 'Numbered zero')"));
  struct Case {
    const char* window;
    const char* typed;
    const char* message;
  };
  // Each typed name differs from a stored one only in case or spacing. The message shows the typed
  // text trimmed, and neither counter moves.
  const Case cases[] = {
      {"newlim", "  cispr 32 b RADIATED qp 10 m ", "Limitdefinition exist ( cispr 32 b RADIATED qp 10 m )"},
      {"newlos", "CABLE 10 M", "losdefinition exist ( CABLE 10 M )"},
      {"newlos", "numbered ZERO", "losdefinition exist ( numbered ZERO )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    NewCopyWindow& w = Open<NewCopyWindow>(c.window);
    const int limits = Counter("limitnr");
    const int components = Counter("losnr");
    prompts.ExpectMessageBox(QString::fromUtf8(c.message), QStringLiteral("Add new"), platform::MsgBoxResult::Ok);
    w.Text1->setText(QString::fromLatin1(c.typed));
    w.Command1->click();
    EXPECT_EQ(Counter("limitnr"), limits);
    EXPECT_EQ(Counter("losnr"), components);
  }
}

TEST_F(NewCopyTest, AFailedAddNewIsReportedAndRaisesNoCounter) {
  // The trigger makes every insert into LimitHead fail with the text 'refused', which the message
  // carries after the typed name.
  Sql(QStringLiteral("create trigger refuse before insert on LimitHead begin select raise(abort, 'refused'); end"));
  NewCopyWindow& w = Open<NewCopyWindow>("newlim");
  prompts.ExpectMessageBox(QStringLiteral("Definition not added ( New line ): refused"), QStringLiteral("Add new"),
                           platform::MsgBoxResult::Ok);
  w.Text1->setText(QStringLiteral("New line"));
  w.Command1->click();
  // The limit counter stays at 4, its start-up value as this check expects, and no editor opens.
  EXPECT_EQ(Counter("limitnr"), 4);
  EXPECT_EQ(Found<QWidget>("Limitdef"), nullptr);
}

TEST_F(NewCopyTest, CopyAddsTheMissingPointsOfTheSource) {
  ASSERT_EQ(definitions::AddDefinition(*db, LimitTables(), QStringLiteral("Target")).result,
            definitions::AddResult::Added);
  const int target = NumberOf(LimitTables(), QStringLiteral("Target"));
  // Before the copy, the target gets its own point at 230 with level 99. The copy must keep that
  // point and add only the source points the target lacks.
  ASSERT_TRUE(definitions::StorePoint(*db, LimitTables(), target, 230, 99));
  NewCopyWindow& w = Open<NewCopyWindow>("newlim");
  Choose(w.DBCombo1, QStringLiteral("cispr 32 b radiated qp 3 m"));
  // Chosen as TARGET although stored as Target; the copy still reaches the stored definition.
  Choose(w.DBCombo2, QStringLiteral("TARGET"));
  w.Command2->click();
  const std::vector<definitions::DefinitionPoint> points = Points(LimitTables(), target);
  ASSERT_EQ(points.size(), 4u);
  // Points come in ascending frequency, so index 0 is the lowest source point and index 1 is the
  // target's own point at 230.
  EXPECT_EQ(points[0].level, -67.0f);
  EXPECT_EQ(points[1].level, 99.0f) << "the destination's own point stays";
  // Typing in a list changes neither its text nor its choice.
  Type(w.DBCombo2->lineEdit(), QStringLiteral("abc"));
  EXPECT_EQ(w.DBCombo2->currentText(), QStringLiteral("TARGET"));
}

TEST_F(NewCopyTest, ViewOpensTheEditorOnTheDestinationAndCloseHandsItOver) {
  NewCopyWindow& w = Open<NewCopyWindow>("newlim");
  // The destination text carries spaces; the editor is opened on the trimmed name.
  w.DBCombo2->setEditText(QStringLiteral("  CISPR 32 B conducted AV "));
  w.Command3->click();
  EXPECT_EQ(EditorState.CurrentLimitName, QStringLiteral("CISPR 32 B conducted AV"));
  auto* editor = Found<Limitdef>("Limitdef");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->CurrentName(), QStringLiteral("CISPR 32 B conducted AV"));
  // Deleting the editor lets the next click be checked for opening none.
  delete editor;

  // An empty destination clears the current limit name and opens no editor.
  w.DBCombo2->setEditText(QString());
  w.Command3->click();
  EXPECT_TRUE(EditorState.CurrentLimitName.isEmpty());
  EXPECT_EQ(Found<Limitdef>("Limitdef"), nullptr);

  // Closing the limit window opens the limit editor; the component window opens nothing.
  w.DBCombo2->setEditText(QStringLiteral("CISPR 32 B radiated QP 3 m"));
  w.close();
  EXPECT_EQ(EditorState.CurrentLimitName, QStringLiteral("CISPR 32 B radiated QP 3 m"));
  EXPECT_NE(Found<Limitdef>("Limitdef"), nullptr);
  NewCopyWindow& los = Open<NewCopyWindow>("newlos");
  los.close();
  EXPECT_EQ(Found<losdef>("losdef"), nullptr);
}

TEST_F(NewCopyTest, TheNameLimitStopsTypingButNeverEditing) {
  NewCopyWindow& w = Open<NewCopyWindow>("newlim");
  // Filled to 79 characters by setText, one below the limit, so only the first of the two typed
  // characters fits.
  w.Text1->setText(QString(79, u'a'));
  Type(w.Text1, QStringLiteral("bc"));
  EXPECT_EQ(w.Text1->text().size(), 80) << "the 80th character is taken, the 81st refused";
  PressKey(w.Text1, Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(w.Text1->text().size(), 79);
}

TEST_F(NewCopyTest, ComponentDestinationsAreNumberedAboveZero) {
  // Component 0 is offered as a copy source but never as a destination.
  Sql(QStringLiteral("insert into losHead (losnr, losname) values (0, 'Numbered zero')"));
  NewCopyWindow& w = Open<NewCopyWindow>("newlos");
  EXPECT_LT(w.DBCombo2->findText(QStringLiteral("Numbered zero")), 0);
  EXPECT_GE(w.DBCombo1->findText(QStringLiteral("Numbered zero")), 0);
}

TEST_F(NewCopyTest, AWindowClosedWhileItsMessageShowsIsNotTouchedAfterwards) {
  // The window is held by pointer because the message answer deletes it. Command1_Click is called
  // directly so the handler is seen to return after that delete.
  NewCopyWindow* w = &Open<NewCopyWindow>("newlim");
  prompts.ExpectMessageBox(QStringLiteral("Limitdefinition exist ( CISPR 32 B conducted AV )"), QStringLiteral("Add new"),
                           platform::MsgBoxResult::Ok, [&w] { delete w; });
  w->Text1->setText(QStringLiteral("CISPR 32 B conducted AV"));
  w->Command1_Click();
  EXPECT_EQ(Found<NewCopyWindow>("newlim"), nullptr);
  // No definition was added, so the limit counter keeps its start-up value of 4.
  EXPECT_EQ(Counter("limitnr"), 4);
}

TEST_F(NewCopyTest, AFailedCopyIsReportedAndAddsNothing) {
  ASSERT_EQ(definitions::AddDefinition(*db, LosTables(), QStringLiteral("Target")).result,
            definitions::AddResult::Added);
  const int target = NumberOf(LosTables(), QStringLiteral("Target"));
  // The trigger refuses only the point at frequency 500, so a copy that fails partway must leave
  // the target with no points at all.
  Sql(QStringLiteral("create trigger refuse before insert on losdef when new.frequency = 500 "
                     "begin select raise(abort, 'refused'); end"));
  NewCopyWindow& w = Open<NewCopyWindow>("newlos");
  Choose(w.DBCombo1, QStringLiteral("Cable 10 m"));
  Choose(w.DBCombo2, QStringLiteral("Target"));
  prompts.ExpectMessageBox(QStringLiteral("Nothing copied: refused"), QStringLiteral("Copy"), platform::MsgBoxResult::Ok);
  w.Command2->click();
  EXPECT_TRUE(Points(LosTables(), target).empty()) << "half a copy was kept";
}
