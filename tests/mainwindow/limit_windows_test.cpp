#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/records/records.h"
#include "core/widgets/new_copy_window.h"
#include "core/window_registry.h"
#include "limits/limit_editor.h"
#include "main_window_fixture.h"

// The New/Copy window and the limit editor inside the main window hand the line over to each
// other as the user switches between them.
TEST_F(MainWindowTest, LimitWindowsHandTheLineOverOnActivation) {
  MDI& w = StartNormal();
  Click("mnunewlim");
  auto* created = qobject_cast<NewCopyWindow*>(FindWindow("newlim"));
  ASSERT_NE(created, nullptr);
  ASSERT_NE(ChildFrame(created), nullptr);
  created->Text1->setText("Own line");
  created->Command1->click();
  auto* editor = qobject_cast<Limitdef*>(FindWindow("Limitdef"));
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(ChildFrame(editor), nullptr);
  EXPECT_EQ(editor->CurrentName(), "Own line");

  // Back in the New/Copy window another destination is shown; back in the editor, it shows that.
  w.MdiArea->setActiveSubWindow(ChildFrame(created));
  created->DBCombo2->setEditText("CISPR 32 B conducted QP");
  w.MdiArea->setActiveSubWindow(ChildFrame(editor));
  EXPECT_EQ(EditorState.CurrentLimitName, "CISPR 32 B conducted QP");
  EXPECT_EQ(editor->CurrentName(), "CISPR 32 B conducted QP");
  EXPECT_EQ(editor->DBCombo1->currentText(), "CISPR 32 B conducted QP");
  mdi->grab().save(Path("limit_windows_in_main.png"));

  // Leaving the program with the New/Copy window open does not open the editor again.
  UnloadWindow("Limitdef");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(FindWindow("Limitdef"), nullptr);
  w.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FindWindow("Limitdef"), nullptr);
}
