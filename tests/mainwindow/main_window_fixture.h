#pragma once
// The real main window in a temporary program folder holding a main database made from
// data/default.sql, with a virtual clock, scripted prompts and, when plugged, the analyzer
// emulator on COM2 in process. Stand-ins for the windows of later subsystems (panels, EMC run
// window, Autostore, printing, toolbox) log what is done to them.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QPushButton>

#include "core/records/trace_store.h"
#include "display/grafik.h"
#include "emulator/analyzer.h"
#include "emulator/emulator_port.h"
#include "mainwindow/mdi.h"
#include "platform/clock.h"
#include "platform/ui/scripted_prompts.h"
#include "support/qstring_printer.h"

// setting.def fields a test writes.
struct SettingsFileFields {
  int16_t placement[17] = {0, 15, 30, 9000, 6000, 9100, 150, 0, 9100, 4650, 0, 5400, 7000, 0, 7100, 300, 0};
  uint8_t measMode = kMeasModeAnalyzer;
  int16_t comPort = 3;
  int32_t baudRate = 9600;
  QString databasePath;  // empty: default.mdb of the program folder
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString Path(const QString& name) const { return dir.filePath(name); }
  // Writes setting.def from `fields`.
  void WriteSettingsFile(const SettingsFileFields& fields);
  void WriteSettingsBytes(const QByteArray& bytes);
  QByteArray SettingsBytes() const;
  // Starts the program as main() does: takes the program folder, creates the main window and
  // runs its start-up. The window of an earlier start is gone first.
  MDI& Start();
  // Starts with a valid setting.def for COM2 at the unit's rate in Normal mode.
  MDI& StartNormal();
  // An analyzer on COM2 in process.
  emulator::Analyzer& Plug(emulator::AnalyzerConfig config = {});
  std::vector<std::string> Lines() const { return unit->ReceivedLines(); }
  // Clicks a menu item by name.
  void Click(const QString& item);
  void ExpectSerialError(const QString& text);

  QTemporaryDir dir;
  platform::VirtualClock clock;
  platform::ScriptedPrompts prompts;
  std::unique_ptr<emulator::Analyzer> unit;
  std::unique_ptr<MDI> mdi;
  // "load measur", "repaint measur", "unload measur", ... in the order they happened.
  QStringList windowLog;
};
