// The run window "EMC": what it takes over while open and gives back, its check boxes and margin
// box, picking a test, and what the program refuses while a run is active.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QCoreApplication>

#include "core/records/records.h"
#include "core/widgets/panel_controls.h"
#include "core/window_registry.h"
#include "display/grafik.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "emc_run_fixture.h"

TEST_F(EmcRunTest, WindowTakesOverThePlotAndTheMainWindowAndGivesThemBack) {
  StartEmcMode();
  grafik* g = FindGrafik();
  ASSERT_NE(g, nullptr);
  const char* items[] = {"Measurement", "Detectors", "Tracking", "mnusave", "mnulsettings"};
  EXPECT_FALSE(g->Label("Label1")->isVisibleTo(g));
  EXPECT_EQ(g->Label("Label3")->text(), QStringLiteral("Peak"));
  EXPECT_TRUE(g->Label("Label9")->isVisibleTo(g));
  EXPECT_FALSE(g->Command1()->isVisibleTo(g));
  for (const char* item : items) EXPECT_FALSE(mdi->MenuItem(QString::fromLatin1(item))->isEnabled()) << item;
  for (QWidget* w : std::initializer_list<QWidget*>{mdi->ckauto, mdi->Command2, mdi->Command3, mdi->Command4})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The first test of the table is loaded and shown.
  EXPECT_EQ(Window().DBCombo1->currentText(), QStringLiteral("CISPR 32 B radiated 10 m sweep + step"));
  EXPECT_TRUE(Window().Check4->isChecked());

  // Screenshot for review (not an assertion).
  Window().grab().save(Path("emc-window.png"));

  DisplayState.ViewQPeak = 1;
  UnloadWindow(QStringLiteral("emc"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FindEmc(), nullptr);
  EXPECT_TRUE(g->Label("Label1")->isVisibleTo(g));
  EXPECT_EQ(g->Label("Label3")->text(), QStringLiteral("Max. Hold"));
  EXPECT_FALSE(g->Label("Label9")->isVisibleTo(g));
  EXPECT_TRUE(g->Command1()->isVisibleTo(g));
  for (const char* item : items) EXPECT_TRUE(mdi->MenuItem(QString::fromLatin1(item))->isEnabled()) << item;
  EXPECT_TRUE(mdi->ckauto->isEnabled());
  EXPECT_EQ(DisplayState.ViewQPeak, 0);
}

TEST_F(EmcRunTest, MarginBoxRoundsHalvesToEvenAndKeepsTheMarginOnNoNumber) {
  StartEmcMode();
  Pick(RowName(kEmcModeSweepAndStep, true, true, true));  // an ambient test enables the margin box
  ASSERT_TRUE(Window().Text1->isEnabled());
  struct Case {
    const char* typed;
    int16_t margin;
  };
  const Case cases[] = {{"12.5", 12}, {"13.5", 14}, {"-3", -3}, {"", -3}, {"-", -3}, {"99999999", -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Window().Text1->setText(QString::fromLatin1(c.typed));
    Window().Text1_Enter();
    EXPECT_EQ(DisplayState.AmbientMargin, c.margin);
  }
  // "Calc/View Vertical" follows the keyboard too; "Calc/View Horizontal" only the mouse.
  const uint8_t horizontal = DisplayState.AmbientHorizontalOn;
  Window().Check6->setChecked(!Window().Check6->isChecked());
  EXPECT_EQ(DisplayState.AmbientVerticalOn, Window().Check6->isChecked() ? 1 : 0);
  Window().Check5->setChecked(!Window().Check5->isChecked());
  EXPECT_EQ(DisplayState.AmbientHorizontalOn, horizontal);
}

TEST_F(EmcRunTest, WhileARunIsActiveTheProgramRefusesWhatWouldPullItAway) {
  Plug(SiteUnit());
  StartEmcMode();
  const QString name = RowName(kEmcModeStepped, true, false, false);
  Pick(name);
  ExpectRunPrompts(Row(name));
  const char* items[] = {"mnulmeasure", "mnunormal", "mnuemc", "mnuautostore", "mnuseldata", "mnuBeenden", "mnuconf"};
  int checked = 0;
  RunToEnd([&](int tick) {
    if (tick != 3) return;
    ++checked;
    for (const char* item : items) EXPECT_FALSE(mdi->MenuItem(QString::fromLatin1(item))->isEnabled()) << item;
    EXPECT_FALSE(mdi->ckrm->isEnabled());
    EXPECT_FALSE(Window().Command1->isEnabled());
    EXPECT_FALSE(Window().DBCombo1->isEnabled());
    // Closing the run window or the main window asks the run to stop; either stays open meanwhile.
    UnloadWindow(QStringLiteral("emc"));
    EXPECT_NE(FindEmc(), nullptr);
    EXPECT_EQ(EmcRunState.StopRequested, 1);
    EmcRunState.StopRequested = 0;
    mdi->close();
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_EQ(EmcRunState.StopRequested, 1);
    EmcRunState.StopRequested = 0;
    // A second Start does nothing.
    Window().Command1_MouseUp();
  });
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(Rows().size(), 11u);
  for (const char* item : items) EXPECT_TRUE(mdi->MenuItem(QString::fromLatin1(item))->isEnabled()) << item;
  EXPECT_TRUE(mdi->ckrm->isEnabled());
}
