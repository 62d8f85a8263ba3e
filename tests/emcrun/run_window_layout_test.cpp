// The run window "EMC" as the user sees it: its buttons stay inside it whatever the length of
// the test names, and its "Signals" boxes show what the plot draws of a loaded result file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "emc/emc_window.h"
#include "emc_run_fixture.h"
#include "core/window_registry.h"
#include "support/input_events.h"
#include "support/scripted_prompts_fixture.h"

namespace {

using RunWindowLayoutTest = EmcRunTest;

// A name of the table's full 80 characters, and one far longer that a database filled by other
// means may hold: the list keeps its width, so every button lies whole inside the window, and the
// window inside the main window's client area.
TEST_F(RunWindowLayoutTest, ButtonsStayInsideTheWindowWithLongTestNames) {
  const QString legal = QStringLiteral("Radiated emission ") + QString(62, QLatin1Char('x'));
  const QString huge = QStringLiteral("Radiated emission ") + QString(10000 - 18, QLatin1Char('y'));
  ASSERT_EQ(legal.size(), 80);
  for (const QString& name : {legal, huge}) {
    SCOPED_TRACE(name.size());
    AddTestRow({.name = name, .mode = kEmcModeStepped, .rbw = 2, .stop = 30.1f});  // stepped, 9 kHz
    StartEmcMode();
    emc& w = Window();
    input::Choose(w.DBCombo1, name);  // picked from the list
    QCoreApplication::processEvents();
    const QMdiSubWindow* frame = ChildFrame(&w);
    ASSERT_NE(frame, nullptr);
    for (QPushButton* b : {w.Command1, w.Command2, w.Command3, w.Command4}) {
      const QRect at(b->mapTo(frame, QPoint(0, 0)), b->size());
      EXPECT_TRUE(frame->contentsRect().contains(at))
          << b->text().toStdString() << " at x = " << at.x() << ", width " << at.width() << " in a window "
          << frame->width() << " wide";
      EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString() << " is cut";
    }
    EXPECT_TRUE(mdi->MdiArea->viewport()->rect().contains(frame->geometry()))
        << "window " << frame->width() << " wide";
    Unplug();
  }
}

// A loaded result file draws the views its settings row holds; the "Signals" boxes show them,
// whatever test the window showed before: the sweep box ticked and enabled for a sweep-and-step
// result, cleared and disabled for a stepped one.
TEST_F(RunWindowLayoutTest, SignalBoxesShowWhatALoadedResultFileDraws) {
  Plug(SiteUnit());
  StartEmcMode();
  const QString sweep = RowName(kEmcModeSweepAndStep, true, false, false);
  const QString stepped = RowName(kEmcModeStepped, true, false, false);
  Pick(sweep);
  ExpectRunPrompts(Row(sweep), QStringLiteral("sweep.emc"));
  RunToEnd();
  Pick(stepped);
  ExpectRunPrompts(Row(stepped), QStringLiteral("stepped.emc"));
  RunToEnd();
  ExpectPromptsSatisfied(prompts);

  struct Case {
    QString shownTest;
    const char* file;
    uint8_t measMode;
    bool sweepShown;
  };
  const Case cases[] = {{stepped, "sweep.emc", 2, true}, {sweep, "stepped.emc", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Pick(c.shownTest);
    ASSERT_EQ(Window().Check4->isChecked(), !c.sweepShown);
    prompts.ExpectOpenFileDialog(QStringLiteral("Select Measurement"), Path(QString::fromLatin1(c.file)));
    mdi->MenuItem(QStringLiteral("mnulmeasure"))->trigger();
    ExpectPromptsSatisfied(prompts);
    ASSERT_EQ(TraceStore.FileMode, kFileModeStored);
    EXPECT_EQ(TraceStore.MeasMode, c.measMode);
    // The swept levels are drawn exactly when the box is ticked, and the box can be used.
    EXPECT_EQ(DisplayState.ViewB, c.sweepShown ? 1 : 0);
    EXPECT_EQ(Window().Check4->isChecked(), c.sweepShown);
    EXPECT_EQ(Window().Check4->isEnabled(), c.sweepShown);
    // Both runs measured peak, quasi-peak and average: their views are on and their boxes too.
    for (const auto& [box, view] : {std::pair{Window().Check1, DisplayState.ViewMaxHold},
                                    std::pair{Window().Check2, DisplayState.ViewQPeak},
                                    std::pair{Window().Check3, DisplayState.ViewAverage}}) {
      EXPECT_EQ(view, 1) << box->text().toStdString();
      EXPECT_TRUE(box->isChecked() && box->isEnabled()) << box->text().toStdString();
    }
  }
  // The ticked sweep box of the loaded sweep-and-step result takes the swept levels off the plot.
  prompts.ExpectOpenFileDialog(QStringLiteral("Select Measurement"), Path(QStringLiteral("sweep.emc")));
  mdi->MenuItem(QStringLiteral("mnulmeasure"))->trigger();
  input::Click(Window().Check4);
  EXPECT_EQ(DisplayState.ViewB, 0);
  EXPECT_FALSE(Window().Check4->isChecked());
}

}  // namespace
