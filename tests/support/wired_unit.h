#pragma once
#include <memory>

namespace emulator {
class Analyzer;
}
namespace platform {
class ScriptedPrompts;
}

// The end of a test that wired the in-process analyzer emulator in, in this order: the records
// reset (the port goes before the unit it is wired to), the emulator uninstalled and `unit`
// removed; then the window services emptied, the prompts and the clock uninstalled, the program
// folder back at the executable's, and `prompts` checked (every expected prompt shown, none
// unexpected).
void TearDownWiredUnit(std::unique_ptr<emulator::Analyzer>& unit, platform::ScriptedPrompts& prompts);

// The first half of it alone: the records reset, the emulator uninstalled, `unit` removed.
void UnplugUnit(std::unique_ptr<emulator::Analyzer>& unit);
