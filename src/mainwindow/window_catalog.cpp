#include "mainwindow/window_catalog.h"

#include "core/records/records.h"
#include "display/grafik.h"
#include "link/boxcom.h"
#include "mainwindow/about.h"
#include "mainwindow/window_registry.h"
#include "storage/loadset.h"
#include "storage/saveset.h"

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
      QStringLiteral("boxcom"), [] { return static_cast<QWidget*>(ShowBoxcom()); },
      [] { return static_cast<QWidget*>(OpenBoxcom()); }, {});
  RegisterWindow(QStringLiteral("about"), [] { return static_cast<QWidget*>(new about); });
}
