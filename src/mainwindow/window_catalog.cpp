#include "mainwindow/window_catalog.h"

#include "display/grafik.h"
#include "mainwindow/about.h"
#include "mainwindow/window_registry.h"
#include "storage/loadset.h"
#include "storage/saveset.h"

void RegisterProgramWindows() {
  RegisterWindow(
      QStringLiteral("grafik"), [] { return static_cast<QWidget*>(&Grafik()); },
      [] { return static_cast<QWidget*>(FindGrafik()); }, [](QWidget* w) { w->update(); });
  RegisterWindow(
      QStringLiteral("loadset"), [] { return static_cast<QWidget*>(new loadset); },
      [](QWidget* w) { static_cast<loadset*>(w)->Refresh(); });
  RegisterWindow(QStringLiteral("saveset"), [] { return static_cast<QWidget*>(new saveset); });
  RegisterWindow(QStringLiteral("about"), [] { return static_cast<QWidget*>(new about); });
}
