/*
 * Implements the shared panel fixture. SetUp puts the program's records back at their start,
 * installs the virtual clock and scripted prompts, registers the program's windows and points the
 * refresh hooks at OpenPanel, then installs an in-process analyzer emulator. TearDown undoes this
 * in roughly reverse order: the panels and the plot window go first, the records are reset before
 * the emulator is removed, and the prompts are checked last. UseDatabase and GoOnline are optional
 * further steps a test calls after SetUp. The input helpers pass through to the shared input
 * routines.
 */
#include "panel_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

#include "core/records/records.h"
#include "core/window_services.h"
#include "display/grafik.h"
#include "emulator/emulator_port.h"
#include "link/serial_transport.h"
#include "mainwindow/panels/detec.h"
#include "mainwindow/panels/measur.h"
#include "mainwindow/panels/track.h"
#include "platform/db/database.h"
#include "support/input_events.h"
#include "support/scripted_prompts_fixture.h"
#include "support/main_database_file.h"
#include "mainwindow/window_catalog.h"
#include "core/window_registry.h"

void PanelTest::OpenPanel(const char* name) { OpenWindow(QString::fromLatin1(name)); }

// Only these three panels are looked up by object name; when one is not open, Found returns
// nullptr and deleting it does nothing.
void PanelTest::ClosePanels() {
  delete Found<measur>("measur");
  delete Found<detec>("detec");
  delete Found<track>("track");
}

void PanelTest::SetUp() {
  ResetRecords();
  DisplayState.DecimalChar = '.';
  platform::SetClock(&clock);
  platform::SetPrompts(&prompts);
  WindowServices = WindowServicesRecord{};
  // As the main window wires them.
  RegisterProgramWindows();
  // Each refresh hook goes through OpenPanel, so a refresh asked for a panel that is not open
  // opens it.
  WindowServices.RefreshMeasur = [] { OpenPanel("measur"); };
  WindowServices.RefreshDetec = [] { OpenPanel("detec"); };
  WindowServices.RefreshTrack = [] { OpenPanel("track"); };
  unit = std::make_unique<emulator::Analyzer>();
  emulator::InstallInProcess(*unit);
  // The temporary folder must exist, because UseDatabase writes default.mdb into it.
  ASSERT_TRUE(dir.isValid());
}

void PanelTest::TearDown() {
  // Windows are deleted while the records and the emulator still exist, so anything they do on
  // destruction still finds both.
  ClosePanels();
  delete FindGrafik();
  ResetRecords();  // the port goes before the unit it is wired to
  emulator::UninstallInProcess();
  unit.reset();
  WindowServices = WindowServicesRecord{};
  platform::SetPrompts(nullptr);
  platform::SetClock(nullptr);
  // This runs after the prompts are unhooked and fails the test if any scripted prompt was never
  // asked.
  ExpectPromptsSatisfied(prompts);
}

// If building or opening the file fails, the assertion returns before DatabaseState is touched.
void PanelTest::UseDatabase(const QString& extraSql) {
  const QString path = dir.filePath("default.mdb");
  QString message;
  ASSERT_TRUE(CreateMainDatabaseFile(path, extraSql, &message)) << message.toStdString();
  auto db = std::make_shared<platform::Database>();
  ASSERT_TRUE(db->Open(path));
  DatabaseState.MainDb = db;
  DatabaseState.DatabasePath = path;
}

void PanelTest::GoOnline(const std::string& model) {
  // The rate is copied from the emulator before OpenComPort, so the port opens at the unit's own
  // baud rate.
  unit->Config().model = model;
  LinkState.BaudRate = unit->UnitBaud();
  OpenComPort();
  LinkState.Online = 1;
  LinkState.UnitModel = QString::fromStdString(model);
  LinkState.FirmwareVersion = QStringLiteral("1.63");
  // The log is cleared last, so Heard() reports only commands sent after the link is online, not
  // those from opening the port.
  unit->ClearLog();
}

void PanelTest::Click(QWidget* w, Qt::MouseButton button) { input::Click(w, button); }
void PanelTest::PressKey(QWidget* w, int key, const QString& text) { input::PressKey(w, key, text); }
void PanelTest::Type(QWidget* w, const QString& text) { input::Type(w, text); }
void PanelTest::PressEnter(QWidget* w) { input::PressEnter(w); }

void PanelTest::Enter(QWidget* box, const QString& text) {
  // Only a QLineEdit gets new text; any other widget just receives the Enter press.
  if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->setText(text);
  PressEnter(box);
}

void PanelTest::Choose(QComboBox* box, const QString& name) { input::Choose(box, name); }
