// The numeric entry boxes of every window share one key filter: besides the characters of a
// number it lets Tab move the focus on and the editing keys select, copy, cut and paste, and a
// paste, by keys, menu or middle button, goes in only as one whole number.
#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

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

TEST_F(NumericBoxesTest, EditingKeysAndTabWork) {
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

enum class PasteRoute { CtrlV, ShiftInsert, Menu, MiddleButton };

// Pastes `text` into the focused box the way `route` does.
void PasteInto(QLineEdit* box, PasteRoute route, const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  switch (route) {
    case PasteRoute::CtrlV:
      clipboard->setText(text);
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      return;
    case PasteRoute::ShiftInsert:
      clipboard->setText(text);
      QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
      return;
    case PasteRoute::Menu: {
      // The box's own menu, its "Paste" item.
      clipboard->setText(text);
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
      return;
    }
    case PasteRoute::MiddleButton:
      clipboard->setText(text, QClipboard::Selection);
      QTest::mouseClick(box, Qt::MiddleButton, {}, box->rect().center());
      return;
  }
}

TEST_F(NumericBoxesTest, APasteGoesInOnlyAsOneWholeNumber) {
  struct Case {
    char decimal;        // the locale's decimal character
    const char* pasted;  // onto the box's selected "98"
    const char* taken;   // what the box then holds; nullptr: it keeps "98", still selected
    bool negative = false;  // refused by a box for positive numbers
  } const cases[] = {
      {'.', "1.5e2", "150"},
      {'.', "2e2", "200"},
      {'.', "4.5E1", "45"},
      {'.', "1e-2", "0.01"},
      {'.', "+3", "3"},
      {'.', " 12.5\n", "12.5"},  // blanks and a line end around the number
      {'.', "-7.25", "-7.25", true},
      {'.', "1e999", nullptr},  // beyond any number the box can read
      {'.', "0x10", nullptr},
      {'.', " -12,5 MHz\n+3", nullptr},
      {'.', "12 MHz", nullptr},
      {'.', "1,5", nullptr},  // not the decimal character of this locale
      {'.', "1.2.3", nullptr},
      {'.', "abc", nullptr},
      {'.', "", nullptr},
      {',', "1,5e2", "150"},
      {',', "-0,125", "-0,125", true},
      {',', "1.5", nullptr},
  };
  std::vector<PasteRoute> routes = {PasteRoute::CtrlV, PasteRoute::ShiftInsert, PasteRoute::Menu};
  // The middle button pastes the selection where the window system keeps one.
  if (QGuiApplication::clipboard()->supportsSelection()) routes.push_back(PasteRoute::MiddleButton);
  for (const NumericBox& b : kBoxes) {
    SCOPED_TRACE(std::string(b.window) + " " + b.box);
    QLineEdit* box = Focused(b);
    ASSERT_NE(box, nullptr);
    for (const PasteRoute route : routes) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string("route ") + std::to_string(int(route)) + " paste \"" + c.pasted + "\"");
        DisplayState.DecimalChar = uint8_t(c.decimal);
        // The middle button pastes where its press puts the cursor: into an empty box here.
        const bool atPointer = route == PasteRoute::MiddleButton;
        const QString before = atPointer ? QString() : QStringLiteral("98");
        box->setText(before);
        box->selectAll();
        PasteInto(box, route, QString::fromUtf8(c.pasted));
        if (c.taken && (b.minusAllowed || !c.negative)) {
          EXPECT_EQ(box->text(), QString::fromLatin1(c.taken));
        } else {
          EXPECT_EQ(box->text(), before);
          EXPECT_EQ(box->selectedText(), before);
        }
      }
      // Without a selection the number goes in where the cursor stands, as its digits typed
      // there would.
      if (route == PasteRoute::MiddleButton) continue;
      DisplayState.DecimalChar = '.';
      box->setText(QStringLiteral("9"));
      box->setCursorPosition(1);
      PasteInto(box, route, QStringLiteral("2e1"));
      EXPECT_EQ(box->text(), QStringLiteral("920"));
    }
  }
}

}  // namespace
