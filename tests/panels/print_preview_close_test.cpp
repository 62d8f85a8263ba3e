// The print preview closed by its close box in the main window: the printer settings, active
// again, repaint without bringing it back; it comes back when they are uncovered, at an option
// change and at Data > Print.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>

#include "core/records/records.h"
#include "core/twips.h"
#include "core/window_registry.h"
#include "held_main_window.h"
#include "print/setprn.h"
#include "support/scripted_prompts_fixture.h"

class PrintPreviewCloseTest : public HeldMainWindowTest {
 protected:
  static QWidget* Preview() { return FindWindow(QStringLiteral("printe")); }
  static setprn* Settings() { return qobject_cast<setprn*>(FindWindow(QStringLiteral("setprn"))); }
  static QMdiSubWindow* Frame(const char* window) { return ChildFrame(FindWindow(QString::fromLatin1(window))); }
  // What a screen shows of a child window raised or activated: Qt repaints the whole of it (the
  // offscreen platform need not).
  static void ScreenPaint(QWidget* window) {
    window->repaint();
    QCoreApplication::processEvents();
  }
  static void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(PrintPreviewCloseTest, ClosedAloneItComesBackOnlyWhenTheSettingsAreUncoveredOrRefreshed) {
  struct Case {
    const char* name;
    std::function<void()> act;  // after the close
    bool comesBack;
  };
  const auto activate = [](const char* window) { BringToFront(FindWindow(QString::fromLatin1(window))); };
  const Case cases[] = {
      {"nothing more", [] {}, false},
      {"Display Mode, beside the settings, activated and then the settings",
       [&] {
         activate("detec");
         activate("setprn");
       },
       false},
      {"the plot activated over the settings and then the settings",
       [&] {
         activate("grafik");
         activate("setprn");
       },
       true},
      {"the plot activated over the settings and moved off them",
       [&] {
         activate("grafik");
         Frame("grafik")->move(0, Frame("setprn")->geometry().bottom() + 1);
       },
       true},
      {"an option ticked", [] { Click(Settings()->Check5); }, true},
      {"Data > Print", [this] { mdi->MenuItem(QStringLiteral("mnuprint"))->trigger(); }, true},
  };
  WriteSettings(WindowPlacementRecord{}, kMeasModeAnalyzer);
  Start();
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!Preview()) mdi->MenuItem(QStringLiteral("mnuprint"))->trigger();
    Settle();
    ASSERT_NE(Preview(), nullptr);
    ASSERT_NE(Settings(), nullptr);
    const QPoint plotAt = Frame("grafik")->pos();

    // The settings worked in; a click on the preview's close box activates it first.
    activate("setprn");
    Settle();
    activate("printe");
    Frame("printe")->close();
    Settle();
    ASSERT_EQ(Preview(), nullptr);
    EXPECT_EQ(mdi->MdiArea->activeSubWindow(), Frame("setprn"));  // the window active before it
    ScreenPaint(Settings());
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(PrintOptions.PreviewOpen, 0);

    c.act();
    Settle();
    ScreenPaint(Settings());
    Settle();
    EXPECT_EQ(Preview() != nullptr, c.comesBack);
    EXPECT_EQ(PrintOptions.PreviewOpen, c.comesBack ? 1 : 0);
    if (Preview()) {
      EXPECT_EQ(Frame("printe")->pos(), QPoint(TwipsToPixels(1000), TwipsToPixels(1600)));
    }
    Frame("grafik")->move(plotAt);
  }
  ExpectPromptsSatisfied(prompts);
}
