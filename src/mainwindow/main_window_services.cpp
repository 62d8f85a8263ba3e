// What the link, stored-data and display procedures reach of the main window.
#include <QAction>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "core/records/records.h"
#include "core/twips.h"
#include "core/window_registry.h"
#include "core/window_services.h"
#include "display/draw_spectrum.h"
#include "display/grafik.h"
#include "mainwindow/autostore/auto_save.h"
#include "mainwindow/mdi.h"
#include "print/printe.h"

namespace {

// Maps a window to the state code kept with its placement: 1 minimized, 2 maximized, 0 otherwise.
// Minimized is tested first, so it wins when both flags hold.
int StateOf(const QWidget* w) {
  if (w->isMinimized()) return 1;
  if (w->isMaximized()) return 2;
  return 0;
}

// Placement of a named window in twips, or nullopt when no window of that name is found. State and
// position come from the child frame when there is one, because that is what sits in the window
// area; width and height are always the window's own. Without a frame the window serves for both.
std::optional<WindowGeometry> Placement(const QString& name) {
  QWidget* window = FindWindow(name);
  if (!window) return std::nullopt;
  QWidget* frame = ChildFrame(window);
  const QWidget* outer = frame ? frame : window;
  WindowGeometry g;
  g.state = StateOf(outer);
  g.left = PixelsToTwips(outer->x());
  g.top = PixelsToTwips(outer->y());
  g.width = PixelsToTwips(window->width());
  g.height = PixelsToTwips(window->height());
  return g;
}

}  // namespace

// Fills the shared services record with lambdas bound to this window, so code elsewhere reaches
// its controls, menus and Timer2 through WindowServices. The lambdas dereference the controls only
// when called, so this runs after BuildToolbar and BuildMenus have made them. RemoveServices
// clears each one again.
void MDI::InstallServices() {
  WindowServicesRecord& s = WindowServices;
  s.SetMainCaption = [this](const QString& text) { setWindowTitle(text); };
  // Any nonzero value ticks the box; RmCheck reports it back as 1 or 0.
  s.SetRmCheck = [this](int value) { ckrm->setChecked(value != 0); };
  s.RmCheck = [this] { return ckrm->isChecked() ? 1 : 0; };
  s.SetAutoCheck = [this](int value) { ckauto->setChecked(value != 0); };
  s.ShowToolbox = [this] { Command6->setVisible(true); };
  s.SetModeChecks = [this](bool emc) {
    // The two mode marks are always set opposite to each other.
    MenuItem(QStringLiteral("mnuemc"))->setChecked(emc);
    MenuItem(QStringLiteral("mnunormal"))->setChecked(!emc);
  };
  s.EnableSaveMeasurement = [this](bool enabled) { MenuItem(QStringLiteral("mnusmeasurement"))->setEnabled(enabled); };
  s.EnableNormalModeControls = [this](bool enabled) {
    // A name with no menu item, or a control not yet made, is skipped rather than dereferenced.
    for (const char* item : {"Measurement", "Detectors", "Tracking", "mnusave", "mnulsettings"})
      if (QAction* a = MenuItem(QString::fromLatin1(item))) a->setEnabled(enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{ckauto, Command2, Command3, Command4})
      if (w) w->setEnabled(enabled);
  };
  s.Unloading = [this] { return Unloading(); };
  // Plain functions are stored directly; they do not depend on this window.
  s.StopAutostore = StopAutostore;
  s.RefreshMeasur = [] { OpenWindow(QStringLiteral("measur")); };
  s.RefreshDetec = [] { OpenWindow(QStringLiteral("detec")); };
  s.RefreshTrack = [] { OpenWindow(QStringLiteral("track")); };
  s.RefreshEmc = [] { OpenWindow(QStringLiteral("emc")); };
  s.UnloadPanels = [] {
    UnloadWindow(QStringLiteral("measur"));
    UnloadWindow(QStringLiteral("track"));
    UnloadWindow(QStringLiteral("detec"));
  };
  s.UnloadEmc = [] { UnloadWindow(QStringLiteral("emc")); };
  s.PlacementOf = Placement;
  s.DrawSpectrum = [] { DrawSpectrum(); };
  s.ShowUncal = [](bool uncal) {
    if (grafik* g = FindGrafik())
      if (QLabel* label = g->Label("Label11")) label->setVisible(uncal);
  };
  s.AdoptChildWindow = [](QWidget* window) { AdoptChildWindow(window); };
  s.DrawPreviewPage = RedrawOpenPreview;
  // The constructor leaves Timer2 stopped; this service is what starts and stops it.
  s.EnableTimer2 = [this](bool enabled) {
    if (enabled)
      Timer2->start();
    else
      Timer2->stop();
  };
  s.EmcRunActiveChanged = [this](bool active) {
    // What would pull the run's records, file or unit away waits until the run has ended.
    for (const char* item : {"mnulmeasure", "mnunormal", "mnuemc", "mnuautostore", "mnuseldata", "mnuBeenden", "mnuconf"})
      if (QAction* a = MenuItem(QString::fromLatin1(item))) a->setEnabled(!active);
    // The RM box is locked together with the menu items for the length of the run.
    ckrm->setEnabled(!active);
  };
}

// Clears each service that InstallServices sets, so nothing can call into a destroyed window. A
// service added there must be cleared here too.
void MDI::RemoveServices() {
  WindowServicesRecord& s = WindowServices;
  s.SetMainCaption = nullptr;
  s.EmcRunActiveChanged = nullptr;
  s.SetRmCheck = nullptr;
  s.RmCheck = nullptr;
  s.SetAutoCheck = nullptr;
  s.ShowToolbox = nullptr;
  s.SetModeChecks = nullptr;
  s.EnableSaveMeasurement = nullptr;
  s.EnableNormalModeControls = nullptr;
  s.Unloading = nullptr;
  s.StopAutostore = nullptr;
  s.RefreshMeasur = nullptr;
  s.RefreshDetec = nullptr;
  s.RefreshTrack = nullptr;
  s.RefreshEmc = nullptr;
  s.UnloadPanels = nullptr;
  s.UnloadEmc = nullptr;
  s.PlacementOf = nullptr;
  s.DrawSpectrum = nullptr;
  s.ShowUncal = nullptr;
  s.AdoptChildWindow = nullptr;
  s.EnableTimer2 = nullptr;
  s.DrawPreviewPage = nullptr;
}
