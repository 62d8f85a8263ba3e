#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/records/records.h"
#include "core/twips.h"
#include "core/window_registry.h"
#include "display/draw_spectrum.h"
#include "display/drawing_area.h"
#include "main_window_fixture.h"
#include "print/page_renderer.h"
#include "print/printe.h"
#include "print/setprn.h"

using PrintWiringTest = MainWindowTest;

// In the main window the preview opens as a child window at its place and follows every plot
// redraw while it is open; once closed, plot redraws leave it closed.
TEST_F(PrintWiringTest, PreviewFollowsPlotRedraws) {
  StartNormal();
  DrawPreviewPage();
  auto* preview = qobject_cast<printe*>(FindWindow(QStringLiteral("printe")));
  ASSERT_NE(preview, nullptr);
  QMdiSubWindow* frame = ChildFrame(preview);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->geometry(),
            QRect(TwipsToPixels(1000), TwipsToPixels(1600), TwipsToPixels(8000), TwipsToPixels(5760)));
  EXPECT_EQ(preview->r->Image()->Image().size(), preview->size());

  const QColor marker(1, 2, 3);
  preview->r->Surface().SetBackColor(marker);
  DisplayState.Drawing = 0;
  DrawSpectrum();
  EXPECT_EQ(preview->r->Image()->Image().pixelColor(0, 0), marker);

  frame->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(PrintOptions.PreviewOpen, 0);
  DrawSpectrum();
  EXPECT_EQ(FindWindow(QStringLiteral("printe")), nullptr);
}

// The printer settings as a child window: at the top left of the main window's area, the
// preview beside it; the child window's close box closes both; a main window that ends with
// both open ends cleanly.
TEST_F(PrintWiringTest, SettingsWindowInsideTheMainWindow) {
  MDI& w = StartNormal();
  RegisterWindow(QStringLiteral("setprn"), [] { return static_cast<QWidget*>(new setprn); },
                 [](QWidget* window) { static_cast<setprn*>(window)->Form_Paint(); });
  w.Command1->click();
  QWidget* settings = FindWindow(QStringLiteral("setprn"));
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(ChildFrame(settings), nullptr);
  EXPECT_EQ(ChildFrame(settings)->pos(), QPoint(0, 0));
  ASSERT_NE(FindWindow(QStringLiteral("printe")), nullptr);
  EXPECT_EQ(PrintOptions.PreviewOpen, 1);

  ChildFrame(settings)->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FindWindow(QStringLiteral("setprn")), nullptr);
  EXPECT_EQ(FindWindow(QStringLiteral("printe")), nullptr);
  EXPECT_EQ(PrintOptions.PreviewOpen, 0);

  w.Command1->click();
  ASSERT_NE(FindWindow(QStringLiteral("printe")), nullptr);
  mdi.reset();
  EXPECT_EQ(PrintOptions.PreviewOpen, 0);
}
