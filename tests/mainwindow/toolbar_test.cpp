// Toolbar handlers, Timer1 and the hidden setup.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QCheckBox>
#include <QPushButton>

#include "core/records/records.h"
#include "core/window_registry.h"
#include "display/grafik.h"
#include "link/link_exchange.h"
#include "main_window_fixture.h"

using ToolbarTest = MainWindowTest;

// Ticking "Auto" connects; a connect that fails leaves both boxes unticked and Auto mode off.
TEST_F(ToolbarTest, AutoConnectsAndFollowsTheOutcome) {
  emulator::AnalyzerConfig config;
  config.firmware = 170;
  Plug(config).GetFaults().dead = true;
  MDI& w = StartNormal();
  ExpectSerialError(QStringLiteral("Unit not found"));
  w.ckauto->setChecked(true);
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_FALSE(w.ckauto->isChecked());
  EXPECT_FALSE(w.ckrm->isChecked());
  EXPECT_EQ(DisplayState.AutoMode, 0);

  // Connecting later with "RM" does not start the repeated reading.
  unit->GetFaults().dead = false;
  w.ckrm->setChecked(true);
  w.ckrm_MouseUp();
  ASSERT_EQ(LinkState.Online, 1);
  EXPECT_EQ(w.windowTitle(), "Quarnel - V1.53       Unit:7340       Firmware:1.70");
  EXPECT_TRUE(w.Command6->isVisibleTo(&w));
  EXPECT_EQ(DisplayState.AutoMode, 0);

  w.ckauto->setChecked(true);
  EXPECT_EQ(DisplayState.AutoMode, 1);
  w.ckauto->setChecked(false);
  EXPECT_EQ(DisplayState.AutoMode, 0);

  // A waiting triggered measurement keeps Auto mode off.
  SingleMeasurement.TriggerWait = 1;
  w.ckauto->setChecked(true);
  EXPECT_FALSE(w.ckauto->isChecked());
  EXPECT_EQ(DisplayState.AutoMode, 0);
  SingleMeasurement.TriggerWait = 0;

  // "RM" unticked releases the unit.
  unit->ClearLog();
  w.ckrm->setChecked(false);
  w.ckrm_MouseUp();
  EXPECT_EQ(Lines(), std::vector<std::string>{"#kl0"});
  EXPECT_EQ(w.windowTitle(), "Quarnel - V1.53       Offline");
}

// "Read" while no unit answers: one error from the connect, and saving is enabled anyway.
TEST_F(ToolbarTest, ReadOfflineEnablesSaving) {
  Plug().GetFaults().dead = true;
  MDI& w = StartNormal();
  w.MenuItem("mnusmeasurement")->setEnabled(false);
  ExpectSerialError(QStringLiteral("Unit not found"));
  w.Command2->click();
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_TRUE(w.MenuItem("mnusmeasurement")->isEnabled());

  // "Set/Read" leaves the item as it is.
  w.MenuItem("mnusmeasurement")->setEnabled(false);
  ExpectSerialError(QStringLiteral("Unit not found"));
  w.Command3->click();
  EXPECT_FALSE(w.MenuItem("mnusmeasurement")->isEnabled());
}

// "Toolbox" ends Auto mode and opens the toolbox; "Print" and "Notes" open their windows;
// "Erase" clears the traces.
TEST_F(ToolbarTest, ButtonsOpenTheirWindows) {
  Plug();
  MDI& w = StartNormal();
  w.ckauto->setChecked(true);
  ASSERT_EQ(DisplayState.AutoMode, 1);
  windowLog.clear();
  w.Command6_MouseUp();
  EXPECT_FALSE(w.ckauto->isChecked());
  EXPECT_EQ(DisplayState.AutoMode, 0);
  w.Command1->click();
  w.Command5->click();
  EXPECT_EQ(windowLog, QStringList({"load setsingle", "repaint setsingle", "load setprn", "repaint setprn",
                                    "load notesfrm", "repaint notesfrm"}));
  TraceStore.SampleTrace[100] = 50;
  TraceStore.FileMode = kFileModeStored;
  w.Command4->click();
  EXPECT_EQ(TraceStore.SampleTrace[100], 0);
  EXPECT_EQ(TraceStore.FileMode, kFileModeLive);
}

