#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/records/records.h"
#include "core/widgets/new_copy_window.h"
#include "core/window_registry.h"
#include "main_window_fixture.h"
#include "testdefs/config_editor.h"
#include "testdefs/test_settings.h"

// Inside the main window the New/Copy windows and the editors hand the test and the
// configuration over to each other as the user switches between them, and each opens at the
// size of its contents.
TEST_F(MainWindowTest, TestAndConfigurationWindowsHandTheRowOverOnActivation) {
  MDI& w = StartNormal();
  Click("mnutestdef");
  auto* editor = qobject_cast<test*>(FindWindow("test"));
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(ChildFrame(editor), nullptr);
  // Its layout's size, not a default frame.
  EXPECT_NEAR(editor->width(), editor->sizeHint().width(), 8);
  EXPECT_NEAR(editor->height(), editor->sizeHint().height(), 8);
  Click("mnunedit");
  auto* tests = qobject_cast<NewCopyWindow*>(FindWindow("newtest"));
  ASSERT_NE(tests, nullptr);
  ASSERT_NE(ChildFrame(tests), nullptr);
  EXPECT_LT(ChildFrame(tests)->width(), 640);

  // The destination chosen here is the test the editor shows when it is activated.
  w.MdiArea->setActiveSubWindow(ChildFrame(tests));
  tests->DBCombo2->setEditText("CISPR 32 B radiated 3 m step");
  w.MdiArea->setActiveSubWindow(ChildFrame(editor));
  EXPECT_EQ(EditorState.CurrentTestName, "CISPR 32 B radiated 3 m step");
  EXPECT_EQ(editor->DBCombo1->currentText(), "CISPR 32 B radiated 3 m step");
  // And the reverse.
  editor->DBCombo1->setEditText("CISPR 32 B radiated 10 m sweep + step");
  editor->DBCombo1_Confirm();
  w.MdiArea->setActiveSubWindow(ChildFrame(tests));
  EXPECT_EQ(tests->DBCombo2->currentText(), "CISPR 32 B radiated 10 m sweep + step");

  // A configuration added opens the Configuration window on it.
  Click("mnuconfnew");
  auto* configs = qobject_cast<NewCopyWindow*>(FindWindow("newconf"));
  ASSERT_NE(configs, nullptr);
  configs->Text1->setText("Chamber chain");
  configs->Command1->click();
  auto* chain = qobject_cast<configdef*>(FindWindow("configdef"));
  ASSERT_NE(chain, nullptr);
  ASSERT_NE(ChildFrame(chain), nullptr);
  EXPECT_EQ(chain->DBCombo1->currentText(), "Chamber chain");
  mdi->grab().save(Path("test_windows_in_main.png"));
}
