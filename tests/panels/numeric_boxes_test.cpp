// The numeric entry boxes of every window share one key filter: besides the characters of a
// number it lets Tab move the focus on and the editing keys select, copy, cut and paste, and
// pasted text goes through the same filter as typed text.
#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include "core/records/records.h"
#include "core/window_registry.h"
#include "panel_fixture.h"

namespace {

struct NumericBox {
  const char* window;
  const char* box;
  bool minusAllowed;
  const char* left = "5";  // a text the box takes when it is left
};

// Every numeric entry box of the program.
constexpr NumericBox kBoxes[] = {
    {"measur", "Text1", true},   {"measur", "Text2", true},    {"track", "Text1", true},
    {"setsingle", "Text1", true}, {"setsingle", "Text2", true}, {"emc", "Text1", true},
    {"test", "Text1", true},     {"test", "Text2", true, "600"},     {"test", "Text3", true},
    {"test", "Text4", true},     {"test", "Text5", true},      {"Limitdef", "Text1", false},
    {"Limitdef", "Text2", true}, {"Limitdef", "Text3", false}, {"losdef", "Text1", false},
    {"losdef", "Text2", true},   {"losdef", "Text3", false},
};

class NumericBoxesTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    UseDatabase();
    DatabaseState.DbVersion = 1.1f;
  }
  void TearDown() override {
    // Closed as the user closes them (an editor hears of its deactivation while it is whole).
    for (const char* name : {"emc", "test", "Limitdef", "losdef", "setsingle"}) UnloadWindow(QString::fromLatin1(name));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PanelTest::TearDown();
  }
  // The box of an open window, shown and holding the keyboard focus.
  static QLineEdit* Focused(const NumericBox& b) {
    QWidget* window = OpenWindow(QString::fromLatin1(b.window));
    EXPECT_NE(window, nullptr);
    if (!window) return nullptr;
    auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(b.box));
    EXPECT_NE(box, nullptr);
    if (!box) return nullptr;
    box->setEnabled(true);  // some boxes wait for a choice (an ambient test, "Radiated")
    box->setVisible(true);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    box->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(box->hasFocus());
    return box;
  }
};

TEST_F(NumericBoxesTest, EditingKeysAndTabWorkAndAPasteIsFilteredAsTyping) {
  for (const NumericBox& b : kBoxes) {
    SCOPED_TRACE(std::string(b.window) + " " + b.box);
    QLineEdit* box = Focused(b);
    ASSERT_NE(box, nullptr);
    box->clear();
    QTest::keyClicks(box, QStringLiteral("1,5x+"));
    EXPECT_EQ(box->text(), QStringLiteral("1.5")) << "typed";

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), QStringLiteral("1.5")) << "Ctrl+A";
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1.5")) << "Ctrl+C";
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1.5")) << "Ctrl+X";
    EXPECT_EQ(box->text(), QString()) << "Ctrl+X";

    // Blanks, letters, a plus sign and a line break are refused as they are when typed; a
    // minus sign passes only where it may be typed.
    QGuiApplication::clipboard()->setText(QStringLiteral(" -12,5 MHz\n+3"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), b.minusAllowed ? QStringLiteral("-12.53") : QStringLiteral("12.53")) << "Ctrl+V";
    // Nothing admissible: the box keeps its text and its selection.
    box->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(box->selectedText(), box->text()) << "Shift+Insert";
    EXPECT_FALSE(box->text().isEmpty());

    // The box's own menu pastes through the same filter.
    box->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("7 MHz"));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(box, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
      if (action->text().startsWith(QStringLiteral("&Paste"))) paste = action;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(box->text(), QStringLiteral("7")) << "menu Paste";

    // Some boxes apply their text on leaving: one it takes without a question.
    box->setFocus(Qt::OtherFocusReason);
    box->setText(QString::fromLatin1(b.left));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasFocus()) << "Tab";
    // The focus moves on within the box's window.
    const QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->window(), box->window());
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(box->hasFocus()) << "Shift+Tab";
  }
}

}  // namespace
