// The Test-Settings window's entry boxes with the keyboard alone: Tab and Shift+Tab leave a box
// and so apply its text; a pasted number is applied as that number, any other paste changes
// nothing.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "editor_fixture.h"
#include "testdefs/test_settings.h"

namespace {

// Each test opens the Test-Settings window on the main database and checks the row named "CISPR 32
// B radiated 10 m sweep + step" after keyboard input.
class EntryBoxKeysTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    UseDatabase();
  }
  // Reads one field of the sweep row. The field name is put into the SQL text as it is, so pass
  // only column names.
  QVariant Stored(const char* field) {
    return Query(QStringLiteral("SELECT %1 FROM test WHERE name = 'CISPR 32 B radiated 10 m sweep + step'")
                     .arg(QLatin1String(field)));
  }
};

// Tab and Shift+Tab both apply the box's text through a focus change, with no Enter pressed.
TEST_F(EntryBoxKeysTest, TabAppliesTheEntryAsLeavingTheBoxDoes) {
  test& w = Open<test>("test");
  w.show();
  w.activateWindow();
  // Key events go to the focused widget, so the test stops here if the window never becomes
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

  w.Text1->setFocus(Qt::OtherFocusReason);
  w.Text1->selectAll();
  QTest::keyClicks(w.Text1, QStringLiteral("12.346"));
  QTest::keyClick(w.Text1, Qt::Key_Tab);
  EXPECT_FALSE(w.Text1->hasFocus());
  // The stored value keeps the full typed precision, 12.346, while the box shows two decimals,
  // 12.35.
  EXPECT_NEAR(Stored("startfreq").toDouble(), 12.346, 1e-4);
  EXPECT_EQ(w.Text1->text(), QStringLiteral("12.35"));

  // Leaving backwards applies too: 2.9 s is truncated to 2 seconds.
  w.Text5->setFocus(Qt::OtherFocusReason);
  w.Text5->selectAll();
  QTest::keyClicks(w.Text5, QStringLiteral("2.9"));
  // Backtab with the Shift modifier is the Shift+Tab key event.
  QTest::keyClick(w.Text5, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(w.Text5->hasFocus());
  EXPECT_EQ(Stored("meastime").toInt(), 2);
  EXPECT_EQ(w.Text5->text(), QStringLiteral("2"));
}

// Each case selects the whole box, pastes from the clipboard and leaves with Tab. The stored value
// and the box text are then compared with the expected result, or with the values read before the
// paste.
TEST_F(EntryBoxKeysTest, APastedNumberIsStoredAsThatNumberAndAnyOtherPasteStoresNothingNew) {
  struct Case {
    const char* box;
    const char* field;
    const char* pasted;
    // With nullopt, the row and the box must keep their earlier values. For example, "0x10", "12.5
    // MHz" and "1e999" are refused.
    std::optional<double> stored;  // nothing: the field and the box stay as they were
    const char* shown = "";
  } const cases[] = {
      {"Text1", "startfreq", "1.5e2", 150, "150.00"},
      {"Text1", "startfreq", "2e2", 200, "200.00"},
      {"Text1", "startfreq", "4.5E1", 45, "45.00"},
      {"Text1", "startfreq", "0x10", std::nullopt},
      {"Text1", "startfreq", "12.5 MHz", std::nullopt},
      {"Text4", "leveldist", "-1.5e3", -100, "-100.0"},  // limited as a typed entry is
      {"Text5", "meastime", "1e999", std::nullopt},
      {"Text5", "meastime", "2,9 s", std::nullopt},
      {"Text5", "meastime", "2.9", 2, "2"},
  };
  test& w = Open<test>("test");
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " paste \"" + c.pasted + "\"");
    auto* box = Child<QLineEdit>(&w, c.box);
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::OtherFocusReason);
    // Read before the paste so that a refused paste can be checked against the value that was
    // stored.
    const double before = Stored(c.field).toDouble();
    const QString shownBefore = box->text();
    // Ctrl+A selects all, so the paste replaces the old text instead of being inserted into it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_FALSE(box->hasFocus());
    if (c.stored) {
      // Compared as float so that storage rounding is tolerated. "-1.5e3" is limited to -100 and
      // shown as "-100.0".
      EXPECT_FLOAT_EQ(Stored(c.field).toFloat(), float(*c.stored));
      EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
    } else {
      EXPECT_FLOAT_EQ(Stored(c.field).toFloat(), float(before));
      EXPECT_EQ(box->text(), shownBefore);
    }
  }
}

}  // namespace
