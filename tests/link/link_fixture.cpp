/*
 * Gives each link test fresh records, the fixture's virtual clock and scripted prompts, and window
 * services that record into `window`. Plug installs an emulated analyzer in process under the
 * serial layer; GoOnline, plugging a default unit if none exists, then opens the port at that
 * unit's baud and marks the link online.
 */
#include "link_fixture.h"

#include "core/records/records.h"
#include "core/window_services.h"
#include "link/serial_transport.h"
#include "support/scripted_prompts_fixture.h"
#include "support/wired_unit.h"

void LinkTest::SetUp() {
  ResetRecords();
  platform::SetClock(&clock);
  platform::SetPrompts(&prompts);
  // Replaced whole first, so no callback left by an earlier test, capturing another fixture's
  // `this`, stays set.
  WindowServices = WindowServicesRecord{};
  WindowServices.SetMainCaption = [this](const QString& text) { window.caption = text; };
  WindowServices.SetRmCheck = [this](int value) { window.rm = value; };
  WindowServices.SetAutoCheck = [this](int value) { window.autoCheck = value; };
  WindowServices.ShowToolbox = [this] { ++window.toolboxShown; };
  WindowServices.ShowUncal = [this](bool uncal) { window.uncal.push_back(uncal); };
  WindowServices.RefreshMeasur = [this] { ++window.measurRefreshes; };
  WindowServices.RefreshTrack = [this] { ++window.trackRefreshes; };
  WindowServices.RefreshDetec = [this] { ++window.detecRefreshes; };
}

void LinkTest::TearDown() { TearDownWiredUnit(unit, prompts); }

emulator::Analyzer& LinkTest::Plug(emulator::AnalyzerConfig config, emulator::PortOptions options) {
  LinkState.Comm1.reset();
  unit = std::make_unique<emulator::Analyzer>(std::move(config));
  emulator::InstallInProcess(*unit, options);
  return *unit;
}

void LinkTest::GoOnline(const QString& model, const QString& firmware) {
  if (!unit) Plug();
  LinkState.BaudRate = unit->UnitBaud();
  OpenComPort();
  LinkState.Online = 1;
  LinkState.UnitModel = model;
  LinkState.FirmwareVersion = firmware;
  // Cleared so Lines() holds only what the test itself sends after going online.
  unit->ClearLog();
}

std::vector<std::string> LinkTest::Lines() const { return unit->ReceivedLines(); }

void LinkTest::ExpectSerialError(const QString& text) {
  prompts.ExpectMessageBox(text, QStringLiteral("Serial - Error"), platform::MsgBoxResult::Ok);
}

// For example a heard chunk at 9600 baud carrying "#ss1\r" gives "9600:#ss1|"; chunks are joined
// by single spaces.
std::string WireText(const emulator::Analyzer& unit) {
  std::string out;
  for (const emulator::WireChunk& chunk : unit.Wire()) {
    if (!out.empty()) out += ' ';
    if (!chunk.heard) out += 'x';
    out += std::to_string(chunk.baud) + ':';
    for (char c : chunk.bytes) out += c == '\r' ? '|' : c;
  }
  return out;
}
