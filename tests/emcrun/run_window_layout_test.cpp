// The run window "EMC" as the user sees it: its buttons stay inside it whatever the length of
// the test names.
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
#include "mainwindow/window_registry.h"
#include "platform/db/database.h"
#include "support/input_events.h"
#include "support/scripted_prompts_fixture.h"

namespace {

class RunWindowLayoutTest : public EmcRunTest {
 protected:
  // Adds a stepped test of that name to the main database before the program starts.
  void AddTest(const QString& name) {
    platform::Database db;
    ASSERT_TRUE(db.Open(Path(QStringLiteral("default.mdb"))));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO test (name, config, peak, average, peakdet, avdet, rbw, ref, "
                                          "unit, atten, horizontal, vertical, mode, leveldist, meastime, "
                                          "limitbezug, startfreq, stopfreq, ambient) VALUES (?, '', 1, 0, 1, -1, "
                                          "2, -40, 'dBmW', 10, -1, 0, 1, 0, 1, 0, 30, 30.1, 0)"),
                           {name}))
        << db.LastError().toStdString();
  }
};

// A name of the table's full 80 characters, and one far longer that a database filled by other
// means may hold: the list keeps its width, so every button lies whole inside the window, and the
// window inside the main window's client area.
TEST_F(RunWindowLayoutTest, ButtonsStayInsideTheWindowWithLongTestNames) {
  const QString legal = QStringLiteral("Radiated emission ") + QString(62, QLatin1Char('x'));
  const QString huge = QStringLiteral("Radiated emission ") + QString(10000 - 18, QLatin1Char('y'));
  ASSERT_EQ(legal.size(), 80);
  for (const QString& name : {legal, huge}) {
    SCOPED_TRACE(name.size());
    AddTest(name);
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

}  // namespace
