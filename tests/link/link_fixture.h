#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "emulator/analyzer.h"
#include "emulator/emulator_port.h"
#include "platform/clock.h"
#include "platform/ui/scripted_prompts.h"
#include "support/scripted_prompts_fixture.h"

// What the link did to the main window and the panels, through the window services.
struct WindowLog {
  QString caption;
  int rm = -1;
  int autoCheck = -1;
  int toolboxShown = 0;
  std::vector<bool> uncal;
  int measurRefreshes = 0;
  int trackRefreshes = 0;
  int detecRefreshes = 0;
};

// A virtual clock, scripted prompts, window services that record into `window`, and an
// analyzer emulator plugged into the serial layer (in process).
class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Powers a unit on and wires it to COM`options.unitPort`.
  emulator::Analyzer& Plug(emulator::AnalyzerConfig config = {}, emulator::PortOptions options = {});
  // The port open at the unit's rate and the link marked online, as after a connection;
  // the unit's transcript is cleared.
  void GoOnline(const QString& model = QStringLiteral("7340"), const QString& firmware = QStringLiteral("1.63"));
  // Command lines the unit heard since the last ClearLog.
  std::vector<std::string> Lines() const;
  // Expects a "Serial - Error" box with `text`.
  void ExpectSerialError(const QString& text);

  platform::VirtualClock clock;
  platform::ScriptedPrompts prompts;
  WindowLog window;
  std::unique_ptr<emulator::Analyzer> unit;
};

// The wire as "baud:bytes" per chunk, unheard chunks marked "x"; carriage returns as "|".
std::string WireText(const emulator::Analyzer& unit);
