// A maximised or minimised window keeps that state, and only it does: the windows opened, shown
// or activated beside it keep their own state and place, "E&xit" writes back what was read, and
// closing a window brings forward the one that was active before it, passing over minimised and
// hidden ones.
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/records/records.h"
#include "core/twips.h"
#include "core/window_registry.h"
#include "held_main_window.h"
#include "support/scripted_prompts_fixture.h"

namespace {

// Every window's place in whole pixels (multiples of 15 twips), so that what is read is what
// "E&xit" can write back to the twip.
WindowPlacementRecord WholePixelPlaces() {
  WindowPlacementRecord p;
  p.GrafikLeft = 150;
  p.GrafikTop = 300;
  p.GrafikWidth = 7500;
  p.GrafikHeight = 6000;
  p.MeasurLeft = 7800;
  p.MeasurTop = 0;
  p.DetecLeft = 7800;
  p.DetecTop = 4500;
  p.TrackLeft = 5250;
  p.TrackTop = 6750;
  p.EmcLeft = 7050;
  p.EmcTop = 150;
  return p;
}

struct StoredPlace {
  int16_t left, top;
};
StoredPlace PlaceOf(const WindowPlacementRecord& p, const std::string& window) {
  if (window == "grafik") return {p.GrafikLeft, p.GrafikTop};
  if (window == "measur") return {p.MeasurLeft, p.MeasurTop};
  if (window == "detec") return {p.DetecLeft, p.DetecTop};
  if (window == "track") return {p.TrackLeft, p.TrackTop};
  return {p.EmcLeft, p.EmcTop};
}

// The 17 window values of setting.def (state, left, top, ... of every window).
QByteArray WindowValues(const QByteArray& settings) { return settings.mid(6, 34); }

}  // namespace

