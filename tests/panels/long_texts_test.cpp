// Texts longer than their box show their start, not their end: the limit-line names of the
// Display Mode panel (from the database and from a loaded file) and the memo of the limit-line
// editor.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "core/records/records.h"
#include "limits/limit_editor.h"
#include "mainwindow/panels/detec.h"
#include "core/window_registry.h"
#include "panel_fixture.h"

namespace {

const QString kName = QStringLiteral("Radiated emission class B quasi-peak at 10 m, the line of the long-text test");
const QString kMemo = QStringLiteral(
    "Made for the long-text test: a memo far longer than its box, so that only a part of it can show at once");

class LongTextsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    UseDatabase(QStringLiteral("INSERT INTO LimitHead (limitnr, limitname, limunit, Memo) VALUES (9, '%1', 'dBmW', '%2');")
                    .arg(kName, kMemo));
  }
  void TearDown() override {
    UnloadWindow(QStringLiteral("Limitdef"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PanelTest::TearDown();
  }
  // The box shows `text`, which is wider than the box, from its first character on.
  static void ExpectStartShown(const QLineEdit* box, const QString& text) {
    EXPECT_EQ(box->text(), text);
    EXPECT_GT(box->fontMetrics().horizontalAdvance(text), box->width()) << "the whole text fits the box";
    EXPECT_EQ(box->cursorPosition(), 0) << "the box shows the end of its text";
  }
};

TEST_F(LongTextsTest, LimitLineNamesOfTheDisplayModePanelShowTheirStart) {
  ASSERT_LE(kName.size(), 80);  // the width of limitname and of the records' fields
  detec& d = Open<detec>("detec");
  d.show();
  QApplication::processEvents();
  Choose(d.DBCombo1, kName);
  ASSERT_EQ(LimitSelection.MaxLimitNr, 9);
  ExpectStartShown(d.DBCombo1->lineEdit(), kName);

  // A loaded file's own names, held in their fixed-length fields.
  TraceStore.FileMode = kFileModeStored;
  LimitSelection.AverageLimitName = kName;
  OpenPanel("detec");
  ExpectStartShown(d.DBCombo1->lineEdit(), kName);
  ExpectStartShown(d.DBCombo2->lineEdit(), kName);
}

TEST_F(LongTextsTest, TheLimitEditorsMemoShowsItsStart) {
  auto* editor = qobject_cast<Limitdef*>(OpenWindow(QStringLiteral("Limitdef")));
  ASSERT_NE(editor, nullptr);
  editor->show();
  QApplication::processEvents();
  Choose(editor->DBCombo1, kName);
  ExpectStartShown(editor->DBCombo1->lineEdit(), kName);
  ExpectStartShown(editor->Text4, kMemo);
}

}  // namespace
