// Start-up and exit of the main window.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

#include "core/program_title.h"
#include "core/records/records.h"
#include "mainwindow/mdi.h"
#include "display/plot_actions.h"
#include "link/link_exchange.h"
#include "link/unit_connection.h"
#include "core/window_registry.h"
#include "storage/main_database.h"
#include "storage/settings_file.h"

void MDI::Form_Load() {
  // Every record at its start-up value (the locale's decimal character detected, the link
  // offline, the database path in the program folder); setting.def then overrides its fields.
  ResetRecords();
  DisplayState.AutoMode = 0;
  DisplayState.RedrawRequest = 0;
  SingleMeasurement.TriggerLevel = -30;
  EmcRunState.NoiseValue = 50;
  setWindowTitle(OfflineCaption());
  show();
  Timer1->start();

  // setting.def is opened for reading and writing, so a missing one is left behind empty.
  {
    QFile file(SettingsFilePath());
    if (!file.exists()) file.open(QIODevice::WriteOnly);
  }
  LoadSettingsFile();

  OpenMainDatabase(MainDatabaseRole::StartUp);
  DatabaseState.ScratchRs.reset();

  OpenWindow(QStringLiteral("grafik"));
  OpenModeWindows();
  // Every window opened here keeps its own state and place in view over the one left maximised.
  SendMaximisedWindowsBack();
  ClearTraces();
}

void MDI::OpenModeWindows() {
  const bool normal = TraceStore.MeasMode == kMeasModeAnalyzer;
  if (normal) {
    OpenWindow(QStringLiteral("measur"));
    OpenWindow(QStringLiteral("track"));
    OpenWindow(QStringLiteral("detec"));
    TraceStore.FileExtension = ".mes";
  } else {
    OpenWindow(QStringLiteral("emc"));
    TraceStore.FileExtension = ".emc";
  }
  ShowModeInForce();
  Command6->setEnabled(normal);
}

void MDI::ShowModeInForce() {
  MenuItem(QStringLiteral("mnuemc"))->setChecked(TraceStore.MeasMode != kMeasModeAnalyzer);
  MenuItem(QStringLiteral("mnunormal"))->setChecked(TraceStore.MeasMode == kMeasModeAnalyzer);
}

void MDI::mnuBeenden_Click() {
  if (PutOffWhileLinkBusy(QStringLiteral("exit"), this, &MDI::mnuBeenden_Click)) {
    // A trigger may never come: the wait ends, as closing the window ends it, and the exit follows.
    SingleMeasurement.TriggerWait = 0;
    return;
  }
  if (LinkState.Online == 1) DisconnectUnit();
  SaveSettingsFile();
  close();
}

void MDI::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Timer1->stop();
  Timer2->stop();
  // Every child window runs its own unload handling first.
  MdiArea->closeAllSubWindows();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible()) w->close();
  DatabaseState.MeasFileRs.reset();
  DatabaseState.ScratchRs.reset();
  DatabaseState.MeasFileDb.reset();
  DatabaseState.ViewFileDb.reset();
  DatabaseState.MainDb.reset();
  LinkState.Comm1.reset();
  // Its files are written and closed: the program folder is free for the next start.
  programFolder_.reset();
  emit unloaded();
}
