// The menu tree, the window openings and the working-mode switch.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "core/busy.h"
#include "core/records/records.h"
#include "core/window_registry.h"
#include "display/grafik.h"
#include "main_window_fixture.h"

namespace {

// Flattens the menu tree depth-first into lines of "depth objectName caption", each submenu's
// items right after its own entry, so a top-level menu "&Data" named mnuKonfiguration becomes "0
// mnuKonfiguration &Data" and its "&Load" item "1 mnuload &Load".
void Walk(const QList<QAction*>& actions, int depth, QStringList& out) {
  for (QAction* a : actions) {
    // A separator is a plain line: a caption on it would show as a stray "-".
    const QString caption =
        a->isSeparator() ? (a->text().isEmpty() ? QStringLiteral("-") : "separator captioned " + a->text()) : a->text();
    out << QString("%1 %2 %3").arg(depth).arg(a->objectName(), caption);
    if (a->menu()) Walk(a->menu()->actions(), depth + 1, out);
  }
}

}  // namespace

using MenuTest = MainWindowTest;

// The whole tree is compared as one ordered list, so a renamed, moved, added or dropped item fails
// it, as does a separator that carries a caption.
TEST_F(MenuTest, TreeHasNamesAndCaptions) {
  MDI& w = StartNormal();
  QStringList tree;
  Walk(w.menuBar()->actions(), 0, tree);
  const QStringList expected = {
      "0 mnuKonfiguration &Data",
      "1 mnuload &Load", "2 mnulsettings &Settings", "2 mnulmeasure &Measurements",
      "1 mnusave &Save", "2 mnussettings &Settings", "2 mnusmeasurement &Measurement",
      "1 mnutrena -",
      "1 mnunew &New/Copy", "2 mnunewlim &Limitdefinition", "2 mnulosnew Loss/Gain-&Components",
      "2 mnuconfnew C&onfig", "2 mnunedit &EMC-Test",
      "1 mnuopen &Edit", "2 mnulimitdef &Limitdefinition", "2 mnuopenlos Loss/Gain-&Components",
      "2 mnuconfigdef C&onfig", "2 mnutestdef &EMC-Test",
      "1 tenn1 -",
      "1 mnudelete &Delete", "2 mnudellim &Limitdefinition", "2 mnudelloss Loss/Gain-&Components",
      "2 mnudelconf C&onfig", "2 mnudtest &EMC-Test",
      "1 mnutrenn -", "1 mnuprint &Print", "1 mnuprsetup Prin&ter setup", "1 trn1 -",
      "1 mnuseldata D&atabase selection", "1 trenn6 -", "1 mnuBeenden E&xit",
      "0 settings &Settings",
      "1 mnuconf &Configuration", "1 mnutrenf -", "1 Measurement &Measurement",
      "1 Detectors &Display Mode", "1 Tracking &Tracking",
      "0 mnumode &Mode",
      "1 mnunormal &Normal", "1 mnuemc &EMC", "1 trns -", "1 mnuautostore &Autostore",
      "0 mnuhlp ?",
      "1 mnuhelp &Help", "1 trnq -", "1 mnuhlp_deu &Deutsch", "1 mnuhlp_eng &English", "1 trnr -",
      "1 mnuabout &About/Support",
  };
  EXPECT_EQ(tree, expected);
  // Right after start-up the help items are disabled while saving a measurement is already
  // possible.
  for (const char* inactive : {"mnuhelp", "mnuhlp_deu", "mnuhlp_eng"}) EXPECT_FALSE(w.MenuItem(inactive)->isEnabled());
  EXPECT_TRUE(w.MenuItem("mnusmeasurement")->isEnabled());

  // The toolbar.
  const std::pair<QWidget*, const char*> controls[] = {
      {w.ckrm, "RM"},          {w.ckauto, "Auto"},      {w.Command1, "Print"}, {w.Command2, "Read"},
      {w.Command3, "Set/Read"}, {w.Command4, "Erase"}, {w.Command5, "Notes"}, {w.Command6, "Toolbox"}};
  // Each toolbar control must be reachable as a child of the main window by its own object name;
  // the "text" property reads the caption of check boxes and push buttons alike.
  for (const auto& [control, caption] : controls) {
    EXPECT_EQ(w.findChild<QWidget*>(control->objectName()), control);
    EXPECT_EQ(control->property("text").toString(), caption);
  }
}

