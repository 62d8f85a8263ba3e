// Windows that other subsystems open themselves are child windows of the main window too.
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include "core/records/records.h"
#include "core/twips.h"
#include "core/window_registry.h"
#include "core/window_services.h"
#include "display/grafik.h"
#include "link/transmission_monitor.h"
#include "main_window_fixture.h"
#include "support/test_paths.h"

using ChildWindowTest = MainWindowTest;

TEST_F(ChildWindowTest, ClosedPlotComesBackAsAChildWindowAtItsPlacement) {
  MDI& w = StartNormal();
  ASSERT_NE(ChildFrame(FindGrafik()), nullptr);
  const QRect first = ChildFrame(FindGrafik())->geometry();
  ChildFrame(FindGrafik())->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(FindGrafik(), nullptr);

  // The next redraw opens it again.
  CallService(WindowServices.DrawSpectrum);
  grafik* plot = FindGrafik();
  ASSERT_NE(plot, nullptr);
  QMdiSubWindow* frame = ChildFrame(plot);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(w.MdiArea->subWindowList().contains(frame));
  EXPECT_TRUE(plot->isVisible());
  EXPECT_EQ(frame->geometry(), first);
  EXPECT_EQ(frame->pos(), QPoint(TwipsToPixels(WindowPlacement.GrafikLeft), TwipsToPixels(WindowPlacement.GrafikTop)));
  EXPECT_EQ(plot->size(), QSize(TwipsToPixels(WindowPlacement.GrafikWidth), TwipsToPixels(WindowPlacement.GrafikHeight)));
}

TEST_F(ChildWindowTest, TransmissionMonitorIsAChildWindow) {
  MDI& w = StartNormal();
  LinkState.ShowTransmission = 1;
  MonitorSent(u'R');
  Tr* monitor = OpenTransmissionMonitor();
  ASSERT_NE(monitor, nullptr);
  ASSERT_NE(ChildFrame(monitor), nullptr);
  EXPECT_TRUE(w.MdiArea->subWindowList().contains(ChildFrame(monitor)));
  EXPECT_TRUE(monitor->isVisible());
  EXPECT_EQ(monitor->Label3->text(), "R");
  // Closed, it goes; the next character opens it again, as a child window.
  ChildFrame(monitor)->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OpenTransmissionMonitor(), nullptr);
  MonitorSent(u'D');
  ASSERT_NE(OpenTransmissionMonitor(), nullptr);
  EXPECT_NE(ChildFrame(OpenTransmissionMonitor()), nullptr);
  LinkState.ShowTransmission = 0;
}

// The About, settings and setup windows open at the size their contents need, inside the main
// window.
TEST_F(ChildWindowTest, DialogWindowsOpenAtTheirOwnSize) {
  MDI& w = StartNormal();
  const QRect client = w.MdiArea->viewport()->rect();
  for (const char* name : {"about", "loadset", "saveset", "boxcom"}) {
    SCOPED_TRACE(name);
    QWidget* window = OpenWindow(QString::fromLatin1(name));
    ASSERT_NE(window, nullptr);
    QMdiSubWindow* frame = ChildFrame(window);
    ASSERT_NE(frame, nullptr);
    // The frame may give a few pixels more; never a stretched default.
    EXPECT_GE(window->width(), window->sizeHint().width());
    EXPECT_LE(window->width(), window->sizeHint().width() + 8);
    EXPECT_GE(window->height(), window->sizeHint().height());
    EXPECT_LE(window->height(), window->sizeHint().height() + 8);
    EXPECT_NE(window->size(), QSize(640, 480));
    EXPECT_TRUE(client.contains(frame->geometry()));
    // The caption reads whole beside the frame's icon and its three buttons.
    const int button = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
    EXPECT_GE(frame->width(), frame->fontMetrics().horizontalAdvance(window->windowTitle()) + 4 * button)
        << window->windowTitle().toStdString();
    window->grab().save(BinPath(QStringLiteral("../window-%1.png").arg(QString::fromLatin1(name))));
    UnloadWindow(QString::fromLatin1(name));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
