// Every list box of the program in its real window inside the main window: its drop-down list is
// a window of its own that shows every row whole, also past the edge of the box's window, and
// the keys alone open it, move through it and pick an entry.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/records/records.h"
#include "core/window_registry.h"
#include "mainwindow/mdi.h"
#include "panel_fixture.h"
#include "platform/program_folder.h"

namespace {

struct ListBoxes {
  const char* window;
  std::vector<const char*> boxes;
};

// The panels first (EMC mode closes them), the EMC run window last.
const ListBoxes kWindows[] = {
    {"measur", {"DBCombo1", "DBCombo2"}},
    {"detec", {"DBCombo1", "DBCombo2", "cset"}},
    {"test", {"DBCombo1", "DBCombo2", "DBCombo3", "DBCombo4", "DBCombo5"}},
    {"configdef", {"DBCombo1", "DBCombo2", "DBCombo3", "DBCombo4", "DBCombo5", "DBCombo6"}},
    {"Limitdef", {"DBCombo1", "DBCombo2"}},
    {"losdef", {"DBCombo1"}},
    {"newlim", {"DBCombo1", "DBCombo2"}},
    {"newlos", {"DBCombo1", "DBCombo2"}},
    {"newtest", {"DBCombo1", "DBCombo2"}},
    {"newconf", {"DBCombo1", "DBCombo2"}},
    {"dellim", {"DBCombo2"}},
    {"dellos", {"DBCombo2"}},
    {"deltest", {"DBCombo2"}},
    {"delconf", {"DBCombo2"}},
    {"emc", {"DBCombo1"}},
};

bool IsPanel(const QString& name) { return name == "measur" || name == "detec"; }

}  // namespace

class ListCombosTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    platform::SetProgramFolder(dir.path());
    // Two rows at least in every list: a second configuration, a second cable.
    UseDatabase(QStringLiteral(
        "INSERT INTO config (configname, devicea) VALUES ('Second chain', 1);"
        "INSERT INTO losHead (losnr, losname, lostyp) VALUES (7, 'Cable 3 m', 1);"));
    DatabaseState.DbVersion = 1.1f;
    prompts.ExpectMessageBox("Generate new default settings", "Load default settings", platform::MsgBoxResult::Ok);
    mdi = std::make_unique<MDI>();
    mdi->Form_Load();
    mdi->show();
    mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mdi.get()));
  }
  void TearDown() override {
    mdi.reset();
    platform::SetProgramFolder(QString());
    PanelTest::TearDown();
  }
  // A key pressed as the user presses it: to the main window, which hands it to the focused box
  // or to the open drop-down list.
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(mdi->windowHandle(), Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
  }
  // Runs `check` on every list box of the table, each window opened in front in turn and
  // closed after it (the panels stay open).
  void ForEveryBox(const std::function<void(const QString& name, QWidget* window, QComboBox* box)>& check) {
    for (const ListBoxes& w : kWindows) {
      const QString name = QString::fromLatin1(w.window);
      QWidget* window = OpenWindowInFront(name);
      ASSERT_NE(window, nullptr) << w.window;
      QCoreApplication::processEvents();
      for (const char* boxName : w.boxes) {
        SCOPED_TRACE(std::string(w.window) + " " + boxName);
        auto* box = window->findChild<QComboBox*>(QString::fromLatin1(boxName));
        ASSERT_NE(box, nullptr);
        check(name, window, box);
      }
      if (!IsPanel(name)) UnloadWindow(name);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  std::unique_ptr<MDI> mdi;
};

TEST_F(ListCombosTest, TheListShowsEveryRowOverTheWindowEdgeAndTheKeysPickAnEntry) {
  ForEveryBox([&](const QString& name, QWidget* window, QComboBox* box) {
    ASSERT_TRUE(box->isVisible() && box->isEnabled());
    ASSERT_GE(box->count(), 2);
    // The Measurement panel's configuration box, at the panel's bottom.
    const bool configuration = name == "measur" && box->objectName() == "DBCombo2";
    // The neighbour of the name shown: the first row below it, or above it from the last row;
    // the first row when the list lacks the name ("Not set").
    const int shown = box->findText(box->currentText(), Qt::MatchFixedString);
    const bool down = shown < box->count() - 1;
    const int next = down ? shown + 1 : shown - 1;

    box->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(box->hasFocus());
    Press(Qt::Key_F4);
    QAbstractItemView* list = box->view();
    QWidget* popup = list->window();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_NE(popup, box->window()) << "the list is a window of its own";
    int rows = 0;
    for (int row = 0; row < box->count(); ++row) rows += list->visualRect(box->model()->index(row, 0)).height();
    EXPECT_GE(list->viewport()->height(), rows) << "every row whole";
    if (configuration) {
      // Its list hangs below the panel.
      const QRect panel(window->mapToGlobal(QPoint(0, 0)), window->size());
      EXPECT_GT(popup->geometry().bottom(), panel.bottom());
    }

    Press(down ? Qt::Key_Down : Qt::Key_Up);
    Press(Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(box->currentText(), box->itemText(next)) << "picked in the open list";

    // Closed, the arrow keys move on from the name picked.
    box->setFocus(Qt::OtherFocusReason);
    const int back = next + (next > 0 ? -1 : 1);
    Press(next > 0 ? Qt::Key_Up : Qt::Key_Down);
    Press(Qt::Key_Return);
    EXPECT_EQ(box->currentText(), box->itemText(back)) << "picked in the closed box";
    if (configuration) {
      EXPECT_EQ(CorrectionSetup.ConfigName.TrimmedRight(), box->itemText(back));
    }
  });
}

// Tab and Shift+Tab leave every list box for the next control of its window, as they leave every
// other control; a letter typed into a list that takes no typed names still changes nothing.
TEST_F(ListCombosTest, TabAndShiftTabMoveTheFocusOnFromEveryListBox) {
  ForEveryBox([&](const QString& name, QWidget* window, QComboBox* box) {
    const auto leaves = [&](int key, Qt::KeyboardModifiers modifiers) {
      box->setFocus(Qt::OtherFocusReason);
      EXPECT_TRUE(box->hasFocus());
      Press(key, modifiers);
      const QWidget* next = QApplication::focusWidget();
      return next && next != box && !box->isAncestorOf(next) && window->isAncestorOf(next);
    };
    EXPECT_TRUE(leaves(Qt::Key_Tab, Qt::NoModifier)) << "Tab";
    EXPECT_TRUE(leaves(Qt::Key_Backtab, Qt::ShiftModifier)) << "Shift+Tab";

    // A delete window's box takes a name typed as well as one picked.
    if (name.startsWith(QLatin1String("del"))) return;
    const QString shown = box->currentText();
    box->setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_X);
    EXPECT_EQ(box->currentText(), shown) << "a typed letter";
    EXPECT_TRUE(box->hasFocus());
  });
}