// Items open their windows as single child windows; an item whose window does not exist yet
// does nothing.
TEST_F(MenuTest, ItemsOpenTheirWindowsOnce) {
  MDI& w = StartNormal();
  // Start-up already opens child windows such as the plot, so only the growth from this count is
  // checked.
  const int before = w.MdiArea->subWindowList().size();
  // The limit-line, component, test and configuration windows, each clicked twice, open once
  // each.
  const std::pair<const char*, const char*> items[] = {
      {"mnunewlim", "newlim"},   {"mnulosnew", "newlos"},        {"mnulimitdef", "Limitdef"},
      {"mnuopenlos", "losdef"},  {"mnudellim", "dellim"},        {"mnudelloss", "dellos"},
      {"mnuconfnew", "newconf"}, {"mnunedit", "newtest"},        {"mnuconfigdef", "configdef"},
      {"mnutestdef", "test"},    {"mnudelconf", "delconf"},      {"mnudtest", "deltest"}};
  // Each item is clicked twice; the final count of exactly twelve more frames proves the second
  // click reused the open window instead of adding a frame.
  for (const auto& [item, window] : items) {
    Click(item);
    Click(item);
    QWidget* opened = FindWindow(window);
    ASSERT_NE(opened, nullptr) << item;
    EXPECT_NE(ChildFrame(opened), nullptr) << window;
  }
  EXPECT_EQ(w.MdiArea->subWindowList().size(), before + 12);
  for (const auto& [item, window] : items) UnloadWindow(window);
  // Unloaded windows are deleted later; flushing the deferred deletes here keeps them from being
  // found by the steps that follow.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  windowLog.clear();
  Click("mnuprint");
  Click("mnuprint");
  EXPECT_EQ(windowLog, QStringList({"load setprn", "repaint setprn", "repaint setprn"}));
  // The panels' menu items only load: a loaded panel is left as it is.
  windowLog.clear();
  // The measurement panel is already loaded by a normal start, so its item logs nothing at all.
  Click("Measurement");
  EXPECT_TRUE(windowLog.isEmpty());
  UnloadWindow("detec");
  Click("Detectors");
  // After an unload the item loads the panel again but, unlike the printer window, does not
  // repaint it.
  EXPECT_EQ(windowLog, QStringList({"unload detec", "load detec"}));

  Click("mnuabout");
  Click("mnuabout");
  QWidget* about = FindWindow("about");
  ASSERT_NE(about, nullptr);
  ASSERT_NE(ChildFrame(about), nullptr);
  EXPECT_EQ(about->windowTitle(), "About/Support");
  QStringList lines;
  for (const char* label : {"Label1", "Label2", "Label3"}) lines << about->findChild<QLabel*>(label)->text();
  EXPECT_EQ(lines, QStringList({"Quarnel - V1.53",
                                "EMC pre-compliance measurement with the RK7320 / RK7340 spectrum analyzer",
                                "Support: Ralvik Instruments"}));
  int abouts = 0;
  // Counting the frames whose widget is named "about" shows the two clicks opened a single About
  // window.
  for (QMdiSubWindow* frame : w.MdiArea->subWindowList()) abouts += frame->widget()->objectName() == "about";
  EXPECT_EQ(abouts, 1);
  // Its first button closes the About window; once deferred deletes run it is no longer found.
  about->findChild<QPushButton*>("Command1")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FindWindow("about"), nullptr);

  Click("mnulsettings");
  EXPECT_NE(FindWindow("loadset"), nullptr);
  Click("mnussettings");
  EXPECT_NE(FindWindow("saveset"), nullptr);
}

// "&Configuration" loads the serial-port setup, but not while the busy cursor shows.
TEST_F(MenuTest, ConfigurationNotWhileBusy) {
  StartNormal();
  // While the busy cursor is on, the configuration item must not open the serial-port setup; after
  // BusyOff the same click does.
  BusyOn();
  Click("mnuconf");
  EXPECT_EQ(FindWindow("boxcom"), nullptr);
  BusyOff();
  Click("mnuconf");
  QWidget* box = FindWindow("boxcom");
  ASSERT_NE(box, nullptr);
  EXPECT_NE(ChildFrame(box), nullptr);
}

