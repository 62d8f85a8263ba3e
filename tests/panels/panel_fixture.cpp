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
#include "support/scripted_prompts_fixture.h"
#include "support/main_database_file.h"
#include "mainwindow/window_catalog.h"
#include "mainwindow/window_registry.h"

void PanelTest::OpenPanel(const char* name) { OpenWindow(QString::fromLatin1(name)); }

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
  WindowServices.RefreshMeasur = [] { OpenPanel("measur"); };
  WindowServices.RefreshDetec = [] { OpenPanel("detec"); };
  WindowServices.RefreshTrack = [] { OpenPanel("track"); };
  unit = std::make_unique<emulator::Analyzer>();
  emulator::InstallInProcess(*unit);
  ASSERT_TRUE(dir.isValid());
}

void PanelTest::TearDown() {
  ClosePanels();
  delete FindGrafik();
  ResetRecords();  // the port goes before the unit it is wired to
  emulator::UninstallInProcess();
  unit.reset();
  WindowServices = WindowServicesRecord{};
  platform::SetPrompts(nullptr);
  platform::SetClock(nullptr);
  ExpectPromptsSatisfied(prompts);
}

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
  unit->Config().model = model;
  LinkState.BaudRate = unit->UnitBaud();
  OpenComPort();
  LinkState.Online = 1;
  LinkState.UnitModel = QString::fromStdString(model);
  LinkState.FirmwareVersion = QStringLiteral("1.63");
  unit->ClearLog();
}

void PanelTest::Click(QWidget* w, Qt::MouseButton button) {
  // Near the left edge, where a box or an option has its indicator.
  const QPointF at(std::min(8.0, w->width() / 2.0), w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

void PanelTest::PressKey(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(w, &release);
}

void PanelTest::Type(QWidget* w, const QString& text) {
  for (QChar c : text) {
    int key = c.toUpper().unicode();
    PressKey(w, key, QString(c));
  }
}

void PanelTest::PressEnter(QWidget* w) { PressKey(w, Qt::Key_Return, QStringLiteral("\r")); }

void PanelTest::Enter(QWidget* box, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->setText(text);
  PressEnter(box);
}

void PanelTest::Choose(QComboBox* box, const QString& name) {
  box->setEditText(name);
  Click(box->lineEdit());
}
