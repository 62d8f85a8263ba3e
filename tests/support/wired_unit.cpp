/*
 * Takes down a test that wired the in-process analyzer emulator in, undoing each global it set so
 * that the next test starts from the executable's defaults.
 */
#include "support/wired_unit.h"

#include "core/records/records.h"
#include "core/window_services.h"
#include "emulator/analyzer.h"
#include "emulator/emulator_port.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "support/scripted_prompts_fixture.h"

void UnplugUnit(std::unique_ptr<emulator::Analyzer>& unit) {
  // Records go first because the port they hold is wired to the unit, so the port must go before
  // the unit is reset.
  ResetRecords();
  emulator::UninstallInProcess();
  unit.reset();
}

void TearDownWiredUnit(std::unique_ptr<emulator::Analyzer>& unit, platform::ScriptedPrompts& prompts) {
  UnplugUnit(unit);
  WindowServices = WindowServicesRecord{};
  platform::SetPrompts(nullptr);
  platform::SetClock(nullptr);
  platform::SetProgramFolder(QString());
  ExpectPromptsSatisfied(prompts);
}
