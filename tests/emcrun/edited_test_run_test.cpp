// A test changed in the Test-Settings window, opened by the run window's "View settings", runs
// with exactly the values the window stored.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include "support/input_events.h"

#include "core/records/records.h"
#include "core/window_registry.h"
#include "emc/emc_window.h"
#include "emc_run_fixture.h"
#include "testdefs/test_settings.h"

TEST_F(EmcRunTest, ATestEditedInTheSettingsWindowRunsWithItsNewValues) {
  emulator::AnalyzerConfig config;
  // The only carrier is at 31.2 MHz, inside the edited range of 30.5 to 31.5 MHz, so its
  // horizontal level can be checked exactly below.
  config.spectrum.carriers.push_back({.freqMHz = 31.2, .levelDbm = -60});
  Plug(config);
  StartEmcMode();
  const QString name = QStringLiteral("stepped 30-31 HV");
  Pick(name);
  Window().Command3->click();  // "View settings"
  auto* editor = qobject_cast<test*>(FindWindow(QStringLiteral("test")));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(EditorState.CurrentTestName, name);
  ASSERT_EQ(editor->DBCombo1->currentText(), name);

  // From 30.5 MHz, which moves the stop to 31.5 MHz, horizontal only.
  prompts.ExpectMessageBox(QStringLiteral("(Stopfrequency - Startfrequency) < 1MHz"), QStringLiteral("Testsettings"),
                           platform::MsgBoxResult::Ok);
  // The box is scripted before Enter because a start of 30.5 against the stored stop of 31 leaves
  // less than 1 MHz, which raises the warning that this test answers with Ok.
  editor->Text1->setText(QStringLiteral("30.5"));
  input::PressEnter(editor->Text1);
  editor->Check3->click();
  EXPECT_EQ(editor->Text1->text(), QStringLiteral("30.50"));
  EXPECT_EQ(editor->Text2->text(), QStringLiteral("31.50"));

  // Picking the test again sets the reload flag, so the run window reads the test back from the
  // main database and runs with what the settings window stored.
  Pick(name);
  // The expected prompts follow the stored row with the three edited values; with vertical off, a
  // stepped run has just one position box.
  TestRow edited = Row(name);
  edited.vertical = false;
  edited.start = 30.5f;
  edited.stop = 31.5f;
  ExpectRunPrompts(edited);
  RunToEnd();
  const std::vector<ResultRow> rows = Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_NEAR(rows.front().frequency, 30.5, 1e-4);
  EXPECT_NEAR(rows.back().frequency, 31.5, 1e-3);
  // Every row has a horizontal max hold and none has a vertical one, so the vertical pass was
  // really dropped.
  for (const ResultRow& r : rows) {
    EXPECT_TRUE(r.hMaxhold.has_value());
    EXPECT_FALSE(r.vMaxhold.has_value());
  }
  const ResultRow* carrier = RowAt(rows, 31.2);
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->hMaxhold, -60);
  EXPECT_TRUE(prompts.AllAnswered());
}