// Each switch runs its steps in order, also when its mode is already active.
TEST_F(MenuTest, ModeSwitchesInOrder) {
  MDI& w = StartNormal();
  grafik* plot = FindGrafik();
  QLabel* uncal = plot->Label("Label11");

  struct Case {
    const char* item;
    QStringList windows;
    int measMode;
    bool emcChecked;
    bool toolboxEnabled;
  };
  // The cases run in sequence on one window, so each starts from the mode the previous one left: a
  // repeated EMC switch only repaints its window, Autostore reloads the panels and still leaves
  // the toolbox disabled, and Normal after Autostore only repaints panels that are already loaded.
  const Case cases[] = {
      {"mnuemc", {"unload measur", "unload track", "unload detec", "load emc", "repaint emc"}, kMeasModeStepped, true, false},
      {"mnuemc", {"repaint emc"}, kMeasModeStepped, true, false},
      {"mnuautostore",
       {"load measur", "repaint measur", "load track", "repaint track", "load detec", "repaint detec", "unload emc",
        "load autost", "repaint autost"},
       kMeasModeAnalyzer, false, false},
      {"mnunormal", {"repaint measur", "repaint track", "repaint detec"}, kMeasModeAnalyzer, false, true},
      {"mnuemc", {"unload measur", "unload track", "unload detec", "load emc", "repaint emc"}, kMeasModeStepped, true, false},
      {"mnunormal",
       {"load measur", "repaint measur", "load track", "repaint track", "load detec", "repaint detec", "unload emc"},
       kMeasModeAnalyzer, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    windowLog.clear();
    // Before each switch the label, view flags, a trace sample and GrafikMax are set to values the
    // switch must reset, so a step it skips shows up as a failure.
    uncal->show();
    DisplayState.ViewAverage = DisplayState.ViewMaxHold = DisplayState.ViewB = DisplayState.ViewAB = 1;
    DisplayState.ViewSample = 0;
    TraceStore.SampleTrace[5] = 40;
    TraceStore.GrafikMax = 16;
    Click(c.item);
    EXPECT_EQ(windowLog, c.windows);
    EXPECT_EQ(TraceStore.MeasMode, c.measMode);
    EXPECT_EQ(w.MenuItem("mnuemc")->isChecked(), c.emcChecked);
    EXPECT_EQ(w.MenuItem("mnunormal")->isChecked(), !c.emcChecked);
    EXPECT_EQ(w.Command6->isEnabled(), c.toolboxEnabled);
    EXPECT_FALSE(uncal->isVisibleTo(plot));
    EXPECT_EQ(TraceStore.SampleTrace[5], 0) << "traces cleared";
    EXPECT_EQ(TraceStore.GrafikMax, -1000);
    // Only the analyzer mode resets the views to the sample trace alone; in stepped mode the view
    // flags are left unchecked.
    if (c.measMode == kMeasModeAnalyzer) {
      EXPECT_EQ(DisplayState.ViewSample, 1);
      EXPECT_EQ(DisplayState.ViewAverage + DisplayState.ViewMaxHold + DisplayState.ViewB + DisplayState.ViewAB, 0);
    }
  }
  // No mode switch, EMC included, changes the file extension that start-up chose.
  EXPECT_EQ(TraceStore.FileExtension.Padded(), ".mes") << "the extension stays as start-up set it";
}

// Switching to EMC mode ends Auto mode.
TEST_F(MenuTest, EmcModeEndsAutoMode) {
  // The analyzer is plugged before the start so that Auto mode has a unit on COM2 to work with.
  Plug();
  MDI& w = StartNormal();
  // Checking the box is what sets AutoMode to 1, as the next assertion shows; EMC mode must then
  // clear both the box and the flag.
  w.ckauto->setChecked(true);
  ASSERT_EQ(DisplayState.AutoMode, 1);
  Click("mnuemc");
  EXPECT_FALSE(w.ckauto->isChecked());
  EXPECT_EQ(DisplayState.AutoMode, 0);
}

// Cancelling the printer set-up shows nothing.
TEST_F(MenuTest, PrinterSetupCancelShowsNothing) {
  StartNormal();
  // Only the printer dialog is scripted, answered as cancelled; the menu item must show nothing
  // after it.
  prompts.ExpectPrinterDialog(false);
  Click("mnuprsetup");
}

// A window chosen from the menu comes to the front, also when it was open behind the plot.
TEST_F(MenuTest, ChosenWindowComesToTheFront) {
  MDI& w = StartNormal();
  const std::pair<const char*, const char*> items[] = {
      {"mnulimitdef", "Limitdef"}, {"mnuopenlos", "losdef"}, {"mnunewlim", "newlim"},
      {"mnudellim", "dellim"},     {"mnulsettings", "loadset"}, {"mnuabout", "about"}};
  QMdiSubWindow* plot = ChildFrame(FindGrafik());
  ASSERT_NE(plot, nullptr);
  for (const auto& [item, window] : items) {
    SCOPED_TRACE(item);
    Click(item);
    QMdiSubWindow* frame = ChildFrame(FindWindow(window));
    ASSERT_NE(frame, nullptr);
    // Making the plot the active child puts the chosen window behind it, as a user's click on the
    // plot would.
    w.MdiArea->setActiveSubWindow(plot);  // the plot clicked: the window lies behind it
    ASSERT_EQ(w.MdiArea->activeSubWindow(), plot);
    Click(item);
    EXPECT_EQ(w.MdiArea->activeSubWindow(), frame);
    const QList<QMdiSubWindow*> stacked = w.MdiArea->subWindowList(QMdiArea::StackingOrder);
    // In stacking order the last frame is the topmost, so the chosen window must end up there.
    EXPECT_EQ(stacked.indexOf(frame), stacked.size() - 1);
    UnloadWindow(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // So do the windows of the toolbar buttons "Print", "Notes" and "Toolbox".
  const std::pair<std::function<void()>, const char*> buttons[] = {
      {[&] { w.Command1->click(); }, "setprn"},
      {[&] { w.Command5->click(); }, "notesfrm"},
      {[&] { w.Command6_MouseUp(); }, "setsingle"}};
  for (const auto& [press, window] : buttons) {
    SCOPED_TRACE(window);
    // Each button is pressed twice, with the plot activated in between, so the second press must
    // bring the already open window to the front.
    press();
    QMdiSubWindow* frame = ChildFrame(FindWindow(window));
    ASSERT_NE(frame, nullptr);
    w.MdiArea->setActiveSubWindow(plot);
    press();
    EXPECT_EQ(w.MdiArea->activeSubWindow(), frame);
    UnloadWindow(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
