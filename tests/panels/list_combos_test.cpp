// Every list box of the program in its real window inside the main window: its drop-down list is
// a window of its own that shows every row whole, also past the edge of the box's window, and
// the keys alone open it, move through it and pick an entry. Tab leaves every list box, and
// every other list and name box too.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/records/records.h"
#include "core/window_registry.h"
#include "mainwindow/mdi.h"
#include "panel_fixture.h"
#include "platform/program_folder.h"
#include "storage/named_settings.h"

namespace {

struct WindowControls {
  const char* window;
  std::vector<const char*> controls;
};

// The panels first (EMC mode closes them), the EMC run window last.
const WindowControls kListBoxes[] = {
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

// The other controls that hold a list or a name: the point lists of the definition editors, the
// stored names of "Save settings", and the name boxes of "Save settings" and "Load settings",
// which the test fills up to their length limit.
const WindowControls kListsAndNameBoxes[] = {
    {"Limitdef", {"Grid1"}},
    {"losdef", {"Grid1"}},
    {"saveset", {"DBGrid1", "Text1"}},
    {"loadset", {"DBCombo1"}},
};

bool IsPanel(const QString& name) { return name == "measur" || name == "detec"; }

}  // namespace

class ListCombosTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    platform::SetProgramFolder(dir.path());
    // Two rows at least in every list: a second configuration, a second cable, two stored
    // settings.
    UseDatabase(QStringLiteral(
        "INSERT INTO config (configname, devicea) VALUES ('Second chain', 1);"
        "INSERT INTO losHead (losnr, losname, lostyp) VALUES (7, 'Cable 3 m', 1);"
        "INSERT INTO settings (name) VALUES ('Bench'), ('Chamber');"));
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
  // Runs `check` on every control of `table`, each window opened in front in turn and closed
  // after it (the panels stay open).
  template <typename Control, std::size_t N>
  void ForEvery(const WindowControls (&table)[N],
                const std::function<void(const QString& name, QWidget* window, Control* control)>& check) {
    for (const WindowControls& w : table) {
      const QString name = QString::fromLatin1(w.window);
      QWidget* window = OpenWindowInFront(name);
      ASSERT_NE(window, nullptr) << w.window;
      QCoreApplication::processEvents();
      for (const char* controlName : w.controls) {
        SCOPED_TRACE(std::string(w.window) + " " + controlName);
        auto* control = window->findChild<Control*>(QString::fromLatin1(controlName));
        ASSERT_NE(control, nullptr);
        check(name, window, control);
      }
      if (!IsPanel(name)) UnloadWindow(name);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  void ForEveryBox(const std::function<void(const QString& name, QWidget* window, QComboBox* box)>& check) {
    ForEvery<QComboBox>(kListBoxes, check);
  }
  // Whether `key` pressed in `control` moves the focus on to another control of its window.
  bool Leaves(QWidget* window, QWidget* control, int key, Qt::KeyboardModifiers modifiers) {
    control->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(control->hasFocus());
    Press(key, modifiers);
    const QWidget* next = QApplication::focusWidget();
    return next && next != control && !control->isAncestorOf(next) && window->isAncestorOf(next);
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
// So do they leave the point lists and the list of stored names, whose rows the arrow keys still
// go through, and the name boxes full up to their length limit, which still refuse a letter.
TEST_F(ListCombosTest, TabAndShiftTabMoveTheFocusOnFromEveryListAndNameBox) {
  ForEveryBox([&](const QString& name, QWidget* window, QComboBox* box) {
    EXPECT_TRUE(Leaves(window, box, Qt::Key_Tab, Qt::NoModifier)) << "Tab";
    EXPECT_TRUE(Leaves(window, box, Qt::Key_Backtab, Qt::ShiftModifier)) << "Shift+Tab";

    // A delete window's box takes a name typed as well as one picked.
    if (name.startsWith(QLatin1String("del"))) return;
    const QString shown = box->currentText();
    box->setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_X);
    EXPECT_EQ(box->currentText(), shown) << "a typed letter";
    EXPECT_TRUE(box->hasFocus());
  });

  ForEvery<QWidget>(kListsAndNameBoxes, [&](const QString&, QWidget* window, QWidget* control) {
    if (auto* list = qobject_cast<QAbstractItemView*>(control)) {
      const QAbstractItemModel* rows = list->model();
      ASSERT_GE(rows->rowCount(), 2);
      list->setFocus(Qt::OtherFocusReason);
      list->setCurrentIndex(rows->index(0, 0));
      Press(Qt::Key_Down);
      EXPECT_EQ(list->currentIndex().row(), 1) << "Down";
      Press(Qt::Key_Up);
      EXPECT_EQ(list->currentIndex().row(), 0) << "Up";
      EXPECT_TRUE(list->hasFocus());
    } else {
      auto* combo = qobject_cast<QComboBox*>(control);
      QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(control);
      ASSERT_NE(edit, nullptr);
      const QString full(kSettingNameWidth, u'n');
      edit->setText(full);
      control->setFocus(Qt::OtherFocusReason);
      Press(Qt::Key_X);
      EXPECT_EQ(edit->text(), full) << "a letter past the limit";
    }
    EXPECT_TRUE(Leaves(window, control, Qt::Key_Tab, Qt::NoModifier)) << "Tab";
    EXPECT_TRUE(Leaves(window, control, Qt::Key_Backtab, Qt::ShiftModifier)) << "Shift+Tab";
  });
}

// The setting name boxes full up to their length limit refuse only what would lengthen the name,
// a typed letter and a paste; Backspace, Delete, copy, cut and Enter do what they do below it.
TEST_F(ListCombosTest, TheSettingNameBoxesAtTheirLimitRefuseOnlyWhatLengthensTheName) {
  const QString full(kSettingNameWidth, u'n');
  const QString shorter(kSettingNameWidth - 1, u'n');
  struct Key {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool selectAllFirst;
    QString text;       // the box's text after the key
    QString clipboard;  // the clipboard's text after the key
    bool enter;         // the box reports Enter
  };
  const Key keys[] = {
      {"a letter", Qt::Key_X, Qt::NoModifier, false, full, "pasted", false},
      {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, false, full, "pasted", false},
      {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, false, full, "pasted", false},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, false, shorter, "pasted", false},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, true, QString(), "pasted", false},
      {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, true, full, full, false},
      {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, true, QString(), full, false},
      {"Enter", Qt::Key_Return, Qt::NoModifier, false, full, "pasted", true},
  };
  const WindowControls nameBoxes[] = {{"saveset", {"Text1"}}, {"loadset", {"DBCombo1"}}};
  ForEvery<QWidget>(nameBoxes, [&](const QString&, QWidget*, QWidget* control) {
    auto* combo = qobject_cast<QComboBox*>(control);
    QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(control);
    ASSERT_NE(edit, nullptr);
    for (const Key& k : keys) {
      SCOPED_TRACE(k.what);
      QApplication::clipboard()->setText(QStringLiteral("pasted"));
      edit->setText(full);
      control->setFocus(Qt::OtherFocusReason);
      edit->end(false);
      if (k.selectAllFirst) edit->selectAll();
      bool entered = false;
      const QMetaObject::Connection enter =
          QObject::connect(edit, &QLineEdit::returnPressed, [&entered] { entered = true; });
      Press(k.key, k.modifiers);
      QObject::disconnect(enter);
      EXPECT_EQ(edit->text(), k.text);
      EXPECT_EQ(QApplication::clipboard()->text(), k.clipboard);
      EXPECT_EQ(entered, k.enter);
    }
  });
}