class MaximisedWindowsTest : public HeldMainWindowTest {
 protected:
  QMdiArea& Area() const { return *mdi->MdiArea; }
  QMdiSubWindow* Frame(const std::string& window) const {
    return ChildFrame(FindWindow(QString::fromStdString(window)));
  }
  QRect Room() const { return QRect(QPoint(0, 0), Area().viewport()->size()); }
  QByteArray SettingsFile() const {
    QFile file(File("setting.def"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The window in front: the last shown frame in the stacking order.
  std::string InFront() const {
    const QList<QMdiSubWindow*> frames = Area().subWindowList(QMdiArea::StackingOrder);
    for (auto it = frames.crbegin(); it != frames.crend(); ++it)
      if ((*it)->isVisible() && (*it)->widget()) return (*it)->widget()->objectName().toStdString();
    return {};
  }
  std::string Active() const {
    QMdiSubWindow* frame = Area().activeSubWindow();
    return frame && frame->widget() ? frame->widget()->objectName().toStdString() : std::string();
  }
  void ExpectWhollyInView(const std::string& window) {
    SCOPED_TRACE(window);
    QMdiSubWindow* frame = Frame(window);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Room().contains(frame->geometry()))
        << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height();
    for (QPushButton* button : frame->widget()->findChildren<QPushButton*>()) {
      if (!button->isVisibleTo(frame)) continue;
      const QRect at(button->mapTo(Area().viewport(), QPoint(0, 0)), button->size());
      EXPECT_TRUE(Room().contains(at)) << button->objectName().toStdString();
    }
  }
};

// One start: the window stored maximised or minimised opens so, every other at its stored place
// with its title bar in view, also after each has been activated; "E&xit" writes the values
// read; at the next start the window, restored, returns to its stored place (and the plot to its
// stored size).
TEST_F(MaximisedWindowsTest, OnlyTheStoredWindowOpensMaximisedOrMinimisedAndExitWritesWhatWasRead) {
  struct Case {
    const char* name;
    uint8_t mode;
    std::string window;  // the window stored maximised or minimised
    int16_t state;
    std::vector<std::string> others;
  };
  const std::vector<std::string> panels = {"measur", "detec", "track"};
  const Case cases[] = {
      {"plot maximised, Normal mode", kMeasModeAnalyzer, "grafik", 2, panels},
      {"plot maximised, EMC mode", kMeasModeStepped, "grafik", 2, {"emc"}},
      {"EMC window maximised, EMC mode", kMeasModeStepped, "emc", 2, {"grafik"}},
      {"Measurement minimised", kMeasModeAnalyzer, "measur", 1, {"grafik", "detec", "track"}},
      {"Display Mode maximised", kMeasModeAnalyzer, "detec", 2, {"grafik", "measur", "track"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowPlacementRecord places = WholePixelPlaces();
    if (c.window == "grafik") places.GrafikWindowState = c.state;
    if (c.window == "emc") places.EmcWindowState = c.state;
    if (c.window == "measur") places.MeasurWindowState = c.state;
    if (c.window == "detec") places.DetecWindowState = c.state;
    WriteSettings(places, c.mode);
    const QByteArray written = SettingsFile();

    const auto expectPlaces = [&](const char* when) {
      SCOPED_TRACE(when);
      QMdiSubWindow* held = Frame(c.window);
      ASSERT_NE(held, nullptr);
      EXPECT_EQ(held->isMaximized(), c.state == 2);
      EXPECT_EQ(held->isMinimized(), c.state == 1);
      for (const std::string& other : c.others) {
        SCOPED_TRACE(other);
        QMdiSubWindow* frame = Frame(other);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->isMaximized() || frame->isMinimized());
        const StoredPlace stored = PlaceOf(places, other);
        EXPECT_EQ(frame->pos(), QPoint(TwipsToPixels(stored.left), TwipsToPixels(stored.top)));
        EXPECT_TRUE(Room().contains(QRect(frame->pos(), QSize(frame->width(), frame->contentsMargins().top()))));
      }
      if (c.window != "grafik") {
        const QWidget* plot = FindWindow(QStringLiteral("grafik"));
        EXPECT_EQ(plot->size(), QSize(TwipsToPixels(places.GrafikWidth), TwipsToPixels(places.GrafikHeight)));
      }
    };

    Start();
    QCoreApplication::processEvents();
    expectPlaces("opened");
    for (const std::string& other : c.others) BringToFront(FindWindow(QString::fromStdString(other)));
    BringToFront(FindWindow(QString::fromStdString(c.window)));
    QCoreApplication::processEvents();
    expectPlaces("each activated");
    EXPECT_EQ(SettingsFile(), written);  // showing writes nothing

    mdi->MenuItem(QStringLiteral("mnuBeenden"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(WindowValues(SettingsFile()), WindowValues(written));
    mdi.reset();
    QCoreApplication::processEvents();

    Start();
    QCoreApplication::processEvents();
    expectPlaces("started again");
    Frame(c.window)->showNormal();
    QCoreApplication::processEvents();
    const StoredPlace stored = PlaceOf(places, c.window);
    EXPECT_EQ(Frame(c.window)->pos(), QPoint(TwipsToPixels(stored.left), TwipsToPixels(stored.top)));
    if (c.window == "grafik") {
      EXPECT_EQ(FindWindow(QStringLiteral("grafik"))->size(),
                QSize(TwipsToPixels(places.GrafikWidth), TwipsToPixels(places.GrafikHeight)));
    }
    mdi.reset();
    QCoreApplication::processEvents();
  }
  ExpectPromptsSatisfied(prompts);
}

// Windows opened over the maximised plot open where they open beside a plot in its normal
// state, wholly in view with their buttons, in front of it; the plot stays maximised. Closing
// them one by one brings forward each time the window that was active before.
TEST_F(MaximisedWindowsTest, WindowsOpenOverTheMaximisedPlotAtTheirPlacesAndClosingBringsTheOneBeforeForward) {
  struct Opening {
    const char* window;
    std::function<void(MDI&)> open;
  };
  const auto menu = [](const char* item) { return [item](MDI& m) { m.MenuItem(QString::fromLatin1(item))->trigger(); }; };
  const Opening openings[] = {
      {"setprn", [](MDI& m) { Click(m.Command1); }},  // "Print" of the tool bar
      {"Limitdef", menu("mnulimitdef")},
      {"losdef", menu("mnuopenlos")},
      {"configdef", menu("mnuconfigdef")},
      {"test", menu("mnutestdef")},
      {"notesfrm", [](MDI& m) { Click(m.Command5); }},  // "Notes" of the tool bar
      {"autost", menu("mnuautostore")},
      {"saveset", menu("mnussettings")},
      {"loadset", menu("mnulsettings")},
      {"boxcom", menu("mnuconf")},
      {"newlim", menu("mnunewlim")},
      {"dellim", menu("mnudellim")},
      {"about", menu("mnuabout")},
  };
  const auto openAll = [&] {
    for (const Opening& o : openings) {
      o.open(*mdi);
      QCoreApplication::processEvents();
    }
  };

  // Where each opens beside the plot in its normal state.
  WindowPlacementRecord places = WholePixelPlaces();
  WriteSettings(places, kMeasModeAnalyzer);
  Start();
  QCoreApplication::processEvents();
  openAll();
  std::map<std::string, QRect> normal;
  for (const Opening& o : openings) {
    ASSERT_NE(Frame(o.window), nullptr) << o.window;
    normal[o.window] = Frame(o.window)->geometry();
  }
  normal["printe"] = Frame("printe")->geometry();
  mdi.reset();
  QCoreApplication::processEvents();

  places.GrafikWindowState = 2;
  WriteSettings(places, kMeasModeAnalyzer);
  Start();
  QCoreApplication::processEvents();
  std::vector<std::string> opened;
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.window);
    o.open(*mdi);
    QCoreApplication::processEvents();
    opened.push_back(o.window);
    if (opened.size() == 1) opened.insert(opened.begin(), "printe");  // the preview comes with them
    for (const std::string& window : opened) {
      ExpectWhollyInView(window);
      EXPECT_EQ(Frame(window)->geometry(), normal[window]) << window;
      EXPECT_FALSE(Frame(window)->isMaximized()) << window;
    }
    EXPECT_EQ(Active(), o.window);
    EXPECT_EQ(InFront(), o.window);
    EXPECT_TRUE(Frame("grafik")->isMaximized());
  }

  // Closed from the last opened on, by their close boxes, each brings forward the one before.
  for (auto it = std::crbegin(openings); it + 1 != std::crend(openings); ++it) {
    SCOPED_TRACE(it->window);
    Frame(it->window)->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(Active(), (it + 1)->window);
    EXPECT_EQ(InFront(), (it + 1)->window);
    EXPECT_TRUE(Frame("grafik")->isMaximized());
  }
  // The preview brought forward and closed by its close box: the printer settings, active
  // before it, come forward, not the maximised plot.
  BringToFront(FindWindow(QStringLiteral("printe")));
  Frame("printe")->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(Active(), "setprn");
  EXPECT_EQ(InFront(), "setprn");
  EXPECT_TRUE(Frame("grafik")->isMaximized());
  ExpectPromptsSatisfied(prompts);
}

// Closing a window hands the activation on only when it was the active one, to the window active
// before it that is shown whole: a minimised or hidden one is passed over and stays as it is. A
// window closed behind the active one leaves the active one in front. The same beside the plot in
// its normal state and maximised.
TEST_F(MaximisedWindowsTest, ClosingAWindowBringsForwardTheLatestActiveWindowShownWhole) {
  // The middle window, worked in, minimised or hidden, and then the last one worked in again.
  const auto minimisedWhileActive = [](QMdiSubWindow& middle) {
    BringToFront(middle.widget());
    middle.showMinimized();
    BringToFront(FindWindow(QStringLiteral("configdef")));
  };
  const auto hiddenWhileActive = [](QMdiSubWindow& middle) {
    BringToFront(middle.widget());
    middle.hide();
    BringToFront(FindWindow(QStringLiteral("configdef")));
  };
  struct Case {
    const char* name;
    std::function<void(QMdiSubWindow&)> before;  // done to the middle window, "losdef"
    const char* closed;
    const char* active;  // after the close
  };
  const Case cases[] = {
      {"the active window closed", [](QMdiSubWindow&) {}, "configdef", "losdef"},
      {"a window behind the active one closed", [](QMdiSubWindow&) {}, "losdef", "configdef"},
      {"the oldest window closed, behind the active one", [](QMdiSubWindow&) {}, "Limitdef", "configdef"},
      {"a minimised window active before the closed one", minimisedWhileActive, "configdef", "Limitdef"},
      {"a hidden window active before the closed one", hiddenWhileActive, "configdef", "Limitdef"},
  };
  const char* opened[] = {"Limitdef", "losdef", "configdef"};
  const char* items[] = {"mnulimitdef", "mnuopenlos", "mnuconfigdef"};
  for (const int16_t plotState : {0, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (plotState == 2 ? ", plot maximised" : ""));
      WindowPlacementRecord places = WholePixelPlaces();
      places.GrafikWindowState = plotState;
      WriteSettings(places, kMeasModeAnalyzer);
      Start();
      QCoreApplication::processEvents();
      for (const char* item : items) {
        mdi->MenuItem(QString::fromLatin1(item))->trigger();
        QCoreApplication::processEvents();
      }
      ASSERT_EQ(Active(), "configdef");
      c.before(*Frame("losdef"));
      QCoreApplication::processEvents();
      ASSERT_EQ(Active(), "configdef");
      const Qt::WindowStates middleState = Frame("losdef")->windowState() & ~Qt::WindowActive;
      const bool middleShown = Frame("losdef")->isVisible();
      std::map<std::string, QRect> geometries;
      for (const char* window : opened) geometries[window] = Frame(window)->geometry();

      Frame(c.closed)->close();
      QCoreApplication::processEvents();
      EXPECT_EQ(Active(), c.active);
      EXPECT_EQ(InFront(), c.active);
      EXPECT_EQ(Frame("grafik")->isMaximized(), plotState == 2);
      for (const char* window : opened) {
        if (window == std::string(c.closed)) continue;
        SCOPED_TRACE(window);
        EXPECT_EQ(Frame(window)->geometry(), geometries[window]);
      }
      if (std::string(c.closed) != "losdef") {
        EXPECT_EQ(Frame("losdef")->windowState() & ~Qt::WindowActive, middleState);
        EXPECT_EQ(Frame("losdef")->isVisible(), middleShown);
      }
      mdi.reset();
      QCoreApplication::processEvents();
    }
  }
  ExpectPromptsSatisfied(prompts);
}
