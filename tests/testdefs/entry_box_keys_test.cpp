// The Test-Settings window's entry boxes with the keyboard alone: Tab and Shift+Tab leave a box
// and so apply its text, and a pasted text is applied as the same characters typed would be.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "testdefs/test_settings.h"

namespace {

class EntryBoxKeysTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    UseDatabase();
  }
  QVariant Stored(const char* field) {
    return Query(QStringLiteral("SELECT %1 FROM test WHERE name = 'CISPR 32 B radiated 10 m sweep + step'")
                     .arg(QLatin1String(field)));
  }
};

TEST_F(EntryBoxKeysTest, TabAppliesTheEntryAsLeavingTheBoxDoes) {
  test& w = Open<test>("test");
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

  w.Text1->setFocus(Qt::OtherFocusReason);
  w.Text1->selectAll();
  QTest::keyClicks(w.Text1, QStringLiteral("12.346"));
  QTest::keyClick(w.Text1, Qt::Key_Tab);
  EXPECT_FALSE(w.Text1->hasFocus());
  EXPECT_NEAR(Stored("startfreq").toDouble(), 12.346, 1e-4);
  EXPECT_EQ(w.Text1->text(), QStringLiteral("12.35"));

  // "2,9 s" pasted is "2.9" in the box; leaving it backwards truncates it to 2 seconds.
  w.Text5->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(w.Text5, Qt::Key_A, Qt::ControlModifier);
  QGuiApplication::clipboard()->setText(QStringLiteral("2,9 s"));
  QTest::keyClick(w.Text5, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.Text5->text(), QStringLiteral("2.9"));
  QTest::keyClick(w.Text5, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(w.Text5->hasFocus());
  EXPECT_EQ(Stored("meastime").toInt(), 2);
  EXPECT_EQ(w.Text5->text(), QStringLiteral("2"));
}

}  // namespace
