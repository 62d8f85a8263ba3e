#pragma once
#include <cstdint>

// Fields and steps of the main window's neighbours that come with later parts of the program
// (printing, the EMC runs). Until those are in the build each stand-in keeps the field here or
// does nothing; the later part replaces the stand-in by its own field or procedure.
namespace pending {

// Prints the measurement page (the toolbox after a trigger, Autostore after a store); returns
// at once while a page is being printed.
void PrintPage();
// One step of the stepped EMC run.
void SteppedRunTick();

}  // namespace pending
