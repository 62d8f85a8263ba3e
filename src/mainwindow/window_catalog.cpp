#include "mainwindow/window_catalog.h"

#include "core/records/records.h"
#include "display/grafik.h"
#include "emc/emc_window.h"
#include "link/boxcom.h"
#include "limits/limit_windows.h"
#include "mainwindow/about.h"
#include "mainwindow/autostore/autost.h"
#include "mainwindow/panels/detec.h"
#include "mainwindow/panels/measur.h"
#include "mainwindow/panels/track.h"
#include "mainwindow/toolbox/setsingle.h"
#include "core/window_registry.h"
#include "print/print_windows.h"
#include "storage/loadset.h"
#include "storage/saveset.h"
#include "testdefs/editor_windows.h"

namespace {

// An analyzer panel: created (loaded and painted) by its constructor, repainted by Refresh. A
// window registered under the name before (a stand-in of a test of the main window alone) is
// kept.
template <typename Panel>
void RegisterPanel(const QString& name) {
  if (IsWindowRegistered(name)) return;
  RegisterWindow(
      name, [] { return static_cast<QWidget*>(new Panel); }, [](QWidget* w) { static_cast<Panel*>(w)->Refresh(); });
}

}  // namespace

void RegisterProgramWindows() {
  RegisterWindow(
      QStringLiteral("grafik"),
      [] {
        // The plot window shows itself at once; as a child window it takes its placement anew.
        grafik& plot = Grafik();
        AdoptChildWindow(&plot);
        const WindowPlacementRecord& p = WindowPlacement;
        PlaceChildWindow(&plot, p.GrafikLeft, p.GrafikTop, p.GrafikWidth, p.GrafikHeight, p.GrafikWindowState);
        return static_cast<QWidget*>(&plot);
      },
      [] { return static_cast<QWidget*>(FindGrafik()); }, [](QWidget* w) { w->update(); });
  RegisterWindow(
      QStringLiteral("loadset"), [] { return static_cast<QWidget*>(new loadset); },
      [](QWidget* w) { static_cast<loadset*>(w)->Refresh(); });
  RegisterWindow(QStringLiteral("saveset"), [] { return static_cast<QWidget*>(new saveset); });
  RegisterWindow(
      QStringLiteral("boxcom"), [] { return static_cast<QWidget*>(LoadBoxcom()); },
      [] { return static_cast<QWidget*>(OpenBoxcom()); }, {});
  RegisterWindow(QStringLiteral("about"), [] { return static_cast<QWidget*>(new about); });
  RegisterPanel<measur>(QStringLiteral("measur"));
  RegisterPanel<detec>(QStringLiteral("detec"));
  RegisterPanel<track>(QStringLiteral("track"));
  RegisterPanel<emc>(QStringLiteral("emc"));
  RegisterLimitWindows();
  RegisterPanel<setsingle>(QStringLiteral("setsingle"));
  if (!IsWindowRegistered(QStringLiteral("autost")))
    RegisterWindow(QStringLiteral("autost"), [] { return static_cast<QWidget*>(new autost); });
  RegisterPrintWindows();
  RegisterTestdefWindows();
}
