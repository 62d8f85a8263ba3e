#pragma once

// Registers every child window of the program with the window registry (window_registry.h).
// Each subsystem's windows get one line here when they come into the build; the main window
// calls it when it is created.
void RegisterProgramWindows();
