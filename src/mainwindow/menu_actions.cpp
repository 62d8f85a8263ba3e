// Menu items of the main window other than the measurement files.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

#include "core/records/records.h"
#include "display/grafik.h"
#include "mainwindow/autostore/auto_save.h"
#include "mainwindow/mdi.h"
#include "display/plot_actions.h"
#include "link/link_exchange.h"
#include "print/printer.h"
#include "core/window_registry.h"
#include "platform/ui/prompts.h"
#include "storage/main_database.h"

namespace {

void HideUncal() {
  if (grafik* g = FindGrafik())
    if (QLabel* label = g->Label("Label11")) label->hide();
}

void ViewSampleOnly() {
  DisplayState.ViewMaxHold = 0;
  DisplayState.ViewAverage = 0;
  DisplayState.ViewB = 0;
  DisplayState.ViewAB = 0;
  DisplayState.ViewSample = 1;
}

void OpenPanels() {
  OpenWindow(QStringLiteral("measur"));
  OpenWindow(QStringLiteral("track"));
  OpenWindow(QStringLiteral("detec"));
}

}  // namespace

void MDI::mnuprsetup_Click() {
  // A print failing while the dialog is open (Autostore goes on) renews the printer only once the
  // dialog has written what was chosen into it.
  const SharedPrinterInUse inUse;
  platform::PrinterDialog(&SharedPrinter());
}

void MDI::mnuseldata_Click() {
  // The read under way keeps the database it started with.
  if (PutOffWhileLinkBusy(QStringLiteral("database"), this, &MDI::mnuseldata_Click)) return;
  SelectDatabase();
}

void MDI::mnuconf_Click() {
  if (LinkState.Busy == 1) return;
  LoadWindow(QStringLiteral("boxcom"));
}

void MDI::mnuemc_Click() {
  if (PutOffWhileLinkBusy(QStringLiteral("mode"), this, &MDI::mnuemc_Click)) {
    // The marks keep showing the mode in force until the switch runs.
    ShowModeInForce();
    return;
  }
  MenuItem(QStringLiteral("mnuemc"))->setChecked(true);
  MenuItem(QStringLiteral("mnunormal"))->setChecked(false);
  Command6->setEnabled(false);
  HideUncal();
  // EMC mode reads no sweeps and stores none: Auto mode and Autostore end here.
  ckauto->setChecked(false);
  DisplayState.AutoMode = 0;
  StopAutostore();
  UnloadWindow(QStringLiteral("measur"));
  UnloadWindow(QStringLiteral("track"));
  UnloadWindow(QStringLiteral("detec"));
  OpenWindow(QStringLiteral("emc"));
  ClearTraces();
  TraceStore.MeasMode = kMeasModeStepped;
}

void MDI::mnunormal_Click() {
  if (PutOffWhileLinkBusy(QStringLiteral("mode"), this, &MDI::mnunormal_Click)) {
    ShowModeInForce();
    return;
  }
  MenuItem(QStringLiteral("mnuemc"))->setChecked(false);
  MenuItem(QStringLiteral("mnunormal"))->setChecked(true);
  HideUncal();
  Command6->setEnabled(true);
  ViewSampleOnly();
  OpenPanels();
  UnloadWindow(QStringLiteral("emc"));
  ClearTraces();
  TraceStore.MeasMode = kMeasModeAnalyzer;
}

void MDI::mnuautostore_Click() {
  MenuItem(QStringLiteral("mnuemc"))->setChecked(false);
  MenuItem(QStringLiteral("mnunormal"))->setChecked(true);
  HideUncal();
  ViewSampleOnly();
  OpenPanels();
  UnloadWindow(QStringLiteral("emc"));
  ClearTraces();
  TraceStore.MeasMode = kMeasModeAnalyzer;
  OpenWindow(QStringLiteral("autost"));
}