// Timer1 redraws on request; a tick during an exchange with the unit does nothing.
TEST_F(ToolbarTest, Timer1RedrawsUnlessAnExchangeRuns) {
  MDI& w = StartNormal();
  DisplayState.RedrawRequest = 1;
  {
    LinkExchange exchange;
    LinkEventPoint waiting;
    ASSERT_TRUE(LinkExchangeRunning());
    w.Timer1_Timer();
    EXPECT_EQ(DisplayState.RedrawRequest, 1);
  }
  w.Timer1_Timer();
  EXPECT_EQ(DisplayState.RedrawRequest, 0);
}

// The fifth click on the toolbar strip asks for three values; refused answers keep the old value.
TEST_F(ToolbarTest, HiddenSetup) {
  MDI& w = StartNormal();
  struct Case {
    std::optional<QString> timeout, show, noise;
    int expectTimeout, expectShow, expectNoise;
  };
  const Case cases[] = {
      {"7", "1", "60", 7, 1, 60},
      {"300", "0", std::nullopt, 7, 0, 60},      // out of range; cancel
      {"2.5", " 1 ", "abc", 2, 1, 60},           // halves to even; blanks; not a number
      {"", "2", "99", 2, 1, 99},                 // empty; out of range
      {"0", "-1", "100", 2, 1, 99},              // below the ranges
      {"3.5", "0.4", "0", 4, 0, 0},
  };
  for (const Case& c : cases) {
    const QString oldTimeout = QString::number(LinkState.SerialTimeout);
    const QString oldShow = QString::number(LinkState.ShowTransmission);
    const QString oldNoise = QString::number(EmcRunState.NoiseValue);
    for (int click = 1; click <= 4; ++click) w.Picture1_Click();
    EXPECT_EQ(prompts.shown().size(), 0u);
    prompts.ExpectInputBox("Serial timeout in s (+1s)[1]", "Transmission timing setup", c.timeout);
    prompts.ExpectInputBox("Show transmission  Yes = 1 / No = 0 ", "Transmission debug", c.show);
    prompts.ExpectInputBox("Noisevalue default=50", "Transmission debug", c.noise);
    w.Picture1_Click();
    ASSERT_EQ(prompts.shown().size(), 3u);
    EXPECT_EQ(prompts.shown()[0].inputBox.defaultText, oldTimeout);
    EXPECT_EQ(prompts.shown()[1].inputBox.defaultText, oldShow);
    EXPECT_EQ(prompts.shown()[2].inputBox.defaultText, oldNoise);
    EXPECT_EQ(LinkState.SerialTimeout, c.expectTimeout);
    EXPECT_EQ(LinkState.ShowTransmission, c.expectShow);
    EXPECT_EQ(EmcRunState.NoiseValue, c.expectNoise);
    EXPECT_EQ(LinkState.SetupClickCount, 0);
    prompts.Clear();
  }
}

namespace {

// A press and a release of `button` at `at` inside `target`, delivered as the window system
// does: a widget that ignores them passes them on to its parent.
void ClickWith(QWidget* target, Qt::MouseButton button, QPoint at = QPoint(2, 2)) {
  const QPointF local(at);
  const QPointF global(target->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

}  // namespace

// Only clicks on the strip itself count towards the hidden setup, not those on its buttons.
TEST_F(ToolbarTest, ClicksOnTheButtonsDoNotCountTowardsTheSetup) {
  MDI& w = StartNormal();
  for (QWidget* control : std::initializer_list<QWidget*>{w.Command1, w.Command2, w.Command3, w.Command4, w.Command5,
                                                          w.ckrm, w.ckauto}) {
    SCOPED_TRACE(control->objectName().toStdString());
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
      for (int click = 0; click < 5; ++click) ClickWith(control, button);
    EXPECT_EQ(LinkState.SetupClickCount, 0);
  }
  EXPECT_EQ(prompts.shown().size(), 0u);

  // The strip's own free space: the fifth click asks.
  QPoint free(w.Picture1->width() - 2, 2);
  ASSERT_EQ(w.Picture1->childAt(free), nullptr);
  for (int click = 1; click <= 4; ++click) ClickWith(w.Picture1, click % 2 ? Qt::LeftButton : Qt::RightButton, free);
  EXPECT_EQ(LinkState.SetupClickCount, 4);
  prompts.ExpectInputBox("Serial timeout in s (+1s)[1]", "Transmission timing setup", std::nullopt);
  prompts.ExpectInputBox("Show transmission  Yes = 1 / No = 0 ", "Transmission debug", std::nullopt);
  prompts.ExpectInputBox("Noisevalue default=50", "Transmission debug", std::nullopt);
  ClickWith(w.Picture1, Qt::LeftButton, free);
  EXPECT_EQ(prompts.shown().size(), 3u);
  EXPECT_EQ(LinkState.SetupClickCount, 0);
}
